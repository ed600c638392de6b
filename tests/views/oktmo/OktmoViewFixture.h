#pragma once

#include "views/ViewFixture.h"

#include <QApplication>
#include <QWidget>

// One OKTMO section in the first quarter of 2016, with its codes and no NV
// sections; helpers add NV sections with rows whose payments are given.
class OktmoViewFixture : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        section = AddSection(AddQuarter(AddYear(AddOrg(), 2016)));
        TcDbHelper::Exec("update [object] set [kbk] = \"04811201000010000120\", [okato] = \"71401000000\", "
                         "[oktmo_region] = \"город Тюмень\" where [id_object] = "
                         + Num(section.object));
    }

    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            widget->close();
        ViewFixture::TearDown();
    }

    // A transport NV section with one row of the given payment.
    Node Transport(const QString& payment) const
    {
        const Node nv = AddNv(section, 2);
        AddRow("transport", nv, {"total"}, {payment});
        return nv;
    }

    // A water NV section with one outlet and one row paying within ПДС.
    Node Water(const QString& payment) const
    {
        const Node site = AddSite(AddNv(section, 3));
        AddRow("water", site, {"pay_pds"}, {payment});
        return site;
    }

    int CountOf(const QString& table, const QString& condition) const
    {
        return TcDbHelper::Count(table, "where " + condition);
    }

    Node section;
};
