/*
 * Tests the DataGrid widget over a DataSet: footer sums, locale formatting, cell colours, cursor
 * moves, signals, read-only mode, column widths and freezing. MemoryGrid builds an in-memory set
 * with a text field and two number fields. It keeps a QAbstractItemModelTester on the grid's
 * model, so every change a test makes is checked fatally. QueryGrid runs statements against stored
 * items through StorageFixture. Each test attaches columns with setColumns and then calls
 * setDataSet. It then changes the set through Append, Edit, Post and Delete, and reads back what
 * the model, footer and view show.
 */
#include "platform/grid/DataGrid.h"

#include "base/TcNumFormatter.h"
#include "platform/grid/DataGridFooter.h"
#include "platform/grid/DataGridHeader.h"
#include "platform/grid/DataGridModel.h"
#include "platform/jet/JetDatabase.h"
#include "support/LocaleScope.h"
#include "support/StorageFixture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <sqlite3.h>

namespace {
const QColor kNormal(0xD1, 0xEB, 0xFF);
const QColor kCurrent(0xB8, 0xD2, 0xE6);

// Builds a column with no footer; with an empty format the grid shows values in its default form,
// e.g. 1234567.5 as 1234567.5 in the C locale.
GridColumn Column(const QString& field, const QString& title, const QString& format = QString())
{
    GridColumn column;
    column.field = field;
    column.title = title;
    column.displayFormat = format;
    return column;
}

// A summed column whose title adds a second header level, "|1" (a title like this gives the header
// two rows); the cells and the footer use the same format.
GridColumn SumColumn(const QString& field, const QString& format)
{
    GridColumn column = Column(field, field + QStringLiteral("|1"), format);
    column.footer = FooterKind::Sum;
    column.footerFormat = format;
    return column;
}

// An in-memory set with a name and two number fields.
class MemoryGrid : public ::testing::Test
{
protected:
    // Fields must be added before Open; each test adds its own rows through AddRow.
    void SetUp() override
    {
        ds.AddField(QStringLiteral("name"), JetType::Text);
        ds.AddField(QStringLiteral("amount"), JetType::Double);
        ds.AddField(QStringLiteral("money"), JetType::Money);
        ds.Open();
    }

    // Each call is one Append/SetValue/Post cycle, so the grid sees one stored change per row; a
    // null QVariant leaves the field null.
    void AddRow(const QVariant& name, const QVariant& amount, const QVariant& money)
    {
        ds.Append();
        ds.FieldByName(QStringLiteral("name")).SetValue(name);
        ds.FieldByName(QStringLiteral("amount")).SetValue(amount);
        ds.FieldByName(QStringLiteral("money")).SetValue(money);
        ds.Post();
    }

    // Finds the column by field name through ColumnOf rather than by position, then reads the
    // display role as text.
    QString Shown(int row, const QString& field) const
    {
        return grid.model()->index(row, grid.model()->ColumnOf(field)).data().toString();
    }

    // Declared first, so the C locale is in place before the set and grid are built and is
    // restored only after they are destroyed.
    LocaleScope locale{QLocale::c()};
    DataSet ds;
    // The tester below refers to this grid's model, so it is declared after the grid and destroyed
    // before it.
    DataGrid grid;
    // Qt's checks of the model's rules, through every change the tests make.
    QAbstractItemModelTester tester{grid.model(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};
}

TEST_F(MemoryGrid, FooterSumsAreKopeckExactOverAllRecords)
{
    GridColumn label = Column(QStringLiteral("name"), QStringLiteral("Имя"));
    label.footer = FooterKind::Static;
    label.footerText = QStringLiteral("СУММА");
    // The name column shows fixed footer text instead of a sum.
    grid.setColumns({label, SumColumn(QStringLiteral("amount"), QString()),
                     SumColumn(QStringLiteral("money"), QStringLiteral("0.00"))});
    grid.setDataSet(&ds);
    // With no rows, the money footer shows zero in its 0.00 format.
    EXPECT_EQ(grid.footerText(QStringLiteral("money")), QStringLiteral("0.00")); // empty set
    EXPECT_EQ(grid.footerText(QStringLiteral("name")), QStringLiteral("СУММА"));

    // 0.7 + 0.3 + 0.015 in doubles lies just below 1.015: rounding the naive
    // sum gives 1.01, the kopeck-exact total is 1.02.
    const double values[] = {0.7, 0.3, 0.015};
    double naive = 0.0;
    for (double value : values) {
        AddRow(QStringLiteral("x"), value, QVariant());
        naive += value;
    }
    // ScaledHalfAwayExact(naive, 2) returns the sum times 100, rounded; 101 shows that the plain
    // double sum rounds to 1.01, so the 1.02 checked below proves the footer sums exactly.
    ASSERT_EQ(TcNumFormatter::ScaledHalfAwayExact(naive, 2), 101.0);
    // The money column's sum also counts nulls as 0 and is recomputed on every change.
    for (int row = 0; row < 3; ++row) {
        // The rows were added with null money, so until each Post the remaining nulls add 0.
        ds.SetCurrentRow(row);
        ds.Edit();
        ds.FieldByName(QStringLiteral("money")).SetValue(values[row]);
        ds.Post();
    }
    EXPECT_EQ(grid.footerText(QStringLiteral("money")), QStringLiteral("1.02"));
    // The amount column has no format, so its sum shows unrounded as 1.015.
    EXPECT_EQ(grid.footerText(QStringLiteral("amount")), QStringLiteral("1.015"));

    // The loop left row 2 current, so Delete removes 0.015, and 0.7 + 0.3 shows as 1.00.
    ds.Delete(); // 0.015
    EXPECT_EQ(grid.footerText(QStringLiteral("money")), QStringLiteral("1.00"));
    // Closing drops every row, so the footer goes back to the formatted zero.
    ds.Close();
    EXPECT_EQ(grid.footerText(QStringLiteral("money")), QStringLiteral("0.00"));
    // The footer keeps the kNormal colour after the set closes.
    EXPECT_EQ(grid.footer()->Color(), kNormal);
}

TEST_F(MemoryGrid, FormatsFollowTheUsersLocale)
{
    grid.setColumns({Column(QStringLiteral("name"), QStringLiteral("Имя")),
                     Column(QStringLiteral("amount"), QStringLiteral("Кол-во")),
                     SumColumn(QStringLiteral("money"), QStringLiteral("0.00"))});
    grid.setDataSet(&ds);
    // The three rows cover a large number with a fraction, a value with more digits than are
    // shown, and a null amount.
    AddRow(QStringLiteral("один"), 1234567.5, 2.5);
    // With the 0.00 format, 104.795 shows as 104.80; the money sum 2.5 + 104.795 - 0.001 = 107.294
    // shows as 107.29.
    AddRow(QStringLiteral("два"), 0.1234567890123456, 104.795);
    // The null amount shows as an empty string, and -0.001 shows as 0.00 with no sign.
    AddRow(QStringLiteral("три"), QVariant(), -0.001);

    const struct
    {
        QLocale locale;
        QStringList amounts, money;
        QString sum;
    } cases[] = {
        {LocaleScope::Russian(), {"1234567,5", "0,123456789012346", ""}, {"2,50", "104,80", "0,00"}, "107,29"},
        {QLocale::c(), {"1234567.5", "0.123456789012346", ""}, {"2.50", "104.80", "0.00"}, "107.29"},
    };
    for (const auto& test : cases) {
        // Switches the locale for this pass of the loop and restores the previous one when the
        // scope ends.
        LocaleScope scope(test.locale);
        grid.setDataSet(&ds); // the footer is computed anew
        for (int row = 0; row < 3; ++row) {
            // The decimal separator follows the locale, and 0.1234567890123456 is cut to 15
            // significant digits in both locales.
            EXPECT_EQ(Shown(row, QStringLiteral("amount")), test.amounts[row]) << row;
            EXPECT_EQ(Shown(row, QStringLiteral("money")), test.money[row]) << row;
        }
        EXPECT_EQ(Shown(0, QStringLiteral("name")), QStringLiteral("один"));
        EXPECT_EQ(grid.footerText(QStringLiteral("money")), test.sum);
    }
}

TEST_F(MemoryGrid, ColoursComeFromTheLookWithTheirOwnCurrentRow)
{
    grid.setColumns({Column(QStringLiteral("name"), QStringLiteral("Имя")),
                     Column(QStringLiteral("amount"), QStringLiteral("Кол-во"))});
    // The callback gets the set, the row, the field and whether that row is current; it paints the
    // current row kCurrent and amounts over 1 red, and sets no foreground otherwise.
    grid.setCellLook([](const DataSet& set, int row, const QString& field, bool current) {
        CellLook look;
        look.background = current ? kCurrent : kNormal;
        if (field == QStringLiteral("amount")
            && set.Value(row, set.FieldIndex(QStringLiteral("amount"))).toDouble() > 1)
            look.foreground = Qt::red;
        return look;
    });
    grid.setDataSet(&ds);
    AddRow(QStringLiteral("один"), 1, 0);
    AddRow(QStringLiteral("два"), 2, 0);
    // First makes row 0 current, so its cells get kCurrent.
    ds.First();

    const auto background = [&](int row, int column) {
        return grid.model()->index(row, column).data(Qt::BackgroundRole).value<QColor>();
    };
    EXPECT_EQ(background(0, 0), kCurrent);
    EXPECT_EQ(background(1, 1), kNormal);
    // Row 0's amount is 1, which is not over 1, so no foreground is set and the role returns an
    // invalid QVariant.
    EXPECT_FALSE(grid.model()->index(0, 1).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(grid.model()->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

    // Moving in the table moves the record, and the colours follow.
    grid.view()->setCurrentIndex(grid.model()->index(1, 0));
    // Setting the view's current index moved the set's record to row 1.
    EXPECT_EQ(ds.CurrentRow(), 1);
    EXPECT_EQ(background(0, 0), kNormal);
    EXPECT_EQ(background(1, 0), kCurrent);
}

TEST_F(MemoryGrid, LocateAndCurrentFieldMoveTheCursor)
{
    grid.setColumns({Column(QStringLiteral("name"), QStringLiteral("Имя")),
                     Column(QStringLiteral("amount"), QStringLiteral("Кол-во"))});
    grid.setDataSet(&ds);
    EXPECT_FALSE(grid.hasRows());
    // With no rows the current row is -1, and the current field is the first column's field.
    EXPECT_EQ(grid.currentRow(), -1);
    EXPECT_EQ(grid.currentField(), QStringLiteral("name"));
    // The field set while the grid is empty is remembered and still applies once rows exist.
    grid.setCurrentField(QStringLiteral("amount"));
    EXPECT_EQ(grid.currentField(), QStringLiteral("amount")); // kept while empty

    AddRow(QStringLiteral("один"), 1, 0);
    AddRow(QStringLiteral("Два"), 2, 0);
    AddRow(QStringLiteral("три"), 3, 0);
    // The spy is created after the rows exist, so it records only moves made by locate.
    QSignalSpy moved(&grid, &DataGrid::currentRowChanged);
    // The match ignores case, also for Cyrillic: "ДВА" finds "Два" at row 1.
    EXPECT_TRUE(grid.locate(QStringLiteral("name"), QStringLiteral("ДВА")));
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(grid.view()->currentIndex().row(), 1);
    EXPECT_EQ(grid.currentField(), QStringLiteral("amount"));
    ASSERT_FALSE(moved.isEmpty());
    EXPECT_EQ(moved.last().at(0).toInt(), 1);

    // A failed locate returns false and leaves the cursor where it was.
    EXPECT_FALSE(grid.locate(QStringLiteral("name"), QStringLiteral("четыре")));
    EXPECT_EQ(grid.currentRow(), 1);
    // setCurrentField also moves the view's current column.
    grid.setCurrentField(QStringLiteral("name"));
    EXPECT_EQ(grid.view()->currentIndex().column(), 0);
    EXPECT_EQ(grid.currentField(), QStringLiteral("name"));
}

TEST_F(MemoryGrid, EnterAndDoubleClickReportTheFieldAndWhetherThereAreRows)
{
    grid.setColumns({Column(QStringLiteral("name"), QStringLiteral("Имя")),
                     Column(QStringLiteral("amount"), QStringLiteral("Кол-во"))});
    grid.setDataSet(&ds);
    // The grid is sized and shown so that the view can map the click point to a cell.
    grid.resize(400, 300);
    grid.show();
    QSignalSpy clicked(&grid, &DataGrid::cellDoubleClicked);
    QSignalSpy entered(&grid, &DataGrid::enterPressed);

    // A double-click on the empty grid still emits the signal, with the current field and false
    // for "has rows".
    QTest::mouseDClick(grid.view()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0].at(0).toString(), QStringLiteral("name"));
    EXPECT_FALSE(clicked[0].at(1).toBool());

    AddRow(QStringLiteral("один"), 1, 0);
    grid.setCurrentField(QStringLiteral("amount"));
    // Return on the view emits enterPressed with the current field and true, now that a row
    // exists.
    QTest::keyClick(grid.view(), Qt::Key_Return);
    ASSERT_EQ(entered.size(), 1);
    EXPECT_EQ(entered[0].at(0).toString(), QStringLiteral("amount"));
    EXPECT_TRUE(entered[0].at(1).toBool());
}

TEST_F(MemoryGrid, ReadOnlyListSelectsWholeRowsAndNumbersRecords)
{
    grid.setColumns({Column(QStringLiteral("name"), QStringLiteral("Имя"))});
    // Read-only list mode gives whole-row selection and no editing; row numbers make the vertical
    // header visible.
    grid.setReadOnlyList(true);
    grid.setRowNumbers(true);
    grid.setDataSet(&ds);
    AddRow(QStringLiteral("один"), 1, 0);
    AddRow(QStringLiteral("два"), 2, 0);
    EXPECT_EQ(grid.view()->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(grid.view()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(grid.view()->verticalHeader()->isHidden());
    // Vertical header numbers are one-based: section 1 reads 2.
    EXPECT_EQ(grid.model()->headerData(1, Qt::Vertical).toInt(), 2);
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable);
}

// Works on the stored items table filled by CreateItems, which the tests read as three rows.
class QueryGrid : public StorageFixture
{
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        CreateItems();
    }

    // Holds the C locale for the fixture's lifetime, so formatted sums use a dot.
    LocaleScope locale{QLocale::c()};
};

TEST_F(QueryGrid, ColumnsSurviveCloseAndReopenWithAnotherStatement)
{
    DataSet ds;
    ds.SetCommandText(QStringLiteral("select [id], [name], [amount] from [items] order by [id]"));
    ds.Open();
    DataGrid grid;
    const QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    GridColumn id = Column(QStringLiteral("id"), QStringLiteral("id"));
    // A hidden id column and a two-level name column with a fixed width, both of which must
    // survive the set being closed and reopened.
    id.visible = false;
    GridColumn name = Column(QStringLiteral("name"), QStringLiteral("Наименование|1"));
    name.width = 150;
    grid.setColumns({id, name, SumColumn(QStringLiteral("amount"), QStringLiteral("0.00"))});
    grid.setDataSet(&ds);
    EXPECT_EQ(grid.model()->rowCount(), 3);

    // Closing empties the rows but keeps the configured columns.
    ds.Close();
    EXPECT_FALSE(grid.hasRows());
    EXPECT_EQ(grid.model()->columnCount(), 3);
    // Reopening with a filtered statement refills the grid from the same DataSet without another
    // setDataSet.
    ds.SetCommandText(QStringLiteral("select [id], [name], [amount] from [items] where [id] >= 2 order by [id]"));
    ds.Open();
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), QStringLiteral("два"));
    EXPECT_TRUE(grid.view()->isColumnHidden(0));
    EXPECT_FALSE(grid.isColumnVisible(QStringLiteral("id")));
    EXPECT_EQ(grid.columnWidth(QStringLiteral("name")), 150);
    EXPECT_EQ(grid.header()->Layout().RowCount(), 2);
    // The amounts of the two remaining rows sum to 2.25, against 3.75 for all three.
    EXPECT_EQ(grid.footerText(QStringLiteral("amount")), QStringLiteral("2.25"));

    // A statement without one of the fields shows it empty.
    ds.SetCommandText(QStringLiteral("select [id], [name] from [items]"));
    ds.Open();
    // This statement has no amount field, so its cells are empty and its footer sums to the
    // formatted zero.
    EXPECT_EQ(grid.model()->index(0, 2).data().toString(), QString());
    EXPECT_EQ(grid.footerText(QStringLiteral("amount")), QStringLiteral("0.00"));
}

namespace {
// Counted by the trace callback; reset just before the grid is frozen.
int g_statements = 0;
// Trace callback for sqlite3_trace_v2; counts each statement it is told about and returns 0.
int CountStatement(unsigned, void*, void*, void*)
{
    ++g_statements;
    return 0;
}
}

TEST_F(QueryGrid, FrozenGridKeepsItsRowsAndRunsNoStatement)
{
    DataSet ds;
    ds.SetCommandText(QStringLiteral("select [id], [name], [amount] from [items] order by [id]"));
    ds.Open();
    DataGrid grid;
    const QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    grid.setColumns({Column(QStringLiteral("name"), QStringLiteral("Наименование")),
                     SumColumn(QStringLiteral("amount"), QStringLiteral("0.00"))});
    // A constant look that reads no data, so a statement counted while painting would have to come
    // from the grid itself.
    grid.setCellLook([](const DataSet&, int, const QString&, bool) { return CellLook{kNormal, Qt::black, false}; });
    grid.setDataSet(&ds);
    grid.resize(500, 300);
    grid.show();
    // Waiting until the window is exposed means the repaints below really paint.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

    sqlite3* handle = TcDbHelper::GetConnection()->Handle();
    // SQLITE_TRACE_STMT reports each statement run on this connection, so g_statements counts them
    // from here on.
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, CountStatement, nullptr);
    g_statements = 0;

    // Freezes nest: two begins need two ends.
    grid.beginFreeze();
    grid.beginFreeze();
    // Another thread would now own the connection; the set changes in memory.
    ds.First();
    // The set loses a row, but the frozen model keeps three rows and the old 3.75 sum.
    ds.Delete();
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.footerText(QStringLiteral("amount")), QStringLiteral("3.75"));
    grid.repaint();
    grid.view()->viewport()->repaint();
    // Background queries, repaints and event processing must all be served from the frozen rows.
    for (int row = 0; row < 3; ++row)
        grid.model()->index(row, 1).data(Qt::BackgroundRole);
    QApplication::processEvents();
    EXPECT_EQ(g_statements, 0);

    // The first end removes only one level of nesting, so the grid stays frozen with three rows.
    grid.endFreeze();
    EXPECT_TRUE(grid.isFrozen()); // nested
    EXPECT_EQ(grid.model()->rowCount(), 3);
    // The last end applies the deletion: two rows, a sum of 2.25, and the second stored item now
    // in row 0.
    grid.endFreeze();
    EXPECT_FALSE(grid.isFrozen());
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.footerText(QStringLiteral("amount")), QStringLiteral("2.25"));
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), QStringLiteral("два"));
    // Removes the trace callback, so later tests are not counted.
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
}

// A reset the set announced before the freeze ends with the freeze.
TEST_F(MemoryGrid, FreezeInsideAResetOfTheSet)
{
    grid.setColumns({SumColumn(QStringLiteral("money"), QStringLiteral("0.00"))});
    grid.setDataSet(&ds);
    QSignalSpy resets(grid.model(), &QAbstractItemModel::modelReset);
    // DisableControls starts a reset of the set, so the row added next is not shown yet.
    ds.DisableControls();
    AddRow(QStringLiteral("один"), 1, 1.5);
    grid.beginFreeze();
    // EnableControls arrives while the grid is frozen, so the model still shows no rows.
    ds.EnableControls();
    EXPECT_EQ(grid.model()->rowCount(), 0);
    // Ending the freeze performs the pending reset once, bringing in the row, its 1.50 sum and
    // current row 0.
    grid.endFreeze();
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(grid.model()->rowCount(), 1);
    EXPECT_EQ(grid.footerText(QStringLiteral("money")), QStringLiteral("1.50"));
    EXPECT_EQ(grid.currentRow(), 0);
}

// A column that does not fit its values keeps its width for a long text,
// also after a change of the record; one that fits them grows.
TEST_F(MemoryGrid, AColumnThatDoesNotFitItsValuesKeepsItsWidth)
{
    GridColumn name = Column(QStringLiteral("name"), QStringLiteral("Имя|1"));
    name.width = 60;
    // With fitToValues false, the name column stays at 60 however long its text is.
    name.fitToValues = false;
    GridColumn amount = Column(QStringLiteral("amount"), QStringLiteral("Кол.|2"));
    // The amount column starts narrow at 30 and may grow to fit its values.
    amount.width = 30;
    grid.setColumns({name, amount});
    grid.setDataSet(&ds);
    const QString longName = QStringLiteral("Нефтепродукты (нефть, углеводороды нефти)");
    AddRow(longName, 123456789.125, 1);
    // The Edit/Post on the same row must not refit name either, while amount grows to fit
    // 987654321.5.
    ds.Edit();
    ds.FieldByName(QStringLiteral("amount")).SetValue(987654321.5);
    ds.Post();
    EXPECT_EQ(grid.columnWidth(QStringLiteral("name")), 60);
    EXPECT_GT(grid.columnWidth(QStringLiteral("amount")), 30);
    // The cell keeps the whole text; only the column is narrow.
    EXPECT_EQ(Shown(0, QStringLiteral("name")), longName);
}

// Texts settle the widths when the set is shown: a record changed to a
// longer text keeps every column where it was (the hint shows the text
// whole); the set shown again widens the column for the text.
TEST_F(MemoryGrid, AChangedTextMovesNoColumn)
{
    grid.setColumns({Column(QStringLiteral("name"), QStringLiteral("Имя|1")),
                     Column(QStringLiteral("amount"), QStringLiteral("Кол.|2"))});
    AddRow(QStringLiteral("r"), 1, 0);
    // Widths are settled when the set is attached, here with one short row.
    grid.setDataSet(&ds);
    grid.resize(400, 200);
    const int name = grid.columnWidth(QStringLiteral("name"));
    const int amount = grid.columnWidth(QStringLiteral("amount"));

    const QString longName = QStringLiteral("Нефтепродукты (нефть, углеводороды нефти) в смеси с водой");
    // After the text is made longer both widths stay the same, and the tooltip carries the whole
    // text.
    ds.Edit();
    ds.FieldByName(QStringLiteral("name")).SetValue(longName);
    ds.Post();
    EXPECT_EQ(grid.columnWidth(QStringLiteral("name")), name);
    EXPECT_EQ(grid.columnWidth(QStringLiteral("amount")), amount);
    EXPECT_EQ(grid.model()->index(0, 0).data(Qt::ToolTipRole).toString(), longName);

    // Attaching the set again measures the texts anew and widens name.
    grid.setDataSet(&ds);
    EXPECT_GT(grid.columnWidth(QStringLiteral("name")), name);
}

// A changed record widens its column wherever it stands, also below the rows
// measured when the set was shown; the footer follows each stored change.
TEST_F(MemoryGrid, AChangedRecordFarDownWidensItsColumnAndTheFooterFollows)
{
    GridColumn amount = SumColumn(QStringLiteral("amount"), QString());
    amount.width = 30;
    grid.setColumns({Column(QStringLiteral("name"), QStringLiteral("Имя|1")), amount});
    // 700 rows with an amount of 1 give a footer of 700.
    for (int i = 0; i < 700; ++i)
        AddRow(QStringLiteral("r"), 1, 0);
    grid.setDataSet(&ds);
    const int before = grid.columnWidth(QStringLiteral("amount"));
    EXPECT_EQ(grid.footerText(QStringLiteral("amount")), QStringLiteral("700"));

    // SetRecNo is one-based: record 651 is model row 650, which Shown reads below.
    ds.SetRecNo(651);
    ds.Edit();
    ds.FieldByName(QStringLiteral("amount")).SetValue(123456789012.5);
    ds.Post();
    EXPECT_GT(grid.columnWidth(QStringLiteral("amount")), before);
    EXPECT_EQ(Shown(650, QStringLiteral("amount")), QStringLiteral("123456789012.5"));
    // The 699 remaining ones plus 123456789012.5 give 123456789711.5.
    EXPECT_EQ(grid.footerText(QStringLiteral("amount")), QStringLiteral("123456789711.5"));
}
