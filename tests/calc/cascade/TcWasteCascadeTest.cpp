#include "calc/cascade/TcWasteCascade.h"

#include "calc/WasteFixture.h"

#include <gtest/gtest.h>

namespace {

const QString kCode = QStringLiteral("11251001333");
const QString kName = QStringLiteral("Навоз свиней свежий");

// The quarterly sites of the fixed object "Полигон" in 2018; placements,
// limits and columns 7 and 8 as the rows store them, totals worked out by
// hand. Messages appear in the Russian number format.
class TcWasteCascadeTest : public WasteFixture
{
protected:
    void SetUp() override
    {
        WasteFixture::SetUp();
        fixed = AddFixedObject();
    }

    bool Run(int siteId)
    {
        cascade.Init(siteId);
        cascade.SetProcessMessages([this] { ++pumped; });
        return cascade.Calculate();
    }

    const TWasteCascadeResult& Result() const { return cascade.Result(); }
    QStringList Errors(int quarter, const QString& key) const
    {
        return Result().QuarterAt(quarter).Substances.value(key).Errors;
    }

    static QString Phrase(int quarter) { return quarter == 2 ? "во 2 квартале" : "в " + Num(quarter) + " квартале"; }

    int fixed = 0;
    int pumped = 0;
    TcWasteCascade cascade;
};

// Limit 10 in every quarter, 4 placed in each, run in the fourth: the totals
// are 4 / 0, 8 / 0, 10 / 2 and 10 / 6, so the fourth quarter's 4 t are all
// above the limit. The third quarter stores 9,5 in column 7. A second,
// user-defined kind places nothing in the fourth quarter: 10 / 0 there.
TEST_F(TcWasteCascadeTest, FourQuartersWithAWrongThirdQuarter)
{
    const int custom = Insert("custom_fkko", "id", {"name"}, {"\"Шлам\""});
    QList<Node> sites;
    for (int q = 1; q <= 4; ++q)
        sites << QuarterSite(q, fixed);
    AddWaste(sites[0], kName, kCode, 4, 10, 4, 0);
    AddWaste(sites[1], kName, kCode, 4, 10, 8, 0);
    const int third = AddWaste(sites[2], kName, kCode, 4, 10, 9.5, 2);
    const int current = AddWaste(sites[3], kName, kCode, 4, 10, 0, 0);
    AddWaste(sites[0], "Шлам", "", 4, 10, 4, 0, custom);
    AddWaste(sites[1], "Шлам", "", 4, 10, 8, 0, custom);
    AddWaste(sites[2], "Шлам", "", 4, 10, 10, 2, custom);
    const int nothingPlaced = AddWaste(sites[3], "Шлам", "", 0, 10, 0, 0, custom);

    EXPECT_TRUE(Run(sites[3].prom));

    const QString wrong = "[Предупреждение] Для вещества \"" + kName
                          + "\" в 3 квартале неправильно определено значение поля 7. У Вас установлено значение 9,5, "
                            "правильное значение 10.";
    EXPECT_EQ(Errors(3, "fkko_" + kCode), QStringList{wrong});
    EXPECT_TRUE(Result().Problems);
    EXPECT_EQ(Result().ObjectCaption, "Наименование объекта НВ: \"Полигон\"");
    EXPECT_EQ(Result().SiteCaption, "Наименование расчета: \"Полигон, расчет\" (за 4 кв. 2018 г.)");
    for (int q = 1; q <= 4; ++q) {
        EXPECT_TRUE(Result().QuarterAt(q).Messages.isEmpty()) << q;
        EXPECT_TRUE(Errors(q, "custom_" + Num(custom)).isEmpty()) << q;
    }

    ASSERT_EQ(Result().Tree.size(), 1u);
    const TWasteCascadeResult::TNode& node = Result().Tree[0];
    EXPECT_EQ(node.Text, "3 квартал.");
    EXPECT_TRUE(node.Messages.isEmpty());
    ASSERT_EQ(node.Children.size(), 1u);
    EXPECT_EQ(node.Children[0].Text, "[ 1 ] " + kCode + " (" + kName + ")");
    EXPECT_EQ(TWasteCascadeResult::Report(node.Children[0]), wrong + "\n\r");

    // Written, then recounted: 4 t above the limit at 100 × 5 per tonne.
    ExpectColumns("garbage", current,
                  {"fact_lim", "fact_overlim", "incl_lim", "incl_overlim", "total_lim", "total_over_lim", "total"},
                  {10, 6, 0, 4, 0, 2000, 2000}, "fourth quarter");
    ExpectColumns("garbage", nothingPlaced, {"fact_lim", "fact_overlim", "incl_lim", "incl_overlim"}, {10, 0, 0, 0},
                  "nothing placed in the fourth quarter");
    EXPECT_EQ(Double("garbage", "fact_lim", third), 9.5);
    // Once per quarter in the check, once per quarter of each row.
    EXPECT_EQ(pumped, 4 + 2 * 4);
}

// Quarter 2 was never created: warned in quarter 2, the totals run on from
// quarter 1 (4 / 0) to quarter 3 (10 / 2), which splits its 8 t as 6 / 2.
TEST_F(TcWasteCascadeTest, MissingQuarterIsSkipped)
{
    const Node first = QuarterSite(1, fixed);
    const Node third = QuarterSite(3, fixed);
    AddWaste(first, kName, kCode, 4, 10, 4, 0);
    const int current = AddWaste(third, kName, kCode, 8, 10, 0, 0);

    EXPECT_TRUE(Run(third.prom));

    const QString missing = "[Предупреждение] Объект НВ \"Полигон\" не имеет расчета во 2 квартале. Этот квартал будет "
                            "пропущен.";
    EXPECT_EQ(Result().QuarterAt(2).Messages, QStringList{missing});
    ASSERT_EQ(Result().Tree.size(), 1u);
    EXPECT_EQ(Result().Tree[0].Text, "[ 1 ] 2 квартал.");
    EXPECT_TRUE(Result().Tree[0].Children.empty());
    EXPECT_EQ(TWasteCascadeResult::Report(Result().Tree[0]), missing + "\n\r");
    ExpectColumns("garbage", current, {"fact_lim", "fact_overlim", "incl_lim", "incl_overlim"}, {10, 2, 6, 2},
                  "third quarter");
}

// Limit 10 in quarters 1 and 2, 20,5 in quarter 3: warned, and the totals
// start again from quarter 3's own 8 t.
TEST_F(TcWasteCascadeTest, ChangedLimitRestartsTheTotals)
{
    const int custom = Insert("custom_fkko", "id", {"name"}, {"\"Шлам\""});
    QList<Node> sites;
    for (int q = 1; q <= 3; ++q)
        sites << QuarterSite(q, fixed);
    AddWaste(sites[0], "Шлам", "", 6, 10, 6, 0, custom);
    AddWaste(sites[1], "Шлам", "", 6, 10, 10, 2, custom);
    const int current = AddWaste(sites[2], "Шлам", "", 8, 20.5, 0, 0, custom);

    EXPECT_TRUE(Run(sites[2].prom));

    EXPECT_EQ(Errors(3, "custom_" + Num(custom)),
              QStringList{"[Предупреждение] Для вещества \"Шлам\" в 3 квартале значение лимита (20,5 т) отличается от "
                          "лимита 2 квартала (10 т). Если действие лимита полностью включает текущий год, то это "
                          "ошибка."});
    EXPECT_TRUE(Errors(1, "custom_" + Num(custom)).isEmpty());
    EXPECT_TRUE(Errors(2, "custom_" + Num(custom)).isEmpty());
    ExpectColumns("garbage", current, {"fact_lim", "fact_overlim", "incl_lim", "incl_overlim", "lim"},
                  {8, 0, 8, 0, 20.5}, "third quarter");
}

// A small business placed 3, 5 and 2: its limit is what it placed, every
// quarter's limit differs without a warning, and the third quarter ends with
// 10 placed since the start of the year, all within the limit.
TEST_F(TcWasteCascadeTest, SmallBusinessHasNoLimitOfItsOwn)
{
    TcDbHelper::Exec("update [org] set [small_business] = -1");
    QList<Node> sites;
    for (int q = 1; q <= 3; ++q)
        sites << QuarterSite(q, fixed);
    AddWaste(sites[0], kName, kCode, 3, 3, 3, 0);
    AddWaste(sites[1], kName, kCode, 5, 5, 5, 3);
    const int current = AddWaste(sites[2], kName, kCode, 2, 0, 0, 0);

    EXPECT_FALSE(Run(sites[2].prom));

    EXPECT_FALSE(Result().Problems);
    EXPECT_TRUE(Result().Tree.empty());
    for (int q = 1; q <= 3; ++q)
        EXPECT_TRUE(Errors(q, "fkko_" + kCode).isEmpty()) << q;
    ExpectColumns("garbage", current, {"lim", "fact_lim", "fact_overlim", "incl_lim", "incl_overlim"},
                  {10, 10, 0, 2, 0}, "small business");
}

// A kind missing from quarter 1, twice in quarter 2 and twice in the current
// quarter 3: every current row of the kind reports into the same record.
TEST_F(TcWasteCascadeTest, MissingAndDuplicatedKinds)
{
    QList<Node> sites;
    for (int q = 1; q <= 3; ++q)
        sites << QuarterSite(q, fixed);
    AddWaste(sites[0], "Другой отход", "11101111494", 1, 10, 1, 0);
    AddWaste(sites[1], kName, kCode, 4, 10, 4, 0);
    AddWaste(sites[1], kName, kCode, 1, 10, 0, 0);
    const int first = AddWaste(sites[2], kName, kCode, 4, 10, 0, 0);
    AddWaste(sites[2], kName, kCode, 4, 10, 0, 0);

    EXPECT_TRUE(Run(sites[2].prom));

    const QString key = "fkko_" + kCode;
    const QString missing = "[Предупреждение] Вещество \"" + kName
                            + "\" отсутствует в 1 квартале.  Если вещество было размещено, но в расчет 1 квартала не "
                              "попало, значения 7 и 8 полей 3 квартала будут рассчитаны неверно";
    const auto twice = [&](int quarter) {
        return "[Предупреждение] Вещество \"" + kName + "\" " + Phrase(quarter)
               + " присутствует в нескольких экземплярах. Значения 7 и 8 полей 3 квартала могут быть рассчитаны "
                 "неверно";
    };
    EXPECT_EQ(Errors(1, key), QStringList({missing, missing}));
    EXPECT_EQ(Errors(2, key), QStringList({twice(2), twice(2)}));
    EXPECT_EQ(Errors(3, key), QStringList({twice(3), twice(3)}));
    EXPECT_EQ(Result().QuarterAt(3).Substances.value(key).Num, first);

    ASSERT_EQ(Result().Tree.size(), 3u);
    EXPECT_EQ(Result().Tree[0].Text, "1 квартал.");
    ASSERT_EQ(Result().Tree[0].Children.size(), 1u);
    EXPECT_EQ(Result().Tree[0].Children[0].Text, "[ 2 ] " + kCode + " (" + kName + ")");
    // The totals go on from the first row of quarter 2: 4 + 4 = 8 within.
    ExpectColumns("garbage", first, {"fact_lim", "fact_overlim"}, {8, 0}, "first current row");
}

// Quotes in a name and a code reach the messages intact and do not break
// the statements that look for the kind in other quarters.
TEST_F(TcWasteCascadeTest, QuotedNameAndCode)
{
    const QString name = QStringLiteral("Отход \"А\"");
    const QString code = QStringLiteral("12\"3");
    const Node first = QuarterSite(1, fixed);
    const Node second = QuarterSite(2, fixed);
    AddWaste(first, name, code, 4, 10, 3, 0);
    const int current = AddWaste(second, name, code, 4, 10, 0, 0);

    EXPECT_TRUE(Run(second.prom));

    EXPECT_EQ(Errors(1, "fkko_" + code),
              QStringList{"[Предупреждение] Для вещества \"Отход \"А\"\" в 1 квартале неправильно определено значение "
                          "поля 7. У Вас установлено значение 3, правильное значение 4."});
    EXPECT_EQ(Double("garbage", "fact_lim", current), 8);
    EXPECT_EQ(Text("garbage", "name", current), name);
}

// Without a fixed object only the error line is reported; nothing is
// written and nothing is recounted.
TEST_F(TcWasteCascadeTest, SiteWithoutFixedObjectChangesNothing)
{
    const int row = AddRow("garbage", wasteSite, {"traff_formed", "placed", "lim", "norm_pay", "total"},
                           {"4", "4", "10", "100", "999"});

    EXPECT_TRUE(Run(wasteSite.prom));

    const QString error = "[Ошибка] Выбранный расчет не привязан к объекту НВ. Действие прервано. Необходимо "
                          "привязать расчет к объекту НВ с помощью \"Менеджера объектов\".";
    EXPECT_EQ(Result().ErrorLine, error);
    EXPECT_EQ(Result().ReportText, error);
    EXPECT_TRUE(Result().Problems);
    EXPECT_TRUE(Result().ObjectCaption.isEmpty());
    EXPECT_TRUE(Result().Tree.empty());
    ExpectColumns("garbage", row, {"fact_lim", "incl_lim", "total"}, {0, 0, 999}, "untouched row");
}

// Everything matches: no results to show, and the quarter is still recounted.
TEST_F(TcWasteCascadeTest, ConsistentQuartersAreRecountedQuietly)
{
    const Node first = QuarterSite(1, fixed);
    const Node second = QuarterSite(2, fixed);
    AddWaste(first, kName, kCode, 4, 10, 4, 0);
    const int current = AddWaste(second, kName, kCode, 4, 10, 0, 0);
    TcDbHelper::Exec("update [garbage] set [total] = 999");

    EXPECT_FALSE(Run(second.prom));

    EXPECT_FALSE(Result().Problems);
    EXPECT_TRUE(Result().Tree.empty());
    ExpectColumns("garbage", current, {"fact_lim", "fact_overlim", "incl_lim", "total_lim", "total"},
                  {8, 0, 4, 400, 400}, "second quarter");
    EXPECT_EQ(Double("garbage", "total", TcDbHelper::ScalarInteger("id", "select min([id]) as id from [garbage]")),
              999);
}

TEST(TWasteCascadeResultTest, WasteNodeTextIsCutAtFiftyCharacters)
{
    const struct
    {
        QString name;
        int errors;
        QString text;
    } cases[] = {
        {"Навоз свиней свежий", 0, "11251001333 (Навоз свиней свежий)"},
        {"Навоз свиней свежий", 3, "[ 3 ] 11251001333 (Навоз свиней свежий)"},
        // 50 characters with the prefix: kept whole.
        {"Навоз свиней свежий, собранный.", 1, "[ 1 ] 11251001333 (Навоз свиней свежий, собранный.)"},
        {"Навоз свиней свежий, собранный с площадок временного хранения", 1,
         "[ 1 ] 11251001333 (Навоз свиней свежий, собранный ...)"},
    };
    for (const auto& c : cases) {
        TWasteCascadeResult::TSubstance substance{1, c.name, "11251001333", {}};
        for (int i = 0; i < c.errors; ++i)
            substance.Errors << "x";
        EXPECT_EQ(TWasteCascadeResult::WasteNodeText(substance), c.text);
    }
}

} // namespace
