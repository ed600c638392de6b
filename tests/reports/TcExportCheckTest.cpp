/*
 * Tests the static checks of TcExportCheck that an export runs before writing: the period flags,
 * whether the organisation has any quarter, whether a calculation holds an NV section, and whether
 * the ИНН and КПП hold only digits. Each test builds its data with the PortalFixture helpers. Some
 * checks take plain values; others read a TQuarterModel of the quarter just built.
 */
#include "reports/TcExportCheck.h"

#include "model/TQuarterModel.h"
#include "reports/PortalFixture.h"

namespace {

class ExportCheckTest : public PortalFixture
{
};

TEST_F(ExportCheckTest, PeriodNeedsYearAndQuarter)
{
    const QString missing = "Не хватает данных для отчета. Проверьте правильность ввода года и квартала.";
    EXPECT_EQ(TcExportCheck::CheckPeriod(true, true), QString());
    // Whichever flag is false, and also when both are, the same message is returned.
    EXPECT_EQ(TcExportCheck::CheckPeriod(false, true), missing);
    EXPECT_EQ(TcExportCheck::CheckPeriod(true, false), missing);
    EXPECT_EQ(TcExportCheck::CheckPeriod(false, false), missing);
}

TEST_F(ExportCheckTest, OrganisationWithoutQuarters)
{
    const Node year = Year(Org("org"), 2015);
    EXPECT_FALSE(TcExportCheck::HasQuarters(year.org));
    EXPECT_EQ(TcExportCheck::NoQuartersMessage(), "Вы не создали ни одного расчета.");
    // Adding one quarter is enough to change the answer.
    Quarter(year, 2, 0);
    EXPECT_TRUE(TcExportCheck::HasQuarters(year.org));
}

// Empty: no OKTMO section, or sections without NV sections.
TEST_F(ExportCheckTest, CalculationNeedsAnNvSection)
{
    const Node quarter = Quarter(Year(Org("org"), 2015), 2, 0);
    const QString empty = "В расчете за 2 квартал 2015 года отсутствуют данные.";
    const auto check = [&] { return TcExportCheck::CheckCalculation(*TQuarterModel::Get(quarter.quarter)); };
    EXPECT_EQ(check(), empty);
    Section(quarter, "71701000", "0, 0, 0");
    const Node second = Section(quarter, "71702000", "0, 0, 0");
    // Sections alone still give the empty message.
    EXPECT_EQ(check(), empty);
    Nv(second, 3);
    // One NV section under any of the sections is enough to pass.
    EXPECT_EQ(check(), QString());
}

// ИНН and КПП become part of the report's path: only digits pass.
TEST_F(ExportCheckTest, CodesMustBeDigits)
{
    const QString badInn = "ИНН организации «%1» должен состоять из цифр. Исправьте его в данных по организации.";
    const QString badKpp = "КПП организации «%1» должен состоять из цифр. Исправьте его в данных по организации.";
    const struct
    {
        const char* inn;
        const char* kpp;
        QString expected;
    } cases[] = {
        {"7203000001", "720301001", QString()},
        {"720300000123", "", QString()},
        {"../../x", "720301001", badInn.arg("../../x")},
        {"", "720301001", badInn.arg("")},
        {"7203 000001", "720301001", badInn.arg("7203 000001")},
        {"7203000001", "72/0301001", badKpp.arg("72/0301001")},
        {"7203000001", "..", badKpp.arg("..")},
        {"７２０３", "", badInn.arg("７２０３")},
    };
    // A 12-digit ИНН with an empty КПП passes, while an empty ИНН fails. Spaces, slashes, dots and
    // full-width digits fail as well.
    for (const auto& c : cases)
        EXPECT_EQ(TcExportCheck::CheckCodes(QString::fromUtf8(c.inn), QString::fromUtf8(c.kpp)), c.expected) << c.inn;

    const Node quarter = Quarter(Year(Org("org"), 2015), 2, 0);
    // This changes the ИНН of every organisation. The model overload reads it from the database.
    TcStorage::Exec(QStringLiteral("update [org] set [inn] = \"../x\""));
    EXPECT_EQ(TcExportCheck::CheckCodes(*TQuarterModel::Get(quarter.quarter)), badInn.arg("../x"));
}

}
