#pragma once

#include "views/ViewFixture.h"

#include <QApplication>

// An organisation with a year 2016; builders of OKTMO sections, NV sections,
// fixed and quarterly sites with the names and territories a test needs.
class ManageFixture : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        org = AddOrg();
        year = AddYear(org, 2016);
        first = AddQuarter(year);
    }

    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            widget->close();
        ViewFixture::TearDown();
    }

    // A quarter of the year with the given text ("2 кв").
    Node Quarter(const QString& text) const
    {
        const Node quarter = AddQuarter(year);
        TcDbHelper::Exec("update [quarter] set [quarter] = \"" + text
                         + "\" where [id_quarter] = " + Num(quarter.quarter));
        return quarter;
    }

    // The NV section of the kind in a new OKTMO section of the territory.
    static Node Nv(const Node& quarter, const QString& oktmo, int kind)
    {
        const Node section = AddSection(quarter);
        TcDbHelper::Exec("update [object] set [oktmo] = \"" + oktmo + "\" where [id_object] = " + Num(section.object));
        return AddNv(section, kind);
    }

    static int Fixed(int orgId, int kind, const QString& oktmo, const QString& name, const QString& address = QString())
    {
        return Insert("prom_s", "id", {"id_org", "type", "oktmo", "name", "address"},
                      {Num(orgId), Num(kind), "\"" + oktmo + "\"", "\"" + name + "\"", "\"" + address + "\""});
    }

    // A quarterly site of the NV section, bound to the fixed site or not (-1).
    static int Site(const Node& nv, const QString& name, int fixedId = -1)
    {
        const int id = AddSite(nv).prom;
        TcDbHelper::Exec("update [prom] set [name] = \"" + name + "\", [id_prom_s] = " + Num(fixedId)
                         + " where [id] = " + Num(id));
        return id;
    }

    static int BoundTo(int promId)
    {
        return TcDbHelper::ScalarInteger("id_prom_s", "select [id_prom_s] from [prom] where [id] = " + Num(promId));
    }

    Node org;
    Node year;
    Node first;
};
