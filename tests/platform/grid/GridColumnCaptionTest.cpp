/*
 * Tests GridColumnCaption, which turns a column title with |-separated header levels into one
 * quoted name followed by the column number from the last level. A plain title gets no number, a
 * title that is only a number falls back to the field name, and a trailing colon is dropped.
 */
#include "platform/grid/GridColumnCaption.h"

#include "platform/grid/GridColumn.h"

#include <gtest/gtest.h>

TEST(GridColumnCaption, HeaderLevelsReadAsOneNameWithTheColumnNumber)
{
    const struct
    {
        const char* title;
        const char* caption;
    } cases[] = {
        {"Установл.|ПДВ|4", "«Установл. ПДВ» (столбец 4)"},
        {"Факт.выбр. вредн. вещ-ва, всего:|6", "«Факт.выбр. вредн. вещ-ва, всего» (столбец 6)"},
        {"Наименование", "«Наименование»"},
        {"12", "«amount» (столбец 12)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GridColumnCaption::Of(GridColumn::Of("amount", QString::fromUtf8(c.title), 60)),
                  QString::fromUtf8(c.caption))
            << c.title;
}

TEST(GridColumnCaption, FieldsAreNamedInTheOrderGiven)
{
    // A field with no column is named by the field itself, in the order given.
    const QList<GridColumn> columns{GridColumn::Of("a", "Первый|1", 60), GridColumn::Of("b", "Второй|2", 60)};
    EXPECT_EQ(GridColumnCaption::Of(columns, {"b", "a", "c"}),
              QStringList({"«Второй» (столбец 2)", "«Первый» (столбец 1)", "«c»"}));
}
