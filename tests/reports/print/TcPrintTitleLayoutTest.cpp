/*
 * Checks how TcPrintTitleLayout splits "|"-separated column titles into levels and lays them over
 * title rows. Each expected cell is {first row, last row, first column, last column, text},
 * zero-based, listed by row and then by column.
 */
#include "reports/print/TcPrintTitleLayout.h"

#include <gtest/gtest.h>

using Cell = TcPrintTitleLayout::Cell;

// Found by the test framework through the cell's class.
void PrintTo(const Cell& cell, std::ostream* out)
{
    *out << "{" << cell.firstRow << ", " << cell.lastRow << ", " << cell.firstColumn << ", " << cell.lastColumn << ", "
         << cell.text.toStdString() << "}";
}

TEST(TcPrintTitleLayout, LaysTheLevelsOverTheRowsOfTheDeepestTitle)
{
    // The depth is the greatest number of levels among the titles. The last level of every title
    // lies on the last row; a shorter title's level above it stretches down to meet it, as "Код"
    // spans rows 0 to 1 over "1". Adjacent titles with equal leading levels share one cell across
    // their columns, but equal levels separated by another column stay apart.
    const struct
    {
        const char* name;
        QStringList titles;
        int depth;
        QList<Cell> cells;
    } cases[] = {
        {"one level", {"Код", "Имя"}, 1, {{0, 0, 0, 0, "Код"}, {0, 0, 1, 1, "Имя"}}},
        {"two levels",
         {"Код|1", "Имя|2"},
         2,
         {{0, 0, 0, 0, "Код"}, {0, 0, 1, 1, "Имя"}, {1, 1, 0, 0, "1"}, {1, 1, 1, 1, "2"}}},
        {"shorter titles stretch down, equal leading levels share a cell",
         {"Код|1", "Установл.|ПДВ|4", "Установл.|ВСВ|5", "Коэф. ПНГ|K"},
         3,
         {{0, 1, 0, 0, "Код"},
          {0, 0, 1, 2, "Установл."},
          {0, 1, 3, 3, "Коэф. ПНГ"},
          {1, 1, 1, 1, "ПДВ"},
          {1, 1, 2, 2, "ВСВ"},
          {2, 2, 0, 0, "1"},
          {2, 2, 1, 1, "4"},
          {2, 2, 2, 2, "5"},
          {2, 2, 3, 3, "K"}}},
        {"equal upper levels apart do not join",
         {"А|Б|1", "В|2", "А|Б|3"},
         3,
         {{0, 0, 0, 0, "А"},
          {0, 1, 1, 1, "В"},
          {0, 0, 2, 2, "А"},
          {1, 1, 0, 0, "Б"},
          {1, 1, 2, 2, "Б"},
          {2, 2, 0, 0, "1"},
          {2, 2, 1, 1, "2"},
          {2, 2, 2, 2, "3"}}},
        {"a shared upper level over different lower ones",
         {"Сумма:|ПДВ|17", "Сумма:|ВСВ|18", "Всего|20"},
         3,
         {{0, 0, 0, 1, "Сумма:"},
          {0, 1, 2, 2, "Всего"},
          {1, 1, 0, 0, "ПДВ"},
          {1, 1, 1, 1, "ВСВ"},
          {2, 2, 0, 0, "17"},
          {2, 2, 1, 1, "18"},
          {2, 2, 2, 2, "20"}}},
    };
    // SCOPED_TRACE names the failing case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TcPrintTitleLayout layout(c.titles);
        EXPECT_EQ(layout.Depth(), c.depth);
        EXPECT_EQ(layout.Cells(), c.cells);
    }
}
