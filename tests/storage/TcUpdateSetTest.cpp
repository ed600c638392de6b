/*
 * Tests the SQL literal helpers and the update-set builder. Every literal form and every kind of
 * item is compared as text under a Russian program and system locale, so a comma separator or a
 * dd.MM.yyyy order leaking from the user's settings would show. One database test runs the built
 * SET clause through an UPDATE and reads the row back through the facade, so the stored values
 * must match what was added.
 */
#include "storage/TcUpdateSet.h"

#include "base/TcSqlLiteral.h"
#include "storage/TcDbHelper.h"
#include "storage/TcStorage.h"
#include "support/LocaleScope.h"
#include "support/QtPrinters.h"
#include "support/StorageFixture.h"

#include <gtest/gtest.h>

// The literal forms must not depend on the user's settings: every case runs
// under a Russian program format and system locale (comma, dd.MM.yyyy).
TEST(TcSqlLiteralTest, LiteralFormsUnderARussianLocale)
{
    // The scope restores both locales when the test ends.
    LocaleScope scope(LocaleScope::Russian());
    struct Case
    {
        QString literal;
        const char* expected;
    };
    // Large integers print in full, and tiny floats take exponent form. Floats keep at most 15
    // significant digits, so 2/3 prints as 0.666666666666667. Text is wrapped in quotes with inner
    // quotes doubled, booleans are -1 and 0, and dates are quoted as dd.MM.yyyy.
    const Case cases[] = {
        {TcSqlLiteral::Integer(-42), "-42"},
        {TcSqlLiteral::Integer(3000000000LL), "3000000000"},
        {TcSqlLiteral::Float(0.75), "0.75"},
        {TcSqlLiteral::Float(1234567.5), "1234567.5"},
        {TcSqlLiteral::Float(-0.000012), "-1.2E-5"},
        {TcSqlLiteral::Float(2.0 / 3.0), "0.666666666666667"},
        {TcSqlLiteral::Text(QStringLiteral("ООО \"Ромашка\"")), "\"ООО \"\"Ромашка\"\"\""},
        {TcSqlLiteral::Text(QString()), "\"\""},
        {TcSqlLiteral::Escape(QStringLiteral("a\"b")), "a\"\"b"},
        {TcSqlLiteral::Boolean(true), "-1"},
        {TcSqlLiteral::Boolean(false), "0"},
        {TcSqlLiteral::Date(QDate(2015, 4, 1)), "\"01.04.2015\""},
        {TcSqlLiteral::Null(), "NULL"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.literal, QString::fromUtf8(c.expected));
}

TEST(TcUpdateSetTest, ItemsInTheOrderAdded)
{
    LocaleScope scope(LocaleScope::Russian());
    TcUpdateSet set;
    // An empty set yields an empty string.
    EXPECT_EQ(set.GetSetString(), QString());
    set.Add(QStringLiteral("a"), -7);
    EXPECT_EQ(set.GetSetString(), QStringLiteral("[a] = -7")); // one item, no comma
    set.Add(QStringLiteral("b"), 0.75);
    set.Add(QStringLiteral("c"), true);
    set.Add(QStringLiteral("d"), false);
    set.Add(QStringLiteral("e"), QStringLiteral("x\"y"));
    set.Add(QStringLiteral("f"), "plain");
    set.Add(QStringLiteral("g"), QDate(2015, 4, 1));
    // Booleans come out as True and False here, unlike TcSqlLiteral::Boolean's -1 and 0. Items are
    // joined with ", " in the order they were added.
    EXPECT_EQ(set.GetSetString(), QStringLiteral("[a] = -7, [b] = 0.75, [c] = True, [d] = False, [e] = \"x\"\"y\", "
                                                 "[f] = \"plain\", [g] = \"01.04.2015\""));
    EXPECT_EQ(set.Count(), 7);
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The value 0.125, exact in binary,
// gives 0.13 at two places, and 0.0004 at three places prints as a bare 0.
TEST(TcUpdateSetTest, RoundedRealsHalvesAwayFromZero)
{
    LocaleScope scope(LocaleScope::Russian());
    struct Case
    {
        double value;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {2.6789, 2, "[v] = 2.68"},
        {-2.6789, 2, "[v] = -2.68"},
        {3.14159, 2, "[v] = 3.14"},
        {2.5, 0, "[v] = 3"},
        {-2.5, 0, "[v] = -3"},
        {0.125, 2, "[v] = 0.13"}, // exact half in binary
        {1234567.891, 1, "[v] = 1234567.9"},
        {0.0004, 3, "[v] = 0"},
    };
    for (const Case& c : cases) {
        TcUpdateSet set;
        // This overload takes the number of decimals before the value.
        set.Add(QStringLiteral("v"), c.decimals, c.value);
        EXPECT_EQ(set.GetSetString(), QString::fromLatin1(c.expected)) << c.value;
    }
}

// Blank or empty integer text becomes NULL, and " 12 " is trimmed to 12. The empty date mask
// becomes NULL, while a filled date is quoted.
TEST(TcUpdateSetTest, NullableItems)
{
    TcUpdateSet set;
    set.AddNullableInt(QStringLiteral("a"), QStringLiteral("   "));
    set.AddNullableInt(QStringLiteral("b"), QStringLiteral(" 12 "));
    set.AddNullableInt(QStringLiteral("c"), QString());
    set.AddNullableDate(QStringLiteral("d"), TcUpdateSet::EmptyDateMask);
    set.AddNullableDate(QStringLiteral("e"), QStringLiteral("01.04.2015"));
    EXPECT_EQ(TcUpdateSet::EmptyDateMask, QStringLiteral("  .  .    "));
    EXPECT_EQ(set.GetSetString(), QStringLiteral("[a] = NULL, [b] = 12, [c] = NULL, [d] = NULL, [e] = \"01.04.2015\""));
}

// Each quote is doubled, and no enclosing quotes are added.
TEST(TcUpdateSetTest, SqlEscDoublesEachQuote)
{
    EXPECT_EQ(TcUpdateSet::SqlEsc(QStringLiteral("ООО \"Ромашка\"")), QStringLiteral("ООО \"\"Ромашка\"\""));
    EXPECT_EQ(TcUpdateSet::SqlEsc(QStringLiteral("\"\"")), QStringLiteral("\"\"\"\""));
    EXPECT_EQ(TcUpdateSet::SqlEsc(QStringLiteral("нет")), QStringLiteral("нет"));
}

// Unlike the storage test fixture, this one creates no [items]; the test makes its own table.
class TcUpdateSetDbTest : public StorageFixture
{
};

// What the builder writes is what the database stores, under the locale whose
// separator would break a naive statement.
TEST_F(TcUpdateSetDbTest, UpdateReachesTheDatabaseUnchanged)
{
    LocaleScope scope(LocaleScope::Russian());
    TcDbHelper::Exec(
        QStringLiteral("CREATE TABLE [t] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [amount] DOUBLE, "
                       "[name] TEXT(50), [flag] YESNO, [day] DATETIME, [n] LONG, [other] DATETIME)"));
    // Column n starts at 5, so the NULL written by the blank item can be told apart from an
    // untouched value.
    TcDbHelper::Exec(QStringLiteral("insert into [t] ([n]) values (5)"));

    TcUpdateSet set;
    set.Add(QStringLiteral("amount"), 2, 2.6789);
    set.Add(QStringLiteral("name"), QStringLiteral("ООО \"Ромашка\""));
    set.Add(QStringLiteral("flag"), true);
    set.Add(QStringLiteral("day"), QDate(2015, 4, 1));
    set.AddNullableInt(QStringLiteral("n"), QStringLiteral("  "));
    set.AddNullableDate(QStringLiteral("other"), QStringLiteral("31.12.2016"));
    TcDbHelper::Exec(QStringLiteral("update [t] set ") + set.GetSetString() + QStringLiteral(" where [id] = 1"));

    // The facade is initialised only here, because this fixture does not do it and the reads go
    // through the facade.
    TcStorage::Init();
    const auto query = TcStorage::Query(QStringLiteral("select * from [t]"));
    EXPECT_DOUBLE_EQ(query->GetDouble(QStringLiteral("amount")), 2.68);
    EXPECT_EQ(query->GetString(QStringLiteral("name")), QStringLiteral("ООО \"Ромашка\""));
    EXPECT_TRUE(query->GetBoolean(QStringLiteral("flag")));
    // A true YESNO value is stored as -1.
    EXPECT_EQ(query->GetInteger(QStringLiteral("flag")), -1);
    EXPECT_EQ(query->GetDateTime(QStringLiteral("day")).date(), QDate(2015, 4, 1));
    EXPECT_TRUE(query->GetValue(QStringLiteral("n")).isNull());
    EXPECT_EQ(query->GetDateTime(QStringLiteral("other")).date(), QDate(2016, 12, 31));
}
