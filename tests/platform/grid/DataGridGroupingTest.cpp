/*
 * Checks that the grid adds a bold, full-width group row wherever the group field's value changes
 * between consecutive records, and that the footer and record navigation keep working over those
 * rows. The fixture fills a table with six rows, a1 to a3 and c1 at site 10 and b1 and b2 at site
 * 20, and opens them ordered by id, so site 10 forms two separate runs. Four columns are set, the
 * last being the hidden group field, with a money sum footer. A callback builds each group's text
 * and counts its calls in texts, so the tests can see when texts are computed.
 */
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridFooter.h"
#include "platform/grid/DataGridModel.h"
#include "support/LocaleScope.h"
#include "support/StorageFixture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {
// Titles use '|' to split header levels, as in the header layout tests, so "Имя|2" puts the
// column's number in the bottom header row.
GridColumn Column(const QString& field, const QString& title, bool visible = true)
{
    GridColumn column;
    column.field = field;
    column.title = title;
    column.visible = visible;
    return column;
}

// Rows of two sites, the first site coming back after the second.
class GroupedGrid : public StorageFixture
{
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        // COUNTER gives the ids 1 to 6 in insertion order, so b1 gets id 4, which its num column
        // and vertical header show later.
        TcDbHelper::Exec(QStringLiteral("CREATE TABLE [rows] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, "
                                        "[site] INTEGER, [name] TEXT(50), [money] DOUBLE)"));
        const struct
        {
            int site;
            const char* name;
            const char* money;
        } rows[] = {{10, "a1", "0.7"}, {10, "a2", "0.3"}, {10, "a3", "0.015"},
                    {20, "b1", "1"},   {20, "b2", "2"},   {10, "c1", "0.5"}};
        for (const auto& row : rows)
            TcDbHelper::Exec(QStringLiteral("insert into [rows] ([site], [name], [money]) values (%1, \"%2\", %3)")
                                 .arg(row.site)
                                 .arg(QString::fromLatin1(row.name), QString::fromLatin1(row.money)));
        // Ordering by id keeps c1 last, after site 20, which is what makes site 10 appear as a
        // second, separate group.
        ds.SetCommandText(QStringLiteral("select [id] as num, [name], [money], [site] from [rows] order by [id]"));
        ds.Open();

        // The cells show "0.00", so c1's 0.5 reads "0.50", and the footer sums every record: 0.7 +
        // 0.3 + 0.015 + 1 + 2 + 0.5 = 4.515, shown as "4.52".
        GridColumn money = Column(QStringLiteral("money"), QStringLiteral("Сумма|3"));
        money.displayFormat = QStringLiteral("0.00");
        money.footer = FooterKind::Sum;
        money.footerFormat = QStringLiteral("0.00");
        grid.setColumns({Column(QStringLiteral("num"), QStringLiteral("№|1")),
                         Column(QStringLiteral("name"), QStringLiteral("Имя|2")), money,
                         Column(QStringLiteral("site"), QStringLiteral("PID"), false)});
        // Each call counts as one computed group text;
        // GroupTextsAreReadOncePerValueWhenTheSetIsLoaded checks when those calls happen.
        grid.setGrouping(QStringLiteral("site"), [this](const QVariant& value) {
            ++texts;
            return QStringLiteral("Площадка ") + value.toString();
        });
        grid.setDataSet(&ds);
        grid.resize(500, 400);
    }

    // The row is a display row, so it may be a group row; the field name is mapped to its model
    // column.
    QString Shown(int row, const QString& field) const
    {
        return grid.model()->index(row, grid.model()->ColumnOf(field)).data().toString();
    }
    // The shown rows: group texts in brackets, records by name.
    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            rows << (grid.model()->IsGroupRow(row) ? QLatin1Char('[') + Shown(row, QStringLiteral("num")) + ']'
                                                   : Shown(row, QStringLiteral("name")));
        return rows;
    }

    // The C locale fixes '.' as the decimal separator in the expected "0.50" and "4.52".
    LocaleScope locale{QLocale::c()};
    int texts = 0;
    DataSet ds;
    DataGrid grid;
    // Qt's checks of the model's rules, through every change the tests make.
    QAbstractItemModelTester tester{grid.model(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};
}

TEST_F(GroupedGrid, GroupRowsFollowTheOrderOfTheRecordsAndSwitchAtRunTime)
{
    EXPECT_FALSE(grid.isGroupingEnabled());
    EXPECT_EQ(Rows(), QStringList({"a1", "a2", "a3", "b1", "b2", "c1"}));
    EXPECT_EQ(grid.view()->columnSpan(0, 0), 1);

    // Display rows become [10] a1 a2 a3 [20] b1 b2 [10] c1, so the group rows are at 0, 4 and 7.
    grid.setGroupingEnabled(true);
    grid.expandAllGroups();
    EXPECT_TRUE(grid.isGroupingEnabled());
    EXPECT_EQ(Rows(),
              QStringList({"[Площадка 10]", "a1", "a2", "a3", "[Площадка 20]", "b1", "b2", "[Площадка 10]", "c1"}));
    const DataGridModel* model = grid.model();
    for (int row : {0, 4, 7}) {
        const QModelIndex group = model->index(row, 0);
        // A group row spans all four columns, including the hidden one.
        EXPECT_EQ(grid.view()->columnSpan(row, 0), 4) << row;
        EXPECT_TRUE(group.data(DataGridModel::GroupRowRole).toBool());
        EXPECT_TRUE(group.data(Qt::FontRole).value<QFont>().bold());
        // With no flags, a group row can't be selected or edited, and it maps to no record.
        EXPECT_EQ(model->flags(group), Qt::NoItemFlags);
        EXPECT_EQ(model->RecordRow(row), -1);
    }
    // Each record row shows its own record; numbers are the statement's.
    EXPECT_EQ(model->RecordRow(5), 3);
    // DisplayRow goes the other way, from record to display row: c1 is record 5, and three group
    // rows come before it, so it shows at 5 + 3 = 8.
    EXPECT_EQ(model->DisplayRow(5), 8);
    // Display row 5 is b1, whose id and vertical header both read 4.
    EXPECT_EQ(Shown(5, QStringLiteral("num")), QStringLiteral("4"));
    EXPECT_EQ(Shown(8, QStringLiteral("money")), QStringLiteral("0.50"));
    // Record rows leave the font unset, so only group rows are bold.
    EXPECT_FALSE(model->index(1, 0).data(Qt::FontRole).isValid());
    EXPECT_EQ(model->headerData(5, Qt::Vertical).toInt(), 4);
    // 0.7 + 0.3 + 0.015 + 1 + 2 + 0.5, kopeck-exact over every record.
    EXPECT_EQ(grid.footerText(QStringLiteral("money")), QStringLiteral("4.52"));
    EXPECT_TRUE(grid.hasRows());

    // Turning off the bold takes effect at once on group rows that are already shown.
    grid.setGroupBold(false);
    EXPECT_FALSE(model->index(0, 0).data(Qt::FontRole).isValid());

    grid.setGroupingEnabled(false);
    // With grouping off, the rows map one to one to the six records, and the spans are cleared.
    EXPECT_EQ(model->rowCount(), 6);
    EXPECT_EQ(grid.view()->columnSpan(0, 0), 1);
    // The footer sums records, not display rows, so it is the same in both modes.
    EXPECT_EQ(grid.footerText(QStringLiteral("money")), QStringLiteral("4.52"));
}

TEST_F(GroupedGrid, GroupTextsAreReadOncePerValueWhenTheSetIsLoaded)
{
    grid.setGroupingEnabled(true);
    // Sites 10 and 20 are the only values, so two calls are made even though there are three group
    // rows.
    EXPECT_EQ(texts, 2); // site 10 comes twice, read once

    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // Painting, reading every cell and toggling grouping all reuse the texts computed at load.
    grid.view()->viewport()->repaint();
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        grid.model()->index(row, 0).data();
    grid.setGroupingEnabled(false);
    grid.setGroupingEnabled(true);
    QApplication::processEvents();
    EXPECT_EQ(texts, 2);

    // Loaded again: read again, once per value.
    ds.Open();
    // Reopening the set computes the texts again, one call per value: 2 + 2.
    EXPECT_EQ(texts, 4);
    // Loaded while frozen: read when the grid shows the set again.
    grid.beginFreeze();
    ds.Open();
    grid.view()->viewport()->repaint();
    // While frozen, neither the reload nor a repaint computes any text.
    EXPECT_EQ(texts, 4);
    grid.endFreeze();
    // The thaw computes the texts and rebuilds the groups, giving 9 rows with a full span at row
    // 7.
    EXPECT_EQ(texts, 6);
    EXPECT_EQ(grid.model()->rowCount(), 9);
    EXPECT_EQ(grid.view()->columnSpan(7, 0), 4);

    // Whole mode reads them too, so switching later needs no reading.
    grid.setGroupingEnabled(false);
    ds.Open();
    // Texts are computed at load even with grouping off, so turning it back on adds no call.
    EXPECT_EQ(texts, 8);
    grid.setGroupingEnabled(true);
    EXPECT_EQ(texts, 8);
}

TEST_F(GroupedGrid, TheCurrentRowIsARecordAndPassesOverGroupRows)
{
    grid.setGroupingEnabled(true);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QTableView* view = grid.view();
    EXPECT_EQ(grid.currentRow(), 0);
    // The current record is 0, but the view's current row is 1, because group row 0 comes before
    // it.
    EXPECT_EQ(view->currentIndex().row(), 1);

    ASSERT_TRUE(grid.locate(QStringLiteral("name"), QStringLiteral("b1")));
    EXPECT_EQ(grid.currentRow(), 3);
    // b1 is record 3, shown at display row 5 below the [Площадка 20] row.
    EXPECT_EQ(view->currentIndex().row(), 5);

    view->setCurrentIndex(grid.model()->index(3, 1));
    // Display row 3 is a3, record 2; column 1 is the name column.
    EXPECT_EQ(ds.CurrentRow(), 2);
    EXPECT_EQ(grid.currentField(), QStringLiteral("name"));
    // Down from the last record of a group lands on the next group's first record.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    // Display row 4 is a group row, so Down goes on to row 5, which is b1.
    EXPECT_EQ(view->currentIndex().row(), 5);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("name")).AsString(), QStringLiteral("b1"));
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(ds.CurrentRow(), 2);

    // A click on a group row leaves the record; a double-click still reports.
    QSignalSpy doubleClicks(&grid, &DataGrid::cellDoubleClicked);
    const QPoint group = view->visualRect(grid.model()->index(4, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, group);
    // A click on group row 4 leaves both the set's record and the grid's current record where they
    // were.
    EXPECT_EQ(ds.CurrentRow(), 2);
    EXPECT_EQ(grid.currentRow(), 2);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, group);
    ASSERT_EQ(doubleClicks.size(), 1);
    // The signal's second argument is true for a group row.
    EXPECT_TRUE(doubleClicks.first().at(1).toBool());

    // Frozen, the row shown is still read as a record.
    grid.beginFreeze();
    // While frozen, the current row is still read from the view and mapped to its record.
    EXPECT_EQ(grid.currentRow(), 2);
    grid.endFreeze();
}

TEST_F(GroupedGrid, FooterBoldSwitchesAtRunTime)
{
    grid.setFooterBold(true);
    // The font change reaches the footer widget at once, both on and off.
    EXPECT_TRUE(grid.footer()->font().bold());
    grid.setFooterBold(false);
    EXPECT_FALSE(grid.footer()->font().bold());
}

TEST_F(GroupedGrid, AnEmptySetHasNoGroups)
{
    grid.setGroupingEnabled(true);
    ds.SetCommandText(QStringLiteral("select [id] as num, [name], [money], [site] from [rows] where [id] < 0"));
    ds.Open();
    // With no records there are no group rows either, and no current record (-1).
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_FALSE(grid.hasRows());
    EXPECT_EQ(grid.currentRow(), -1);
    // An empty sum still goes through the footer format and shows "0.00".
    EXPECT_EQ(grid.footerText(QStringLiteral("money")), QStringLiteral("0.00"));
}

// Without the group field in the statement the rows are shown ungrouped.
TEST_F(GroupedGrid, ASetWithoutTheFieldIsNotGrouped)
{
    grid.setGroupingEnabled(true);
    ds.SetCommandText(QStringLiteral("select [id] as num, [name], [money] from [rows] order by [id]"));
    ds.Open();
    EXPECT_EQ(Rows(), QStringList({"a1", "a2", "a3", "b1", "b2", "c1"}));
    // Without the field the rows stay flat, and the current row is the first record.
    EXPECT_EQ(grid.currentRow(), 0);
}
