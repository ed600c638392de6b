/*
 * Tests GridColumnFit, which computes a column width from its values, its footer text and the
 * words of its own title level, adding 10 pixels to the widest text. Only the title's own level
 * counts: the words of a shared upper level and the trailing column number are left out. A title
 * with a single name level contributes all its words.
 */
#include "platform/grid/GridColumnFit.h"

#include "platform/grid/GridColumn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

TEST(GridColumnFit, ColumnGrowsToItsValuesFooterAndOwnTitleWords)
{
    const QFontMetrics fm(QApplication::font());
    GridColumn money;
    money.title = QStringLiteral("Плата за выбросы от стационарного объекта|В пред. ПДВ|031");
    money.width = 40;
    // Nothing wider than the given width: the width stays.
    EXPECT_EQ(GridColumnFit::Width(money, {"1"}, "1", fm, fm), std::max(40, fm.horizontalAdvance("пред.") + 10));
    // A long figure and a longer footer sum widen it; the shared upper title
    // ("стационарного") does not.
    EXPECT_EQ(GridColumnFit::Width(money, {"1234,57"}, "123456,78", fm, fm), fm.horizontalAdvance("123456,78") + 10);
    EXPECT_EQ(GridColumnFit::OwnTitleWords(money.title), (QStringList{"В", "пред.", "ПДВ"}));

    GridColumn transport;
    transport.title = QStringLiteral("Плата за выбросы от передв. объекта|034");
    EXPECT_EQ(GridColumnFit::OwnTitleWords(transport.title),
              (QStringList{"Плата", "за", "выбросы", "от", "передв.", "объекта"}));
    GridColumn single;
    single.title = QStringLiteral("Наименование");
    EXPECT_EQ(GridColumnFit::OwnTitleWords(single.title), QStringList("Наименование"));
}

TEST(GridColumnFit, ABoldFooterSumIsMeasuredInItsOwnFont)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics plain(QApplication::font());
    const QFontMetrics heavy(bold);
    GridColumn money;
    money.title = QStringLiteral("Сумма платы за:|ПДВ|17");
    money.width = 40;
    const QString sum = QStringLiteral("1250,97");
    ASSERT_GT(heavy.horizontalAdvance(sum), plain.horizontalAdvance(sum));
    // The bold metrics, passed last, measure the footer sum, so the width follows the bold text.
    EXPECT_EQ(GridColumnFit::Width(money, {"16,40"}, sum, plain, plain, heavy), heavy.horizontalAdvance(sum) + 10);
}
