/*
 * Fixture for tests of the side bar navigation tree. On top of CalcFixture, SetUp inserts one
 * organisation with years, quarters, sections, kinds and sites written in an order that differs
 * from the tree's, plus a second organisation with its own chain. Each builder inserts one row and
 * returns the node with that level's id filled in, so chained calls yield a node carrying every
 * ancestor's id. Panel creates a side bar with a Qt model tester attached and loads an
 * organisation into it. Dump, Find, Focus and IsExpanded then read or drive the tree by level and
 * key, and Expanded and Changes read back what was stored.
 */
#pragma once

#include "base/TcSqlLiteral.h"
#include "calc/CalcFixture.h"
#include "calc/hierarchy/TcNvKind.h"
#include "platform/jet/JetDatabase.h"
#include "shell/TFraSideBar.h"
#include "shell/TcSideBarModel.h"

#include <QAbstractItemModelTester>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTreeView>

#include <sqlite3.h>

#include <memory>

// A data database with one organisation laid out for the navigation tree,
// records inserted out of their shown order, and a second organisation whose
// records are never in the tree; the panel is shown offscreen.
class SideBarFixture : public CalcFixture
{
protected:
    struct Standard
    {
        // Ids of every node Build creates, kept so tests can find nodes by key and compare stored
        // values.
        Node org, y2016, y2015, q1, q2, q2015, s1, s2, air, water, airSite, siteB, siteA;
    };

    void SetUp() override
    {
        // The base setup runs first, then both organisations are inserted again for each test.
        CalcFixture::SetUp();
        data = Build();
        other = BuildOther();
    }

    static QString Text(const QString& value) { return TcSqlLiteral::Text(value); }

    static Node Org(const QString& name)
    {
        Node node;
        node.org = Insert("org", "id_org", {"name"}, {Text(name)});
        return node;
    }
    // owner is taken by value, so the caller's node keeps its fields and the returned copy adds
    // the year id.
    static Node Year(Node owner, int year)
    {
        owner.year = Insert("year", "id_year", {"id_org", "year"}, {Num(owner.org), Num(year)});
        return owner;
    }
    static Node Quarter(Node owner, const QString& quarter)
    {
        owner.quarter = Insert("quarter", "id_quarter", {"id_org", "id_year", "quarter"},
                               {Num(owner.org), Num(owner.year), Text(quarter)});
        return owner;
    }
    static Node Section(Node owner, const QString& oktmo)
    {
        // The four key columns plus the fourteen money columns below give eighteen columns
        // inserted, every money column set to 0.
        QStringList columns{"id_org", "id_year", "id_quarter", "oktmo"};
        QStringList values{Num(owner.org), Num(owner.year), Num(owner.quarter), Text(oktmo)};
        for (const char* money :
             {"sum_noprivelege", "pdv", "vsv", "slv", "pay_transport", "pds", "vss", "sls", "garbage_lim",
              "garbage_overlim", "privelege_mp", "privelege_scb", "privelege_sewage", "total"}) {
            columns << money;
            values << "0";
        }
        owner.object = Insert("object", "id_object", columns, values);
        return owner;
    }
    static Node Nv(Node owner, int num)
    {
        // The kind's text comes from TcNvKind::Title(num), which is the text the tree shows, such
        // as "3. Вода" for num 3 in StandardTree.
        owner.type = Insert("type_nv", "id_type", {"id_org", "id_year", "id_quarter", "id_object", "num", "type"},
                            {Num(owner.org), Num(owner.year), Num(owner.quarter), Num(owner.object), Num(num),
                             Text(TcNvKind::Title(num))});
        return owner;
    }
    // A site; bound to the fixed site when fixedId is not -1.
    static Node Site(Node owner, const QString& name, int fixedId = -1)
    {
        // When fixedId is left at -1, the value -1 is stored in id_prom_s.
        owner.prom = Insert("prom", "id",
                            {"id_org", "id_year", "id_quarter", "id_object", "id_type", "name", "id_prom_s"},
                            {Num(owner.org), Num(owner.year), Num(owner.quarter), Num(owner.object), Num(owner.type),
                             Text(name), Num(fixedId)});
        return owner;
    }

    // Quarter 2 is inserted before quarter 1, section 71702000 before 71701000, and water before
    // air. StandardTree lists each of these the other way round, so a tree that only followed
    // insertion order would fail. The two water sites keep their insertion order there, Б before
    // А.
    static Standard Build()
    {
        Standard d;
        d.org = Org("ООО «Северная тундра»");
        d.y2016 = Year(d.org, 2016);
        d.y2015 = Year(d.org, 2015);
        d.q2 = Quarter(d.y2016, "2 кв");
        d.q1 = Quarter(d.y2016, "1 кв");
        d.q2015 = Quarter(d.y2015, "4 кв");
        d.s2 = Section(d.q1, "71702000");
        d.s1 = Section(d.q1, "71701000");
        d.water = Nv(d.s1, 3);
        d.air = Nv(d.s1, 1);
        d.siteB = Site(d.water, "Выпуск Б", 7);
        d.siteA = Site(d.water, "Выпуск А");
        d.airSite = Site(d.air, "Площадка 1", 8);
        return d;
    }

    static Node BuildOther()
    {
        // Built inside out: organisation, year, quarter, section, water kind, site. None of these
        // rows may appear in the panel of the standard organisation.
        return Site(Nv(Section(Quarter(Year(Org("Другая"), 2016), "1 кв"), "71701000"), 3), "Чужой выпуск");
    }

    static QStringList StandardTree()
    {
        // One leading space per depth, as Dump writes it; section 71702000 has no kinds, so
        // nothing is listed beneath it.
        return {"Данные по организации",
                " 2016",
                "  1 кв",
                "   ОКТМО: 71701000",
                "    1. Атмосфера",
                "     Площадка 1",
                "    3. Вода",
                "     Выпуск Б",
                "     Выпуск А",
                "   ОКТМО: 71702000",
                "  2 кв",
                " 2015",
                "  4 кв"};
    }

    std::unique_ptr<TFraSideBar> Panel(int orgId)
    {
        // Attached before Update, so the first load of the tree is checked as well as later
        // changes; Fatal stops the run on the first broken model rule.
        auto bar = std::make_unique<TFraSideBar>();
        // Qt's checks of the model's rules, through every load and change of
        // the tree; the panel owns the tester.
        new QAbstractItemModelTester(Tree(*bar)->model(), QAbstractItemModelTester::FailureReportingMode::Fatal,
                                     bar.get());
        bar->resize(TFraSideBar::UnfoldedWidth, 600);
        bar->show();
        bar->Update(orgId);
        return bar;
    }

    // Null when the panel has no child named tvMain.
    static QTreeView* Tree(const TFraSideBar& bar) { return bar.findChild<QTreeView*>("tvMain"); }

    // Every node, one line each, indented by its level.
    static QStringList Dump(const TFraSideBar& bar)
    {
        QStringList lines;
        DumpBelow(*Tree(bar)->model(), QModelIndex(), 0, lines);
        return lines;
    }

    static QModelIndex Find(const TFraSideBar& bar, int level, int key)
    {
        return FindBelow(*Tree(bar)->model(), QModelIndex(), level, key);
    }

    static void Focus(const TFraSideBar& bar, int level, int key)
    {
        const QModelIndex index = Find(bar, level, key);
        // An ASSERT in a void helper returns only from Focus, so the calling test keeps running
        // after the failure is recorded.
        ASSERT_TRUE(index.isValid()) << level << " " << key;
        Tree(bar)->setCurrentIndex(index);
    }

    static bool IsExpanded(const TFraSideBar& bar, int level, int key)
    {
        return Tree(bar)->isExpanded(Find(bar, level, key));
    }

    static int Expanded(const QString& table, const QString& key, int id)
    {
        // The table and key names are joined straight into the query, so only literal names from
        // the tests belong here.
        return TcDbHelper::ScalarInteger("expanded",
                                         "select [expanded] from [" + table + "] where [" + key + "] = " + Num(id));
    }

    // Rows written through the data connection so far.
    static int Changes() { return sqlite3_total_changes(TcDbHelper::GetConnection()->Handle()); }

    Standard data;
    Node other;

private:
    static void DumpBelow(const QAbstractItemModel& model, const QModelIndex& parent, int depth, QStringList& lines)
    {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            // Each line is the node's display text after depth spaces, and children follow their
            // parent, in the same layout as StandardTree.
            lines << QString(depth, QLatin1Char(' ')) + index.data().toString();
            DumpBelow(model, index, depth + 1, lines);
        }
    }

    static QModelIndex FindBelow(const QAbstractItemModel& model, const QModelIndex& parent, int level, int key)
    {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            // A node matches only when both its level and its key match, since keys of different
            // levels can be equal; the first match in depth-first order wins.
            if (index.data(TcSideBarModel::LevelRole).toInt() == level
                && index.data(TcSideBarModel::KeyRole).toInt() == key)
                return index;
            const QModelIndex found = FindBelow(model, index, level, key);
            if (found.isValid())
                return found;
        }
        return {};
    }
};
