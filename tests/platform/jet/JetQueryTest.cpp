/*
 * Checks Jet SQL semantics through a fixture of three small tables built through the same layer
 * before each test. Most tests are tables of statements, each reduced to one value by `Scalar` and
 * compared by `ExpectValue`: a null expectation requires null, a text expectation requires a
 * string, and a number requires a non-string of equal value. Other tests cover ordering and
 * grouping, result typing, data-changing statements and their counts, counter reuse, functions
 * registered through `JetFunctions::AddNumeric`, and error messages.
 */
#include "platform/jet/JetFunctions.h"
#include "platform/jet/JetTestDatabase.h"

#include <cmath>

namespace {

// A small schema created through the layer.
class JetQueryTest : public JetTestDatabase
{
protected:
    void SetUp() override
    {
        JetTestDatabase::SetUp();
        // `[subst]` gets ids 1 to 6 in the order of `rows` below; `[grp]` and `[kind]` have no key
        // columns.
        db->Exec(QStringLiteral("CREATE TABLE [subst] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, "
                                "[name] TEXT(255) NOT NULL, [code] LONG, [amount] DOUBLE DEFAULT 0 NOT NULL, "
                                "[id_grp] LONG, [active] YESNO);"));
        db->Exec(QStringLiteral("CREATE TABLE [grp] ([id_grp] LONG, [title] TEXT(50), [id_kind] LONG);"));
        db->Exec(QStringLiteral("CREATE TABLE [kind] ([id_kind] LONG, [kind] TEXT(50));"));
        // Names mix Cyrillic and Latin in both cases, to test case-free comparison. "Banana" has a
        // null `id_grp`, and three rows are active.
        const char* rows[] = {
            "\"Взвешенные вещества\", 10, 2.5, 1, True",
            "\"азот\", 20, 4, 1, False",
            "\"Бор\", 30, 0, 2, True",
            "\"ёж\", 40, 1.25, 2, False",
            "\"apple\", 4, 7, 3, False",
            "\"Banana\", 5, 8, NULL, True",
        };
        for (const char* row : rows)
            db->Exec(QStringLiteral("insert into [subst] ([name], [code], [amount], [id_grp], [active]) values (")
                     + QString::fromUtf8(row) + QLatin1Char(')'));
        db->Exec(QStringLiteral("insert into [grp] values (1, \"Первая\", 1)"));
        db->Exec(QStringLiteral("insert into [grp] values (2, \"Вторая\", 1)"));
        db->Exec(QStringLiteral("insert into [grp] values (3, \"Третья\", 2)"));
        db->Exec(QStringLiteral("insert into [kind] values (1, \"Газ\")"));
        db->Exec(QStringLiteral("insert into [kind] values (2, \"Пыль\")"));
    }
};

struct Case
{
    const char* sql;
    QVariant expected;
};

// Numbers compare by value (and must be numbers), texts as texts.
void ExpectValue(const QVariant& actual, const QVariant& expected, const char* sql)
{
    // A null expectation is checked first, because a null QVariant has no type to compare.
    if (expected.isNull()) {
        EXPECT_TRUE(actual.isNull()) << sql << " gave " << actual.toString().toStdString();
    } else if (expected.typeId() == QMetaType::QString) {
        EXPECT_EQ(actual.typeId(), QMetaType::QString) << sql;
        EXPECT_EQ(actual.toString().toStdString(), expected.toString().toStdString()) << sql;
    } else {
        // Numbers must not come back as strings, so a text "2.5" cannot pass for 2.5.
        EXPECT_NE(actual.typeId(), QMetaType::QString) << sql;
        EXPECT_EQ(actual.toDouble(), expected.toDouble()) << sql << " gave " << actual.toString().toStdString();
    }
}

} // namespace

TEST_F(JetQueryTest, ScalarExpressionsHaveJetMeaning)
{
    const Case cases[] = {
        // division, integer division, Mod, powers
        {"select 5/2 as v", 2.5},
        {"select [code] / 4 as v from [subst] where [id] = 1", 2.5},
        {"select 7 \\ 2 as v", 3},
        {"select 7 mod 3 as v", 1},
        {"select 2 ^ 10 as v", 1024.0},
        {"select -2 ^ 2 as v", -4.0},
        {"select 1 + 2 * 3 - 4 / 8 as v", 6.5},
        // Round: halves to even on the scaled double; the nudge rounds up
        {"select Round(2.5, 0) as v", 2.0},
        {"select Round(3.5, 0) as v", 4.0},
        {"select Round(2.5) as v", 2.0},
        {"select Round(0.125, 2) as v", 0.12},
        {"select round(0.125 + 0.000001, 2) as v", 0.13},
        {"select Round(-1.005, 2) as v", -1.0},
        {"select Round(Null, 2) as v", QVariant()},
        // CStr / CDbl: 15 significant digits
        {"select CStr(0.1 + 0.2) as v", QStringLiteral("0.3")},
        {"select CDbl(CStr(0.1 + 0.2)) as v", 0.3},
        {"select CDbl(CStr(10 - 4)) - 3 as v", 3.0},
        {"select CStr(10 - 4) as v", QStringLiteral("6")},
        {"select CStr(1 / 3) as v", QStringLiteral("0.333333333333333")},
        {"select CStr(1E20) as v", QStringLiteral("1E+20")},
        {"select CStr(0.00001) as v", QStringLiteral("1E-05")},
        {"select CDbl(\" 12.5 \") as v", 12.5},
        {"select CInt(2.5) as v", 2},
        {"select CInt(3.5) as v", 4},
        {"select CLng(-2.5) as v", -2},
        {"select CLng(\"17\") as v", 17},
        {"select IsNumeric(\"12.5\") as v", -1},
        {"select IsNumeric(\"12,5\") as v", -1},
        {"select IsNumeric(\"abc\") as v", 0},
        {"select IsNumeric(Null) as v", 0},
        {"select VarType(Null) as v", 1},
        {"select VarType(7) as v", 3},
        {"select VarType(1.5) as v", 5},
        {"select VarType(\"1,5\") as v", 8},
        {"select VarType([name]) as v from [subst] where [id] = 1", 8},
        {"select Int(-2.5) as v", -3.0},
        {"select Fix(-2.5) as v", -2.0},
        {"select Abs(-4) as v", 4},
        // text functions
        {"select Mid(\"abcdef\", 2, 3) as v", QStringLiteral("bcd")},
        {"select Mid(\"abcdef\", 3) as v", QStringLiteral("cdef")},
        {"select Left(\"Привет\", 3) as v", QStringLiteral("При")},
        {"select Right(\"Привет\", 2) as v", QStringLiteral("ет")},
        {"select Trim(\"  a b  \") as v", QStringLiteral("a b")},
        {"select LTrim(\"  a \") & \"|\" as v", QStringLiteral("a |")},
        {"select RTrim(\"  a \") & \"|\" as v", QStringLiteral("  a|")},
        {"select Len(\"Привет\") as v", 6},
        {"select InStr(\"abcabc\", \"C\") as v", 3},
        {"select InStr(4, \"abcabc\", \"c\") as v", 6},
        {"select InStr(\"Вещество\", \"щ\") as v", 3},
        {"select InStr(\"abc\", \"z\") as v", 0},
        {"select UCase(\"ёж\") as v", QStringLiteral("ЁЖ")},
        {"select LCase(\"АБВ\") as v", QStringLiteral("абв")},
        // literals and concatenation
        {"select \"a\"\"b\" as v", QStringLiteral("a\"b")},
        {"select 'it''s' as v", QStringLiteral("it's")},
        {"select \"a:b\" as v", QStringLiteral("a:b")},
        {"select Null & \"x\" as v", QStringLiteral("x")},
        {"select \"a\" & 1.5 & \"b\" as v", QStringLiteral("a1.5b")},
        {"select 1 & 2 as v", QStringLiteral("12")},
        {"select 0.1 + 0.2 & \"\" as v", QStringLiteral("0.3")},
        {"select Null & Null as v", QVariant()},
        // booleans are -1 / 0
        {"select True as v", -1},
        {"select False as v", 0},
        {"select 1 = 1 as v", -1},
        {"select 1 = 2 as v", 0},
        {"select not (1 = 2) as v", -1},
        {"select (1 < 2) and (2 < 3) as v", -1},
        {"select iif(1 > 2, \"a\", \"b\") as v", QStringLiteral("b")},
        {"select iif(Null, 1, 2) as v", 2},
        {"select ISNULL(Null) as v", -1},
        {"select ISNULL(1) as v", 0},
        {"select Nz(Null, 5) as v", 5},
        {"select Nz(Null) as v", QStringLiteral("")},
        {"select \"ABC\" = \"abc\" as v", -1},
        {"select \"ёлка\" = \"ЁЛКА\" as v", -1},
        {"select \"Ёж\" like \"ё%\" as v", -1},
        // A list of characters: "[%]", "[_]" and "[[]" match themselves.
        {"select \"50%\" like \"%[%]%\" as v", -1},
        {"select \"505\" like \"%[%]%\" as v", 0},
        {"select \"a_b\" like \"a[_]b\" as v", -1},
        {"select \"axb\" like \"a[_]b\" as v", 0},
        {"select \"[x\" like \"[[]x\" as v", -1},
        {"select \"Б\" like \"[а-в]\" as v", -1},
        {"select \"г\" like \"[!а-в]\" as v", -1},
        {"select \"б\" like \"[!а-в]\" as v", 0},
        // An unclosed "[" is itself.
        {"select \"a[b\" like \"a[b\" as v", -1},
        {"select #12/10/2026# as v", QStringLiteral("2026-12-10")},
    };
    for (const Case& c : cases)
        ExpectValue(Scalar(QString::fromUtf8(c.sql)), c.expected, c.sql);
}

TEST_F(JetQueryTest, StatementsOverTheFixture)
{
    const Case cases[] = {
        {"select count (*) as items from [subst] ", 6},
        {"select count([id_grp]) as v from [subst]", 5},
        {"select sum([amount]) as v from [subst] where [id] = -1", QVariant()},
        {"select sum([amount]) as v from [subst]", 22.75},
        {"select max([code]) as v from [subst]", 40},
        {"select min([name]) as v from [subst]", QStringLiteral("apple")},
        {"select avg([code]) as v from [subst] where [id_grp] = 1", 15.0},
        // Cyrillic and Latin compare without case, with columns and expressions
        {"select count(*) as v from [subst] where [name] = \"взвешенные вещества\"", 1},
        {"select count(*) as v from [subst] where \"АЗОТ\" = [name]", 1},
        {"select count(*) as v from [subst] where Trim([name]) = \"ВЗВЕШЕННЫЕ ВЕЩЕСТВА\"", 1},
        {"select count(*) as v from [subst] where [name] <> \"Взвешенные вещества\"", 5},
        {"select count(*) as v from [subst] where [name] = \"ЁЖ\"", 1},
        {"select count(*) as v from [subst] where [name] > \"Бор\"", 2},
        {"select count(*) as v from [subst] where [name] like \"%ВЕЩ%\"", 1},
        {"select count(*) as v from [subst] where [name] like \"b_r\"", 0},
        {"select count(*) as v from [subst] where [name] like \"б_р\"", 1},
        {"select count(*) as v from [subst] where [name] not like \"%а%\"", 4},
        {"select count(*) as v from [subst] where [name] in (\"APPLE\", \"banana\")", 2},
        {"select count(*) as v from [subst] where UCase([name]) in (\"APPLE\", \"banana\")", 2},
        {"select count(*) as v from [subst] where [code] not in (10, 20)", 4},
        {"select count(*) as v from [subst] where [code] between 5 and 20", 3},
        {"select count(*) as v from [subst] where [id_grp] is null", 1},
        {"select count(*) as v from [subst] where ISNULL([id_grp])", 1},
        {"select count(*) as v from [subst] where [active]", 3},
        {"select count(*) as v from [subst] where not [active]", 3},
        {"select count(*) as v from [subst] where [active] = True", 3},
        {"select count(*) as v from [subst] where [active] = FALSE", 3},
        {"select count(*) as v from [subst] where [code] / 4 = 2.5", 1},
        // select top, aliases, qualified names, joins
        {"select top 1 [name] from [subst] order by [code] desc", QStringLiteral("ёж")},
        {"select top 2 [code] from [subst] order by [code] asc", 4},
        {"select s.[name] from [subst] as s where s.[id] = 2", QStringLiteral("азот")},
        {"select [subst].[name] from [subst] where [subst].[code] = 30", QStringLiteral("Бор")},
        {"select [k].[kind] from ([subst] inner join [grp] on [grp].[id_grp] = [subst].[id_grp]) "
         "inner join [kind] as k on [k].[id_kind] = [grp].[id_kind] where [subst].[code] = 4",
         QStringLiteral("Пыль")},
        {"select count(*) as v from [subst] left join (select [id_grp], [title] from [grp] where [id_kind] = 1) as g "
         "on g.[id_grp] = [subst].[id_grp] where g.[title] is null",
         2},
        {"select (select count(*) from [subst] where [subst].[id_grp] = [grp].[id_grp]) as n from [grp] "
         "where [grp].[id_grp] = 2",
         2},
        {"select count(*) as v from [grp] where Exists(select 1 from [subst] where [subst].[id_grp] = [grp].[id_grp] "
         "and [subst].[code] > 25)",
         1},
        {"select count(*) as v from [grp] where not Exists(select 1 from [subst] where [subst].[id_grp] = [grp].[id_grp])",
         0},
        {"select count(*) as v from (select distinct [id_grp] from [subst] where [id_grp] is not null) as d", 3},
        {"select [id_grp] from [subst] group by [id_grp] having count(*) > 1 order by [id_grp] desc", 2},
        {"select [subst].[name] & \" (\" & [grp].[title] & \")\" as v from [subst], [grp] "
         "where [grp].[id_grp] = [subst].[id_grp] and [subst].[code] = 10",
         QStringLiteral("Взвешенные вещества (Первая)")},
        {"select max([code]) as limit from [subst]", 40},
    };
    for (const Case& c : cases)
        ExpectValue(Scalar(QString::fromUtf8(c.sql)), c.expected, c.sql);
}

TEST_F(JetQueryTest, TextOrdersAndGroupsWithoutCase)
{
    // Latin sorts before Cyrillic, and ё sorts after в.
    EXPECT_EQ(Texts(QStringLiteral("select [name] from [subst] order by [name]")),
              QStringList({"apple", "Banana", "азот", "Бор", "Взвешенные вещества", "ёж"}));
    EXPECT_EQ(Texts(QStringLiteral("select [name] from [subst] order by UCase([name]) desc")).first(),
              QStringLiteral("ёж"));
    db->Exec(QStringLiteral("insert into [subst] ([name]) values (\"АЗОТ\")"));
    db->Exec(QStringLiteral("insert into [subst] ([name]) values (\"Ёж\")"));
    // The new "АЗОТ" and "Ёж" differ only in case from existing names, so DISTINCT and GROUP BY
    // still see six names.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from (select distinct [name] from [subst]) as d")).toInt(), 6);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from (select [name] from [subst] group by [name]) as d")).toInt(),
              6);
    // UNION merges the two identical "азот" rows into one, while UNION ALL keeps both sides. ORDER
    // BY may name the first select's qualified column.
    EXPECT_EQ(Texts(QStringLiteral("select [name] from [subst] where [code] = 20 "
                                   "union select [name] from [subst] where [name] = \"азот\" order by [name]")),
              QStringList({"азот"}));
    EXPECT_EQ(Texts(QStringLiteral("select [subst].[name] from [subst] where [code] = 20 union all "
                                   "select [grp].[title] from [grp] where [id_grp] = 1 order by [subst].[name] desc")),
              QStringList({"Первая", "азот"}));
}

TEST_F(JetQueryTest, ResultValuesAreTypedFromTheDeclaredColumns)
{
    const JetResult result = db->Query(
        QStringLiteral("select [id], [name], [code], [amount], [active], 1 = 1 as flag from [subst] where [id] = 3"));
    EXPECT_EQ(result.columns, QStringList({"id", "name", "code", "amount", "active", "flag"}));
    // Each column's type comes from its declared type, and a computed comparison is typed Long.
    EXPECT_EQ(result.types, QVector<JetType>({JetType::Counter, JetType::Text, JetType::Long, JetType::Double,
                                              JetType::YesNo, JetType::Long}));
    const auto& row = result.rows[0];
    EXPECT_EQ(row[0].typeId(), QMetaType::Int);
    EXPECT_EQ(row[3].typeId(), QMetaType::Double);
    EXPECT_EQ(row[3].toDouble(), 0.0);
    EXPECT_EQ(row[4], QVariant(-1));
    EXPECT_EQ(row[5], QVariant(-1));
    // The column lookup ignores case.
    EXPECT_EQ(result.ColumnIndex(QStringLiteral("NAME")), 1);
}

TEST_F(JetQueryTest, DataChangingStatements)
{
    // `Exec` returns the number of changed rows; doubling group 1 gives 2.5 × 2 + 4 × 2 = 13.
    EXPECT_EQ(db->Exec(QStringLiteral("update [subst] set [subst].[amount] = [amount] * 2 where [id_grp] = 1")), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select sum([amount]) from [subst] where [id_grp] = 1")).toDouble(), 13.0);
    // Groups 1 and 2 both have kind 1, so rows 1 to 4 get code 1 and their group's title; rows 1
    // and 2 get "Первая".
    db->Exec(QStringLiteral("UPDATE [subst] INNER JOIN [grp] ON [grp].[id_grp] = [subst].[id_grp] "
                            "SET [subst].[code] = [grp].[id_kind], [subst].[name] = [grp].[title] "
                            "where [grp].[id_kind] = 1"));
    EXPECT_EQ(Texts(QStringLiteral("select [name] & \":\" & [code] from [subst] where [id] <= 2")),
              QStringList({"Первая:1", "Первая:1"}));
    // Row 3 is in group 2, whose kind 1 is "Газ", so group 2's title becomes "Газ".
    db->Exec(QStringLiteral("update ([grp] inner join [subst] on [subst].[id_grp] = [grp].[id_grp]) inner join "
                            "[kind] on [kind].[id_kind] = [grp].[id_kind] set [grp].[title] = [kind].[kind] "
                            "where [subst].[id] = 3"));
    EXPECT_EQ(Scalar(QStringLiteral("select [title] from [grp] where [id_grp] = 2")).toString(), QStringLiteral("Газ"));
    // Rows 5 and 6 become groups 15 and 16 with kind 3.
    db->Exec(QStringLiteral("insert into [grp] ([id_grp], [title], [id_kind]) select [id] + 10, [name], 3 "
                            "from [subst] where [id] >= 5"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [grp] where [id_kind] = 3")).toInt(), 2);
    EXPECT_EQ(db->Exec(QStringLiteral("delete [grp].* from [grp] where [id_kind] = 3")), 2);
    // "ГАЗ" matches "Газ" without case.
    EXPECT_EQ(db->Exec(QStringLiteral("delete from [grp] where [title] = \"ГАЗ\"")), 1);
    EXPECT_EQ(db->Exec(QStringLiteral("delete * from [kind]")), 2);
}

TEST_F(JetQueryTest, CounterValuesAreNeverReused)
{
    // Deleting the highest id does not free it; the next insert gets 7.
    db->Exec(QStringLiteral("delete from [subst] where [id] = 6"));
    db->Exec(QStringLiteral("insert into [subst] ([name]) values (\"новый\")"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MAX([id]) as lastId FROM [subst]")).toInt(), 7);
    EXPECT_EQ(db->LastInsertId(), 7);
}

namespace {
// A plain C++ function that `AddNumeric` registers under an SQL name.
double Twice(double x)
{
    return 2 * x;
}
}

// A function the program adds reaches the connection already open; a null
// stays null, a text is read as CDbl reads it, and a result that is not a
// finite number is an error rather than a stored value.
TEST_F(JetQueryTest, AddedNumericFunctions)
{
    // The function is unknown until it is registered.
    EXPECT_FALSE(ErrorOf(QStringLiteral("select JetTestTwice(2) as v")).isEmpty());
    JetFunctions::AddNumeric(QStringLiteral("JetTestTwice"), Twice);
    EXPECT_EQ(Scalar(QStringLiteral("select JetTestTwice(2.5) as v")).toDouble(), 5.0);
    // The SQL name matches without case, and the text "1.5" is converted before the call.
    EXPECT_EQ(Scalar(QStringLiteral("select jettesttwice(\"1.5\") as v")).toDouble(), 3.0);
    EXPECT_TRUE(Scalar(QStringLiteral("select JetTestTwice(Null) as v")).isNull());
    // Doubling 1E+308 gives infinity, which is reported as an overflow rather than stored.
    EXPECT_TRUE(ErrorOf(QStringLiteral("select JetTestTwice(1E+308) as v")).contains(QStringLiteral("Overflow")));
    EXPECT_TRUE(ErrorOf(QStringLiteral("select JetTestTwice(\"abc\") as v")).contains(QStringLiteral("Type mismatch")));
    EXPECT_FALSE(ErrorOf(QStringLiteral("select JetTestTwice(1, 2) as v")).isEmpty());
}

TEST_F(JetQueryTest, ErrorsNameTheStatement)
{
    EXPECT_TRUE(ErrorOf(QStringLiteral("select 1 / 0 as v")).contains(QStringLiteral("Division by zero")));
    EXPECT_TRUE(ErrorOf(QStringLiteral("select CDbl(\"abc\") as v")).contains(QStringLiteral("Type mismatch")));
    EXPECT_TRUE(ErrorOf(QStringLiteral("select CInt(40000) as v")).contains(QStringLiteral("Overflow")));
    EXPECT_TRUE(
        ErrorOf(QStringLiteral("select Format([code], \"0.00\") from [subst]")).contains(QStringLiteral("Format")));
    EXPECT_FALSE(ErrorOf(QStringLiteral("select [nothing] from [subst]")).isEmpty());
    EXPECT_FALSE(ErrorOf(QStringLiteral("select [name] from [subst] where")).isEmpty());
    // LIMIT, a second statement after `;`, TRANSFORM/PIVOT and an unterminated string are all
    // refused.
    EXPECT_FALSE(ErrorOf(QStringLiteral("select [name] from [subst] order by [name] limit 3")).isEmpty());
    EXPECT_FALSE(ErrorOf(QStringLiteral("select [name] from [subst]; delete from [subst]")).isEmpty());
    EXPECT_FALSE(ErrorOf(QStringLiteral("TRANSFORM sum([code]) select [name] from [subst] pivot [id]")).isEmpty());
    EXPECT_FALSE(ErrorOf(QStringLiteral("select \"open from [subst]")).isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [subst]")).toInt(), 6);
}
