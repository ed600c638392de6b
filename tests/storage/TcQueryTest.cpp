/*
 * Tests TcQuery over recordsets built in memory by QueryOf. It checks that Next visits every row,
 * how a null converts in each typed getter, and how values convert under a set locale. It also
 * checks how money is formatted under comma and point separators. LocaleScope sets the program's
 * default locale and the system override for one test, and its destructor restores both.
 */
#include "storage/TcQuery.h"

#include "base/TcSystemLocale.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// Builds a single column "v" of Unknown type, so each getter must convert from the stored QVariant
// itself.
std::unique_ptr<TcQuery> QueryOf(const QList<QVector<QVariant>>& rows)
{
    JetResult result;
    result.columns = {QStringLiteral("v")};
    result.types = {JetType::Unknown};
    for (const QVector<QVariant>& row : rows)
        result.rows << row;
    return std::make_unique<TcQuery>(std::make_unique<JetRecordset>(result));
}

// The program's number format and the system locale, set for one test and
// restored afterwards, so that results never depend on the machine.
class LocaleScope
{
public:
    // The current default is saved before it is replaced, so the destructor can put it back even
    // when an ASSERT leaves the test early.
    LocaleScope(const QLocale& program, const QLocale& system) : m_saved(QLocale())
    {
        QLocale::setDefault(program);
        TcSystemLocale::SetOverride(system);
    }
    ~LocaleScope()
    {
        QLocale::setDefault(m_saved);
        TcSystemLocale::ClearOverride();
    }

private:
    QLocale m_saved;
};

const QLocale kRussian(QLocale::Russian, QLocale::Russia);
const QLocale kC = QLocale::c();

} // namespace

TEST(TcQueryTest, NextVisitsEveryRowOnceThenReturnsFalse)
{
    // With zero rows, the first call to Next must already return false.
    for (int count : {0, 1, 2, 3}) {
        QList<QVector<QVariant>> rows;
        for (int i = 1; i <= count; ++i)
            rows << QVector<QVariant>{i};
        auto query = QueryOf(rows);
        QList<int> seen;
        while (query->Next())
            seen << query->GetInteger(QStringLiteral("v"));
        QList<int> expected;
        for (int i = 1; i <= count; ++i)
            expected << i;
        EXPECT_EQ(seen, expected) << count << " rows";
    }
}

TEST(TcQueryTest, NullReadsAsZeroFalseEmptyAndDayZero)
{
    auto query = QueryOf({{QVariant()}});
    ASSERT_TRUE(query->Next());
    const QString v = QStringLiteral("v");
    EXPECT_EQ(query->GetInteger(v), 0);
    EXPECT_EQ(query->GetDouble(v), 0.0);
    EXPECT_EQ(query->GetExtended(v), 0.0L);
    EXPECT_EQ(query->GetString(v), QString());
    EXPECT_FALSE(query->GetBoolean(v));
    // A null date reads as the day zero, 30 December 1899 at midnight.
    EXPECT_EQ(query->GetDateTime(v), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_TRUE(query->GetValue(v).isNull());
}

TEST(TcQueryTest, BooleanIsAnyNonZeroNumber)
{
    // -1 reads as true as well as 1; only 0 reads as false.
    auto query = QueryOf({{-1}, {0}, {1}});
    QList<bool> seen;
    while (query->Next())
        seen << query->GetBoolean(QStringLiteral("v"));
    EXPECT_EQ(seen, (QList<bool>{true, false, true}));
}

TEST(TcQueryTest, TypedGettersConvertValues)
{
    LocaleScope scope(kRussian, kRussian);
    const QDateTime moment(QDate(2026, 12, 10), QTime(23, 5, 41));
    auto query = QueryOf({{2.5}, {QStringLiteral("42")}, {moment}});
    const QString v = QStringLiteral("v");
    ASSERT_TRUE(query->Next());
    // The Russian locale writes the decimal comma.
    EXPECT_EQ(query->GetString(v), QStringLiteral("2,5"));
    EXPECT_EQ(query->GetInteger(v), 2); // to nearest, halves to even
    EXPECT_EQ(query->GetExtended(v), 2.5L);
    ASSERT_TRUE(query->Next());
    EXPECT_EQ(query->GetInteger(v), 42);
    EXPECT_EQ(query->GetDouble(v), 42.0);
    ASSERT_TRUE(query->Next());
    EXPECT_EQ(query->GetDateTime(v), moment);
    // Under the Russian locale, the date is written as day.month.year with the time in seconds.
    EXPECT_EQ(query->GetString(v), QStringLiteral("10.12.2026 23:05:41"));
}

TEST(TcQueryTest, MoneyUnderCommaSeparator)
{
    LocaleScope scope(kRussian, kRussian);
    // 2.675 gives "2,67" because the nearest double lies just below 2.675; ±0.005 rounds away from
    // zero to ±0,01; 1234567,89 shows that no group separator is inserted.
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {12.5, "12,50"},
        {3.14159, "3,14"},
        {2.6789, "2,68"},
        {-2.6789, "-2,68"},
        {7, "7,00"},
        {0.1, "0,10"},
        {2.675, "2,67"},
        {0.005, "0,01"},
        {-0.005, "-0,01"},
        {0, "0,00"},
        {1234567.891, "1234567,89"},
    };
    for (const auto& c : cases) {
        auto query = QueryOf({{c.value}});
        ASSERT_TRUE(query->Next());
        EXPECT_EQ(query->GetMoney(QStringLiteral("v")), QString::fromUtf8(c.text)) << c.value;
    }
}

TEST(TcQueryTest, MoneyUnderPointSeparatorPadsOnlyWholeAmounts)
{
    // The one-decimal padding looks for a comma only, so under a point
    // separator 12.5 stays as it is; a whole amount still gets ".00".
    LocaleScope scope(kC, kC);
    EXPECT_EQ(TcQuery::FormatMoney(7), QStringLiteral("7.00"));
    EXPECT_EQ(TcQuery::FormatMoney(12.5), QStringLiteral("12.5"));
    // More than two decimals are still rounded to two under the point separator.
    EXPECT_EQ(TcQuery::FormatMoney(3.14159), QStringLiteral("3.14"));
}

TEST(TcQueryTest, MoneyNullIsZero)
{
    LocaleScope scope(kRussian, kRussian);
    auto query = QueryOf({{QVariant()}});
    ASSERT_TRUE(query->Next());
    // A null amount is formatted as zero with two decimals, using the locale's comma.
    EXPECT_EQ(query->GetMoney(QStringLiteral("v")), QStringLiteral("0,00"));
}
