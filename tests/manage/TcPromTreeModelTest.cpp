/*
 * Tests the tree model of kinds, territories and sites on both sides, with data built in memory
 * instead of the database. Load turns a list of kinds into rows sorted by kind, territory and site
 * name. NeighbourKey taken before a reload, followed by Find after it, carries the focus to a
 * neighbouring site. A fatal model tester and an expanded view watch every load, including an
 * empty one.
 */
#include "manage/TcPromTreeModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QTreeView>

namespace {
// The quarter id is derived as 100 + id, so each site gets its own quarter. bound is the count
// shown in brackets on the static side.
TcPromTree::TSite Site(int id, const QString& name, int bound = 0)
{
    TcPromTree::TSite site;
    site.id = id;
    site.name = name;
    site.quarterId = 100 + id;
    site.quarter = QStringLiteral("1 кв");
    site.year = 2016;
    site.bound = bound;
    return site;
}

// Air with two territories given out of order, water with one site.
QList<TcPromTree::TKind> Kinds()
{
    TcPromTree::TKind air{
        1,
        {{QStringLiteral("71702000"), {Site(3, QStringLiteral("котельная"))}},
         {QStringLiteral("71701000"), {Site(2, QStringLiteral("Цех"), 2), Site(1, QStringLiteral("Бета"))}}}};
    TcPromTree::TKind water{3, {{QStringLiteral("71701000"), {Site(4, QStringLiteral("Выпуск 1"))}}}};
    // Water is given first and air's territories in reverse order, so the expected output proves
    // that Load sorts them.
    return {water, air};
}

// Indents one blank per level, unlike the manager test.
QStringList Lines(const QAbstractItemModel& model, const QModelIndex& parent = QModelIndex(), int depth = 0)
{
    QStringList lines;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        lines << QString(depth, QLatin1Char(' ')) + index.data().toString();
        lines += Lines(model, index, depth + 1);
    }
    return lines;
}

// Both sides under Qt's model tester, from before the first load, and shown
// in a fully expanded view that holds a current index across the reloads.
class PromTreeModelTest : public ::testing::TestWithParam<TcPromTreeModel::Side>
{
protected:
    // The tester is declared after the model, so it watches from before the first Load.
    // Destruction runs in reverse, so the view and tester go before the model.
    TcPromTreeModel model{GetParam()};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QTreeView view;
};
}

TEST_P(PromTreeModelTest, LoadsReloadsAndEmptyingKeepTheModelConsistent)
{
    view.setModel(&model);
    model.Load(Kinds());
    view.expandAll();
    const QString first = GetParam() == TcPromTreeModel::Side::Dynamic ? QStringLiteral("(2016г, 1 кв):Бета")
                                                                       : QStringLiteral("[ 0 ] Бета");
    EXPECT_EQ(Lines(model).mid(0, 4),
              (QStringList{"1. Атмосфера", " ОКТМО: 71701000", "  " + first,
                           GetParam() == TcPromTreeModel::Side::Dynamic ? "  (2016г, 1 кв):Цех" : "  [ 2 ] Цех"}));

    // The focused site leaves the tree: its neighbour is found in the new load.
    const QModelIndex site = model.index(0, 0, model.index(0, 0, model.index(0, 0)));
    view.setCurrentIndex(site);
    const TcPromTreeModel::TKey neighbour = model.NeighbourKey(site);
    QList<TcPromTree::TKind> fewer = Kinds();
    // fewer[1] is air, because Kinds returns water first. Its second territory, 71701000, loses
    // Бета, given there last, so the neighbour found afterwards is Цех.
    fewer[1].territories[1].sites.removeLast();
    model.Load(fewer);
    view.expandAll();
    view.setCurrentIndex(model.Find(neighbour));
    EXPECT_TRUE(view.currentIndex().data().toString().endsWith(QStringLiteral("Цех")));

    model.Load({});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.FirstFocusable().isValid());
    model.Load(Kinds());
    // Air gives 1 + 2 territories + 3 sites and water 1 + 1 + 1, making 9 lines after reloading
    // from empty.
    EXPECT_EQ(Lines(model).size(), 9);
}

INSTANTIATE_TEST_SUITE_P(BothSides, PromTreeModelTest,
                         ::testing::Values(TcPromTreeModel::Side::Dynamic, TcPromTreeModel::Side::Static));
