/*
 * Tests TFraSideBar's node operations against records made with SideBarFixture helpers. The tree
 * levels 0 to 5 used with Find are organisation, year, quarter, OKTMO section, nv section and
 * site. Each test builds a panel with Panel, then changes the database through the fixture helpers
 * or TcDbHelper::Exec. It calls one Add, Remove or Update method and then compares child texts,
 * Dump lines, expansion, the focused level and key, and OnFocusNode signals. Records outside the
 * shown organisation must raise TcError with a fixed message and leave the tree and the focus as
 * they were.
 */
#include "base/TcError.h"
#include "shell/SideBarFixture.h"
#include "shell/TFraSideBar.h"

#include <functional>

namespace {

using SideBarNodesTest = SideBarFixture;

// The bar argument is unused, since the index carries its own model. Texts are read in model order
// without sorting, so each test checks the order the bar itself keeps.
QStringList Children(const TFraSideBar& /*bar*/, const QModelIndex& parent)
{
    QStringList texts;
    const QAbstractItemModel* model = parent.model();
    for (int row = 0; row < model->rowCount(parent); ++row)
        texts << model->index(row, 0, parent).data().toString();
    return texts;
}

TEST_F(SideBarNodesTest, AYearAddedLaterJoinsTheYearsNewestFirst)
{
    const auto bar = Panel(data.org.org);
    const Node y2017 = Year(data.org, 2017);
    QSignalSpy focused(bar.get(), &TFraSideBar::OnFocusNode);
    bar->AddYearNode(y2017.year, true);
    // The added 2017 must go ahead of the fixture's 2016 and 2015.
    const QStringList years{"2017", "2016", "2015"};
    EXPECT_EQ(Children(*bar, Find(*bar, 0, data.org.org)), years);
    EXPECT_TRUE(IsExpanded(*bar, 0, data.org.org));
    EXPECT_EQ(bar->GetLevel(), 1);
    EXPECT_EQ(bar->GetId(), y2017.year);
    ASSERT_EQ(focused.count(), 1);
    // The single signal carries level 1, then -1, the new year's key, and the focus flag true.
    EXPECT_EQ(focused[0], (QList<QVariant>{1, -1, y2017.year, true}));

    // A full rebuild from the organisation keeps both the newest-first order and the focus on the
    // added year.
    bar->Update(data.org.org);
    EXPECT_EQ(Children(*bar, Find(*bar, 0, data.org.org)), years);
    EXPECT_EQ(bar->GetId(), y2017.year);
}

TEST_F(SideBarNodesTest, AQuarterComesWithItsSections)
{
    const auto bar = Panel(data.org.org);
    const Node q3 = Quarter(data.y2016, "3 кв");
    const Node water = Nv(Section(q3, "71705000"), 3);
    const Node site = Site(water, "Выпуск");
    Section(q3, "71704000");
    // Sets the water section's expanded flag in the database before the quarter is added, so the
    // bar reads it while building the quarter's subtree; IsExpanded at level 3 checks it below.
    TcDbHelper::Exec("update [object] set [expanded] = -1 where [id_object] = " + Num(water.object));
    bar->AddQuarterNode(q3.quarter, false);
    EXPECT_EQ(Children(*bar, Find(*bar, 1, data.y2016.year)), (QStringList{"1 кв", "2 кв", "3 кв"}));
    const QStringList all = Dump(*bar);
    const QStringList expected{"  3 кв",      "   ОКТМО: 71704000", "   ОКТМО: 71705000",
                               "    3. Вода", "     Выпуск",        " 2015"};
    // Dump indents one space per level and walks depth-first. The slice therefore shows the
    // sections sorted by code (71704000 before 71705000, though it was made later), then the water
    // nv and its site, then year 2015 right after 2016's subtree.
    EXPECT_EQ(all.mid(all.indexOf("  3 кв"), expected.size()), expected);
    EXPECT_TRUE(IsExpanded(*bar, 2, q3.quarter));
    EXPECT_TRUE(IsExpanded(*bar, 3, water.object));
    // The site's KindRole equals the nv type 3 of the section it belongs to.
    EXPECT_EQ(Find(*bar, 5, site.prom).data(TcSideBarModel::KindRole), 3);
    // Without the focus flag the focus stays where it was.
    EXPECT_EQ(bar->GetLevel(), 0);
}

TEST_F(SideBarNodesTest, AFourthSectionWhoseCodeSortsFirstComesFirst)
{
    // Created before the panel, this section makes the added one the fourth. Its code 71700000
    // sorts ahead of the fixture's 71701000 and 71702000.
    Section(data.q1, "71703000");
    const auto bar = Panel(data.org.org);
    const Node added = Section(data.q1, "71700000");
    bar->AddOktmoNode(added.object, true);
    EXPECT_EQ(Children(*bar, Find(*bar, 2, data.q1.quarter)),
              (QStringList{"ОКТМО: 71700000", "ОКТМО: 71701000", "ОКТМО: 71702000", "ОКТМО: 71703000"}));
    EXPECT_EQ(bar->GetLevel(), 3);
    EXPECT_EQ(bar->GetId(), added.object);
}

TEST_F(SideBarNodesTest, NvSectionsAndSitesTakeTheirKind)
{
    const auto bar = Panel(data.org.org);
    const Node waste = Nv(data.s1, 4);
    const Node transport = Nv(data.s1, 2);
    // Both are added without focus, so the level stays 0. They take their places by type number
    // even though 4 was added before 2.
    bar->AddNvNode(waste.type, false);
    bar->AddNvNode(transport.type, false);
    EXPECT_EQ(Children(*bar, Find(*bar, 3, data.s1.object)),
              (QStringList{"1. Атмосфера", "2. Транспорт", "3. Вода", "4. Отходы"}));
    EXPECT_EQ(Find(*bar, 4, waste.type).data(TcSideBarModel::KindRole), 4);
    EXPECT_EQ(bar->GetLevel(), 0);

    const Node site = Site(waste, "Объект размещения");
    bar->AddPromNode(site.prom, true);
    EXPECT_EQ(bar->GetLevel(), 5);
    EXPECT_EQ(bar->GetTypeNv(), 4);
    // The waste site reads as unbound; the site created with the extra argument 9 reads as bound.
    EXPECT_TRUE(Find(*bar, 5, site.prom).data(TcSideBarModel::UnboundRole).toBool());
    // Sites keep the order of their keys.
    const Node first = Site(data.water, "А первый по алфавиту", 9);
    bar->AddPromNode(first.prom, false);
    EXPECT_EQ(Children(*bar, Find(*bar, 4, data.water.type)),
              (QStringList{"Выпуск Б", "Выпуск А", "А первый по алфавиту"}));
    EXPECT_FALSE(Find(*bar, 5, first.prom).data(TcSideBarModel::UnboundRole).toBool());
    // The focus stays on the waste site because the second AddPromNode had no focus flag.
    EXPECT_EQ(bar->GetId(), site.prom);
}

TEST_F(SideBarNodesTest, RemovingANodeFocusesItsParent)
{
    struct Case
    {
        std::function<void(TFraSideBar&)> remove;
        int level;
        int key;
        int parentLevel;
        int parentKey;
    };
    // Each case removes one node, from the site up to the year. The panel starts focused on siteA,
    // which lies under every removed node, so the focus must move to the removed node's parent.
    const Case cases[] = {
        {[&](TFraSideBar& b) { b.RemovePromNode(data.siteA.prom); }, 5, data.siteA.prom, 4, data.water.type},
        {[&](TFraSideBar& b) { b.RemoveNvNode(data.water.type); }, 4, data.water.type, 3, data.s1.object},
        {[&](TFraSideBar& b) { b.RemoveOktmoNode(data.s1.object); }, 3, data.s1.object, 2, data.q1.quarter},
        {[&](TFraSideBar& b) { b.RemoveQuarterNode(data.q1.quarter); }, 2, data.q1.quarter, 1, data.y2016.year},
        {[&](TFraSideBar& b) { b.RemoveYearNode(data.y2016.year); }, 1, data.y2016.year, 0, data.org.org},
    };
    for (const Case& c : cases) {
        const auto bar = Panel(data.org.org);
        Focus(*bar, 5, data.siteA.prom);
        QSignalSpy focused(bar.get(), &TFraSideBar::OnFocusNode);
        // The Dump line count before and after shows that the whole subtree went, not just the
        // focus.
        const int nodes = static_cast<int>(Dump(*bar).size());
        c.remove(*bar);
        EXPECT_FALSE(Find(*bar, c.level, c.key).isValid()) << c.level;
        EXPECT_LT(static_cast<int>(Dump(*bar).size()), nodes);
        EXPECT_EQ(bar->GetLevel(), c.parentLevel);
        EXPECT_EQ(bar->GetId(), c.parentKey);
        ASSERT_EQ(focused.count(), 1) << c.level;
        // Argument 2 of the signal is the key, matching the {level, -1, key, flag} shape seen in
        // the year test.
        EXPECT_EQ(focused[0][2], c.parentKey);
    }
}

TEST_F(SideBarNodesTest, ChangedRecordsAreReadAgain)
{
    const auto bar = Panel(data.org.org);
    // Records are changed directly in the database; only the Update call brings the change into
    // the tree. The changed year 2020 is re-sorted ahead of 2016.
    TcDbHelper::Exec("update [year] set [year] = 2020 where [id_year] = " + Num(data.y2015.year));
    bar->UpdateYearNode(data.y2015.year);
    EXPECT_EQ(Children(*bar, Find(*bar, 0, data.org.org)), (QStringList{"2020", "2016"}));

    TcDbHelper::Exec("update [object] set [oktmo] = \"71709000\" where [id_object] = " + Num(data.s1.object));
    bar->UpdateOktmoNode(data.s1.object);
    EXPECT_EQ(Children(*bar, Find(*bar, 2, data.q1.quarter)), (QStringList{"ОКТМО: 71702000", "ОКТМО: 71709000"}));

    TcDbHelper::Exec("update [prom] set [name] = \"Выпуск В\" where [id] = " + Num(data.siteB.prom));
    bar->UpdatePromNode(data.siteB.prom);
    // The renamed site keeps its place ahead of "Выпуск А" rather than sorting by name.
    EXPECT_EQ(Children(*bar, Find(*bar, 4, data.water.type)), (QStringList{"Выпуск В", "Выпуск А"}));
}

TEST_F(SideBarNodesTest, RecordsOutsideTheTreeRaiseErrors)
{
    const auto bar = Panel(data.org.org);
    const QStringList tree = Dump(*bar);
    struct Case
    {
        const char* operation;
        std::function<void()> run;
        QString message;
    };
    // 9999 is a key with no record. The `other` records exist but belong outside this panel's
    // organisation.
    const int missing = 9999;
    const Case cases[] = {
        {"AddYearNode", [&] { bar->AddYearNode(other.year, true); },
         "ERROR: Cannot add year node, parent organisation node not found."},
        {"AddYearNode missing", [&] { bar->AddYearNode(missing, true); },
         "ERROR: Cannot add year node, parent organisation node not found."},
        {"RemoveYearNode", [&] { bar->RemoveYearNode(other.year); }, "ERROR: Cannot remove year node, not found."},
        {"UpdateYearNode", [&] { bar->UpdateYearNode(other.year); }, "ERROR: Cannot remove year node, not found."},
        {"AddQuarterNode", [&] { bar->AddQuarterNode(other.quarter, false); },
         "ERROR: Cannot add quarter node, parent year node not found."},
        {"RemoveQuarterNode", [&] { bar->RemoveQuarterNode(other.quarter); },
         "ERROR: Cannot remove quarter node, not found."},
        {"AddOktmoNode", [&] { bar->AddOktmoNode(other.object, false); },
         "ERROR: Cannot add oktmo node, parent quarter node not found."},
        {"RemoveOktmoNode", [&] { bar->RemoveOktmoNode(other.object); }, "ERROR: Cannot remove oktmo node, not found."},
        {"UpdateOktmoNode", [&] { bar->UpdateOktmoNode(missing); }, "ERROR: Cannot update oktmo node, not found."},
        {"AddNvNode", [&] { bar->AddNvNode(other.type, false); },
         "ERROR: Cannot add nv node, parent object node not found."},
        {"RemoveNvNode", [&] { bar->RemoveNvNode(other.type); }, "ERROR: Cannot remove nv node, not found."},
        {"AddPromNode", [&] { bar->AddPromNode(other.prom, false); },
         "ERROR: Cannot add prom node, parent nv node not found."},
        {"RemovePromNode", [&] { bar->RemovePromNode(other.prom); }, "ERROR: Cannot remove prom node, not found."},
        {"UpdatePromNode", [&] { bar->UpdatePromNode(missing); }, "ERROR: Cannot remove prom node, not found."},
    };
    // Every case must throw TcError; a call that returns normally is recorded as a failure.
    for (const Case& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.operation << " raised nothing";
        } catch (const TcError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.operation;
        }
    }
    // After all fourteen failures the tree and the focus must be exactly as before.
    EXPECT_EQ(Dump(*bar), tree);
    EXPECT_EQ(bar->GetLevel(), 0);
}

TEST_F(SideBarNodesTest, WithoutOrganisationEveryAddFails)
{
    // Panel(-1) shows no organisation, so even the fixture's own year can be neither added nor
    // removed.
    const auto bar = Panel(-1);
    EXPECT_THROW(bar->AddYearNode(data.y2016.year, true), TcError);
    EXPECT_THROW(bar->RemoveYearNode(data.y2016.year), TcError);
}

} // namespace
