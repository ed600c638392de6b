/*
 * Checks the multi-level column header. DataGridHeaderLayout splits each title at '|' into levels
 * and merges equal leading levels of neighbouring visible columns into one cell. DataGridHeader
 * then places those cells over the section geometry and sets row heights to fit wrapped text.
 * Cells are compared as "text cA-B rC-D" strings, and a sixteen-column set is built from
 * QuarterTitles and QuarterWidths.
 */
#include "platform/grid/DataGridHeader.h"

#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridHeaderLayout.h"
#include "platform/grid/QuarterTitles.h"

#include <gtest/gtest.h>

#include <QTableView>

namespace {
struct Span
{
    QString text;
    int firstColumn, lastColumn, firstRow, lastRow;
};

// "text c0-c1 r0-r1" of every cell, for readable failures.
QStringList Describe(const DataGridHeaderLayout& layout)
{
    QStringList cells;
    for (const auto& cell : layout.Cells())
        cells << QStringLiteral("%1 c%2-%3 r%4-%5")
                     .arg(cell.text)
                     .arg(cell.firstColumn)
                     .arg(cell.lastColumn)
                     .arg(cell.firstRow)
                     .arg(cell.lastRow);
    return cells;
}

// Titles and widths are paired by index, so QuarterWidths needs at least as many entries as
// QuarterTitles; the fields are named f0, f1 and so on.
QList<GridColumn> QuarterColumns()
{
    QList<GridColumn> columns;
    const QStringList titles = QuarterTitles();
    for (int c = 0; c < titles.size(); ++c) {
        GridColumn column;
        column.field = QStringLiteral("f%1").arg(c);
        column.title = titles[c];
        column.width = QuarterWidths()[c];
        columns << column;
    }
    return columns;
}
}

TEST(DataGridHeaderLayoutTest, QuarterTitlesShareTheirLeadingLevelsAndFillThreeRows)
{
    DataGridHeaderLayout layout;
    // The number of rows is the deepest visible title's level count, here three. A shorter title
    // stretches its upper level down so that its last level lands in the bottom row, as "КБК|010"
    // gives КБК over rows 0 to 1 and 010 in row 2.
    layout.Build(QuarterTitles(), QList<bool>(16, true));
    EXPECT_EQ(layout.RowCount(), 3);
    // Cells are listed by column and then row, and a merged cell is listed at its first column, so
    // columns 3 to 5 appear as one top cell followed by each column's lower cells.
    const QStringList expected{
        "КБК c0-0 r0-1",
        "010 c0-0 r2-2",
        "ОКТМО c1-1 r0-1",
        "020 c1-1 r2-2",
        "Сумма без льгот c2-2 r0-1",
        "030 c2-2 r2-2",
        "Плата за выбросы от стационарного объекта c3-5 r0-0",
        "В пред. ПДВ c3-3 r1-1",
        "031 c3-3 r2-2",
        "В пред. ВСВ c4-4 r1-1",
        "032 c4-4 r2-2",
        "За СЛВ c5-5 r1-1",
        "033 c5-5 r2-2",
        "Плата за выбросы от передв. объекта c6-6 r0-1",
        "034 c6-6 r2-2",
        "Плата за выбросы загрязняющих веществ c7-9 r0-0",
        "В пред. ПДС c7-7 r1-1",
        "035 c7-7 r2-2",
        "В пред. ВСС c8-8 r1-1",
        "036 c8-8 r2-2",
        "В пред. СЛС c9-9 r1-1",
        "037 c9-9 r2-2",
        "Плата за размещение отходов c10-11 r0-0",
        "В пределах лимита c10-10 r1-1",
        "038 c10-10 r2-2",
        "За сверх лим. разм. c11-11 r1-1",
        "039 c11-11 r2-2",
        "Суммы льгот и зачетов c12-14 r0-0",
        "На меро- приятия c12-12 r1-1",
        "040 c12-12 r2-2",
        "Соцкульт- быту c13-13 r1-1",
        "050 c13-13 r2-2",
        "За сточные воды c14-14 r1-1",
        "060 c14-14 r2-2",
        "Сумма платы, всего c15-15 r0-1",
        "070 c15-15 r2-2",
    };
    EXPECT_EQ(Describe(layout), expected);
}

TEST(DataGridHeaderLayoutTest, SharingNeedsEqualLeadingLevelsInTheSameRowsAndVisibleNeighbours)
{
    const struct
    {
        QStringList titles;
        QList<bool> visible;
        QStringList cells;
    } cases[] = {
        // Equal first level but a different second one: two cells.
        {{"A|B|1", "A|C|2"}, {true, true}, {"A c0-1 r0-0", "B c0-0 r1-1", "1 c0-0 r2-2", "C c1-1 r1-1", "2 c1-1 r2-2"}},
        // The same text lying in other rows is not shared.
        {{"A|B|1", "A|2"}, {true, true}, {"A c0-0 r0-0", "B c0-0 r1-1", "1 c0-0 r2-2", "A c1-1 r0-1", "2 c1-1 r2-2"}},
        // Last levels are never shared; one level fills the height.
        {{"X|1", "1", "1"}, {true, true, true}, {"X c0-0 r0-0", "1 c0-0 r1-1", "1 c1-1 r0-1", "1 c2-2 r0-1"}},
        // A hidden column in between leaves its neighbours adjacent.
        {{"A|1", "hidden", "A|2"}, {true, false, true}, {"A c0-2 r0-0", "1 c0-0 r1-1", "2 c2-2 r1-1"}},
        // A hidden long title does not add rows.
        {{"A|1", "x|y|z|w"}, {true, false}, {"A c0-0 r0-0", "1 c0-0 r1-1"}},
    };
    for (const auto& test : cases) {
        DataGridHeaderLayout layout;
        // Hidden columns still take their column indexes, as in the "hidden" case, where the
        // shared A runs from c0 to c2.
        layout.Build(test.titles, test.visible);
        // The joined titles name the failing case in the test output.
        EXPECT_EQ(Describe(layout), test.cells) << test.titles.join(QStringLiteral(" / ")).toStdString();
    }
}

TEST(DataGridHeaderTest, CellsSpanTheirColumnsAndRowsFitTheWrappedText)
{
    DataGrid grid;
    // The width is set so the sections have room for their cells before the header geometry is
    // read.
    grid.resize(1000, 400);
    grid.setColumns(QuarterColumns());
    DataGridHeader* header = grid.header();
    const auto& layout = header->Layout();
    const QList<int> rows = header->RowHeights();
    ASSERT_EQ(rows.size(), 3);

    // Returns the index of the first cell with that text, or -1, which is what CellRect is handed.
    const auto find = [&](const QString& text) {
        for (int i = 0; i < layout.Cells().size(); ++i)
            if (layout.Cells()[i].text == text)
                return i;
        return -1;
    };
    // The stationary block over columns 3..5 (at least 40 pixels each), one
    // row high.
    const QRect block = header->CellRect(find(QStringLiteral("Плата за выбросы от стационарного объекта")));
    // A merged cell starts at its first section's viewport position and is as wide as its sections
    // together.
    EXPECT_EQ(block.x(), header->sectionViewportPosition(3));
    EXPECT_EQ(block.width(), header->sectionSize(3) + header->sectionSize(4) + header->sectionSize(5));
    EXPECT_GE(block.width(), 120);
    EXPECT_EQ(block.y(), 0);
    EXPECT_EQ(block.height(), rows[0]);
    // A two-level title fills the upper two rows above its number.
    const QRect kbk = header->CellRect(find(QStringLiteral("КБК")));
    // A title of two levels takes the top two rows, so its number starts exactly below them.
    EXPECT_EQ(kbk.height(), rows[0] + rows[1]);
    const QRect number = header->CellRect(find(QStringLiteral("010")));
    EXPECT_EQ(number.y(), rows[0] + rows[1]);
    // The bottom cell of column 0 is exactly that section's width, set from QuarterWidths.
    EXPECT_EQ(number.width(), 125);

    // Long titles in narrow columns wrap: the upper rows hold several lines.
    const int line = header->fontMetrics().height();
    // Both upper rows have to be taller than two text lines because their titles wrap in narrow
    // columns.
    EXPECT_GT(rows[0], 2 * line);
    EXPECT_GT(rows[1], 2 * line);
    // The height the header asks for is the sum of its row heights.
    EXPECT_EQ(header->sizeHint().height(), rows[0] + rows[1] + rows[2]);

    // Widening the columns shortens the header.
    const int before = header->sizeHint().height();
    for (int c = 0; c < 16; ++c)
        header->resizeSection(c, 400);
    // At 400 pixels per column the titles wrap into fewer lines, so the rows, and the header, get
    // shorter.
    EXPECT_LT(header->sizeHint().height(), before);
}
