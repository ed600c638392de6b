/*
 * Exercises the Jet-style schema layer over JetTestDatabase's `db` handle. It creates, alters and
 * drops tables with Jet SQL, then reads the results back through `Columns`, `Tables`, `Query` and
 * the fixture's `Column`, `Scalar`, `Texts` and `ErrorOf` helpers. The tests cover how declared
 * types, defaults, NOT NULL and key flags are kept, and how YESNO, MONEY and DATETIME values are
 * normalised. They also check that ALTER COLUMN rebuilds a table while keeping its rows, column
 * order and counter sequence, and that a refused change leaves the table untouched.
 */
#include "platform/jet/JetTestDatabase.h"

#include <QDateTime>

namespace {

class JetDdlTest : public JetTestDatabase
{
protected:
    // Scans the `Columns` list for an exact, case-sensitive name match; when none is found, it
    // records a non-fatal gtest failure and returns a default-constructed `JetColumn`, so the
    // calling test keeps running and its later expectations fail on that empty column.
    JetColumn ColumnOf(const QString& table, const QString& name)
    {
        for (const JetColumn& column : db->Columns(table)) {
            if (column.name == name)
                return column;
        }
        ADD_FAILURE() << "no column " << name.toStdString();
        return JetColumn();
    }
    // Collects the column names in the order `Columns` reports them, which the tests use to check
    // that ADD, ALTER and DROP keep or extend the declared order.
    QStringList ColumnNames(const QString& table)
    {
        QStringList names;
        for (const JetColumn& column : db->Columns(table))
            names.append(column.name);
        return names;
    }
};

} // namespace

TEST_F(JetDdlTest, CreateTableKeepsJetTypesDefaultsAndKeys)
{
    // Every declared type appears once. `[d]` uses lower-case keywords, `[note]` is TEXT with no
    // size, and `[s]` has a default written with a doubled quote inside a double-quoted literal.
    db->Exec(QStringLiteral("CREATE TABLE [custom_fkko] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, "
                            "[fkko] TEXT(32), [name] TEXT(255) NOT NULL, [class_danger] SHORT, [note] TEXT, "
                            "[b] BYTE, [f] FLOAT, [d] double default 1.0 not null, [m] MONEY, [y] YESNO DEFAULT True, "
                            "[dt] DATETIME, [n] LONG DEFAULT -1 NOT NULL, [s] TEXT(10) DEFAULT \"x\"\"y\");"));
    // The name lookup ignores case, yet "custom" is rejected, so a prefix of a table name does not
    // count as a match.
    EXPECT_TRUE(db->TableExists(QStringLiteral("CUSTOM_FKKO")));
    EXPECT_FALSE(db->TableExists(QStringLiteral("custom")));
    EXPECT_EQ(db->Tables(), QStringList({"custom_fkko"}));
    const QVector<JetColumn> columns = db->Columns(QStringLiteral("custom_fkko"));
    // Thirteen declared columns, in declaration order; `types` below is indexed in step with them.
    ASSERT_EQ(columns.size(), 13);
    // A TEXT with no size is reported as Memo, while TEXT(n) stays Text.
    const JetType types[] = {JetType::Counter,  JetType::Text,  JetType::Text,   JetType::Short, JetType::Memo,
                             JetType::Byte,     JetType::Float, JetType::Double, JetType::Money, JetType::YesNo,
                             JetType::DateTime, JetType::Long,  JetType::Text};
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(columns[i].type, types[i]) << columns[i].name.toStdString();
    EXPECT_TRUE(columns[0].primaryKey);
    EXPECT_EQ(columns[1].size, 32);
    EXPECT_TRUE(columns[2].notNull);
    EXPECT_FALSE(columns[3].notNull);
    EXPECT_EQ(columns[7].defaultValue.toDouble(), 1.0);
    // The YESNO default `True` is stored as the Jet boolean -1, the same value as the LONG default
    // -1 checked on the next line.
    EXPECT_EQ(columns[9].defaultValue, QVariant(-1));
    EXPECT_EQ(columns[11].defaultValue, QVariant(-1));
    // The doubled quote in `"x""y"` collapses to one quote, giving the three-character default
    // x"y.
    EXPECT_EQ(columns[12].defaultValue, QVariant(QStringLiteral("x\"y")));
    // A column declared with no DEFAULT reports a null default value.
    EXPECT_TRUE(columns[10].defaultValue.isNull());
}

TEST_F(JetDdlTest, YesNoIsMinusOneOrZeroAndNeverNull)
{
    db->Exec(QStringLiteral("CREATE TABLE [org] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [name] TEXT(50), "
                            "[small_business] YESNO);"));
    db->Exec(QStringLiteral("insert into [org] ([name]) values (\"a\")"));
    db->Exec(QStringLiteral("insert into [org] ([name], [small_business]) values (\"b\", NULL)"));
    db->Exec(QStringLiteral("insert into [org] ([name], [small_business]) values (\"c\", 5)"));
    db->Exec(QStringLiteral("insert into [org] ([name], [small_business]) values (\"d\", True)"));
    // The row with no value and the row given NULL both read 0, and the nonzero 5 and `True` both
    // read -1, so YESNO never holds null or any value other than -1 and 0.
    EXPECT_EQ(Column(QStringLiteral("select [small_business] from [org] order by [id]")), QVariantList({0, 0, -1, -1}));
    db->Exec(QStringLiteral("update [org] set [small_business] = 1 where [name] = \"a\""));
    db->Exec(QStringLiteral("update [org] set [small_business] = Null where [name] = \"c\""));
    // Updating to 1 gives -1 and updating to Null gives 0, so the same rules apply on UPDATE as on
    // INSERT.
    EXPECT_EQ(Column(QStringLiteral("select [small_business] from [org] order by [id]")), QVariantList({-1, 0, 0, -1}));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [org] where [small_business] = True")).toInt(), 2);
}

TEST_F(JetDdlTest, MoneyKeepsFourDecimals)
{
    db->Exec(QStringLiteral("CREATE TABLE [pay] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [total] MONEY);"));
    db->Exec(QStringLiteral("insert into [pay] ([total]) values (1.23456)"));
    db->Exec(QStringLiteral("insert into [pay] ([total]) values (7)"));
    db->Exec(QStringLiteral("insert into [pay] ([total]) values (0.1 + 0.2)"));
    // MONEY keeps four decimals: 1.23456 becomes 1.2346, and 0.1 + 0.2 becomes exactly 0.3.
    EXPECT_EQ(Column(QStringLiteral("select [total] from [pay] order by [id]")), QVariantList({1.2346, 7.0, 0.3}));
    db->Exec(QStringLiteral("update [pay] set [total] = [total] / 3"));
    // The division result is rounded to four decimals again: 1.2346 / 3 = 0.41153… gives 0.4115, 7
    // / 3 gives 2.3333, and 0.3 / 3 gives 0.1.
    EXPECT_EQ(Column(QStringLiteral("select [total] from [pay] order by [id]")), QVariantList({0.4115, 2.3333, 0.1}));
    const JetResult result = db->Query(QStringLiteral("select [total] from [pay] where [id] = 2"));
    EXPECT_EQ(result.types[0], JetType::Money);
    // The result column keeps the MONEY type tag, while the value itself is delivered as a double.
    EXPECT_EQ(result.rows[0][0].typeId(), QMetaType::Double);
}

TEST_F(JetDdlTest, DateTextBecomesADate)
{
    db->Exec(QStringLiteral("CREATE TABLE [certificate] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, "
                            "[date_begin] DATETIME, [date_end] DATE);"));
    // Dotted text is read day first, so "10.12.2026" is 10 December and "01.04.2015" is 1 April.
    db->Exec(
        QStringLiteral("insert into [certificate] ([date_begin], [date_end]) values (\"10.12.2026\", \"01.04.2015\")"));
    db->Exec(QStringLiteral("insert into [certificate] ([date_begin], [date_end]) values (\"2025-01-31\", "
                            "\"2026-02-03 10:20:30\")"));
    // A `#…#` literal is read month first, so #3/1/2024# is 1 March 2024; NULL stays null in a
    // DATE column.
    db->Exec(QStringLiteral("insert into [certificate] ([date_begin], [date_end]) values (#3/1/2024#, NULL)"));
    const JetResult result = db->Query(
        QStringLiteral("select [date_begin], [date_end] from [certificate] order by [id]"));
    EXPECT_EQ(result.types[0], JetType::DateTime);
    // DATE and DATETIME columns both come back as QDateTime, with midnight when no time was given.
    EXPECT_EQ(result.rows[0][0], QVariant(QDateTime(QDate(2026, 12, 10), QTime(0, 0))));
    EXPECT_EQ(result.rows[0][1], QVariant(QDateTime(QDate(2015, 4, 1), QTime(0, 0))));
    EXPECT_EQ(result.rows[1][0], QVariant(QDateTime(QDate(2025, 1, 31), QTime(0, 0))));
    EXPECT_EQ(result.rows[1][1], QVariant(QDateTime(QDate(2026, 2, 3), QTime(10, 20, 30))));
    EXPECT_EQ(result.rows[2][0], QVariant(QDateTime(QDate(2024, 3, 1), QTime(0, 0))));
    EXPECT_TRUE(result.rows[2][1].isNull());
    // Stored as ISO text, so dates order and compare as dates.
    EXPECT_EQ(Column(QStringLiteral("select [id] from [certificate] order by [date_begin]")), QVariantList({3, 2, 1}));
    // Only the 2025 and 2026 rows fall on or after #1/1/2025#.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [certificate] where [date_begin] >= #1/1/2025#")).toInt(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select Year([date_begin]) from [certificate] where [id] = 1")).toInt(), 2026);
    db->Exec(QStringLiteral("update [certificate] set [date_end] = \"31.12.2026\" where [id] = 3"));
    EXPECT_EQ(Scalar(QStringLiteral("select [date_end] from [certificate] where [id] = 3")),
              QVariant(QDateTime(QDate(2026, 12, 31), QTime(0, 0))));
    // Text that is not a date is refused by UPDATE with an error, rather than being stored.
    EXPECT_FALSE(ErrorOf(QStringLiteral("update [certificate] set [date_end] = \"не дата\" where [id] = 3")).isEmpty());
}

TEST_F(JetDdlTest, AddColumnOfEveryKind)
{
    db->Exec(QStringLiteral("CREATE TABLE [org] ([name] TEXT(50));"));
    db->Exec(QStringLiteral("insert into [org] ([name]) values (\"a\")"));
    db->Exec(QStringLiteral("insert into [org] ([name]) values (\"b\")"));
    // Adding a YESNO column to a table that already has rows fills those rows with 0, as checked
    // below.
    db->Exec(QStringLiteral("ALTER TABLE [org] ADD COLUMN [small_business] YESNO"));
    // The DEFAULT fills the existing rows, which is what lets NOT NULL be accepted here.
    db->Exec(QStringLiteral("ALTER TABLE [org] ADD COLUMN [id_custom_fkko] LONG DEFAULT -1 NOT NULL"));
    // The COLUMN keyword after ADD is optional.
    db->Exec(QStringLiteral("ALTER TABLE [org] ADD [s_dop] DOUBLE DEFAULT 0.75 NOT NULL"));
    db->Exec(QStringLiteral("ALTER TABLE [org] ADD COLUMN [uuid] TEXT(32)"));
    db->Exec(QStringLiteral("ALTER TABLE [org] ADD COLUMN [kbk1] MONEY"));
    // YESNO NOT NULL needs no default, because existing rows already get 0.
    db->Exec(QStringLiteral("ALTER TABLE [org] ADD COLUMN [is_custom] YESNO NOT NULL"));
    // A NOT NULL LONG with no default is refused, since the two existing rows would have no value.
    EXPECT_FALSE(ErrorOf(QStringLiteral("ALTER TABLE [org] ADD COLUMN [must] LONG NOT NULL")).isEmpty());
    EXPECT_EQ(Column(QStringLiteral("select [small_business] from [org]")), QVariantList({0, 0}));
    EXPECT_EQ(Column(QStringLiteral("select [id_custom_fkko] from [org]")), QVariantList({-1, -1}));
    db->Exec(QStringLiteral("update [org] set [kbk1] = 1.000049, [uuid] = \"ABC\""));
    // 1.000049 rounds to 1.0000 at MONEY's four decimals.
    EXPECT_EQ(Column(QStringLiteral("select [kbk1] from [org]")), QVariantList({1.0, 1.0}));
    // Text comparison ignores case, so "ABC" matches "abc" in both rows.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [org] where [uuid] = \"abc\"")).toInt(), 2);
    EXPECT_EQ(ColumnNames(QStringLiteral("org")),
              QStringList({"name", "small_business", "id_custom_fkko", "s_dop", "uuid", "kbk1", "is_custom"}));
    EXPECT_EQ(Column(QStringLiteral("select [is_custom] from [org]")), QVariantList({0, 0}));
    // Adding a column whose name already exists is refused.
    EXPECT_FALSE(ErrorOf(QStringLiteral("ALTER TABLE [org] ADD COLUMN [name] LONG")).isEmpty());
}

TEST_F(JetDdlTest, CounterKeyAddedToATableWithRowsNumbersThem)
{
    db->Exec(QStringLiteral("CREATE TABLE [water] ([name] TEXT(255), [fact_dump] DOUBLE);"));
    for (const char* name : {"first", "second", "third"})
        db->Exec(
            QStringLiteral("insert into [water] ([name], [fact_dump]) values (\"%1\", 1.5)").arg(QLatin1String(name)));
    // Adding a COUNTER key to a table with rows numbers those rows 1, 2, 3 in the order they were
    // inserted.
    db->Exec(QStringLiteral("ALTER TABLE [water] ADD COLUMN [id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY"));
    // `&` concatenates text and number, so each row reads name=id.
    EXPECT_EQ(Texts(QStringLiteral("select [name] & \"=\" & [id] from [water] order by [id]")),
              QStringList({"first=1", "second=2", "third=3"}));
    EXPECT_EQ(ColumnOf(QStringLiteral("water"), QStringLiteral("id")).type, JetType::Counter);
    EXPECT_EQ(ColumnNames(QStringLiteral("water")), QStringList({"name", "fact_dump", "id"}));
    db->Exec(QStringLiteral("insert into [water] ([name]) values (\"fourth\")"));
    // The next insert continues the sequence at 4. The lookup "FOURTH" matches "fourth" because
    // names compare without case.
    EXPECT_EQ(Scalar(QStringLiteral("select [id] from [water] where [name] = \"FOURTH\"")).toInt(), 4);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [water] where [name] = \"Third\"")).toInt(), 1);
}

TEST_F(JetDdlTest, AlterColumnRebuildsTheTableKeepingDataAndOrder)
{
    db->Exec(QStringLiteral(
        "CREATE TABLE [transport] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, "
        "[fuel_kind] TEXT(50), [total] DOUBLE, [ust] DOUBLE, [okato] TEXT(11) NOT NULL, [flag] YESNO);"));
    db->Exec(QStringLiteral(
        "insert into [transport] ([fuel_kind], [total], [ust], [okato]) values (\"Бензин\", 1.23456, NULL, \"1\")"));
    db->Exec(
        QStringLiteral("insert into [transport] ([fuel_kind], [total], [ust], [okato]) values (\"газ\", 2, 5, \"2\")"));
    db->Exec(
        QStringLiteral("insert into [transport] ([fuel_kind], [total], [ust], [okato]) values (\"x\", 3, 6, \"3\")"));
    db->Exec(QStringLiteral("delete from [transport] where [fuel_kind] = \"x\""));

    // Converting DOUBLE to MONEY rounds the stored values: 1.23456 becomes 1.2346.
    db->Exec(QStringLiteral("ALTER TABLE [transport] ALTER [total] money NOT NULL"));
    EXPECT_EQ(ColumnOf(QStringLiteral("transport"), QStringLiteral("total")).type, JetType::Money);
    EXPECT_TRUE(ColumnOf(QStringLiteral("transport"), QStringLiteral("total")).notNull);
    EXPECT_EQ(Column(QStringLiteral("select [total] from [transport] order by [id]")), QVariantList({1.2346, 2.0}));

    // NOT NULL over nulls is refused, and the table stays as it was.
    const QString refused = QStringLiteral("ALTER TABLE [transport] ALTER COLUMN [ust] double default 0.0 not null");
    // `ust` still holds a null from the first insert, so the error names the column.
    EXPECT_TRUE(ErrorOf(refused).contains(QStringLiteral("ust")));
    EXPECT_FALSE(ColumnOf(QStringLiteral("transport"), QStringLiteral("ust")).notNull);
    db->Exec(QStringLiteral("update [transport] set [ust] = 0 where ISNULL([ust])"));
    // The same statement succeeds once the nulls have been replaced.
    db->Exec(refused);
    const JetColumn ust = ColumnOf(QStringLiteral("transport"), QStringLiteral("ust"));
    EXPECT_TRUE(ust.notNull);
    EXPECT_EQ(ust.defaultValue.toDouble(), 0.0);

    // Widening `okato` and dropping NOT NULL lets the next insert leave `okato` out.
    db->Exec(QStringLiteral("ALTER TABLE [transport] ALTER [okato] TEXT(12) NULL"));
    const JetColumn okato = ColumnOf(QStringLiteral("transport"), QStringLiteral("okato"));
    EXPECT_EQ(okato.size, 12);
    EXPECT_FALSE(okato.notNull);
    db->Exec(QStringLiteral("insert into [transport] ([fuel_kind], [total]) values (\"дизель\", 0.5)"));

    EXPECT_EQ(ColumnNames(QStringLiteral("transport")),
              QStringList({"id", "fuel_kind", "total", "ust", "okato", "flag"}));
    // The new row gets id 4, not 3, so the counter survives the table rebuilds without reusing the
    // deleted value.
    EXPECT_EQ(Column(QStringLiteral("select [id] from [transport] order by [id]")), QVariantList({1, 2, 4}));
    EXPECT_EQ(Column(QStringLiteral("select [flag] from [transport] order by [id]")), QVariantList({0, 0, 0}));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [transport] where [fuel_kind] = \"БЕНЗИН\"")).toInt(), 1);
    db->Exec(QStringLiteral("update [transport] set [total] = 1.000051 where [id] = 4"));
    // `total` is MONEY now, so 1.000051 is stored as 1.0001.
    EXPECT_EQ(Scalar(QStringLiteral("select [total] from [transport] where [id] = 4")).toDouble(), 1.0001);
}

TEST_F(JetDdlTest, AlterColumnConvertsValues)
{
    db->Exec(QStringLiteral(
        "CREATE TABLE [prom] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [cf] TEXT(20), [rbK] LONG);"));
    db->Exec(QStringLiteral("insert into [prom] ([cf], [rbK]) values (\"1.5\", 3)"));
    // The text "1.5" becomes the double 1.5, and the conversion goes the other way on the next
    // line: LONG 3 becomes the text "3".
    db->Exec(QStringLiteral("ALTER TABLE [prom] ALTER COLUMN [cf] DOUBLE DEFAULT 1.0 NOT NULL"));
    db->Exec(QStringLiteral("ALTER TABLE [prom] ALTER COLUMN [rbK] TEXT(10)"));
    const JetResult result = db->Query(QStringLiteral("select [cf], [rbK] from [prom]"));
    EXPECT_EQ(result.rows[0][0], QVariant(1.5));
    EXPECT_EQ(result.rows[0][1], QVariant(QStringLiteral("3")));
}

// A text column made numeric holds numbers afterwards, read in the user's
// locale (Russian here: the comma) or with the point.
TEST_F(JetDdlTest, AlterTextToNumberConvertsEveryValue)
{
    struct Case
    {
        const char* type;
        const char* text; // nullptr: a null
        QVariant expected;
    };
    // Each case starts from a fresh one-row table. It covers a comma or point decimal, padding
    // spaces, an exponent, null and empty text (both read as null), half-to-even rounding for LONG
    // ("2,5" gives 2, "3,5" gives 4) and four-decimal MONEY ("1,234567" gives 1.2346).
    const Case cases[] = {
        {"DOUBLE", "0,75", 0.75},
        {"DOUBLE", "0.75", 0.75},
        {"DOUBLE", " 2 ", 2.0},
        {"DOUBLE", "-1,5E2", -150.0},
        {"DOUBLE", nullptr, QVariant()},
        {"DOUBLE", "", QVariant()},
        {"LONG", "2,5", 2},
        {"LONG", "3,5", 4},
        {"MONEY", "1,234567", 1.2346},
        {"FLOAT", "7", 7.0},
    };
    for (const Case& c : cases) {
        db->Exec(QStringLiteral("CREATE TABLE [prom] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [cf] TEXT(20))"));
        // A null `text` inserts a bare NULL; any other text is wrapped in double quotes as a
        // string literal.
        db->Exec(QStringLiteral("insert into [prom] ([cf]) values (%1)")
                     .arg(c.text ? QLatin1Char('"') + QString::fromUtf8(c.text) + QLatin1Char('"')
                                 : QStringLiteral("NULL")));
        db->Exec(QStringLiteral("ALTER TABLE [prom] ALTER COLUMN [cf] %1").arg(QLatin1String(c.type)));
        EXPECT_EQ(Scalar(QStringLiteral("select [cf] from [prom]")), c.expected)
            << c.type << " " << (c.text ? c.text : "NULL");
        if (c.expected.isValid()) {
            // Doubling the value in SQL checks that it is stored as a number, not as text that
            // only compares equal.
            EXPECT_EQ(Scalar(QStringLiteral("select [cf] * 2 from [prom]")).toDouble(), c.expected.toDouble() * 2);
        }
        // Dropping the table lets the next case recreate `[prom]` under the same name.
        db->Exec(QStringLiteral("DROP TABLE [prom]"));
    }
}

TEST_F(JetDdlTest, AlterTextToNumberRefusesTextThatIsNoNumberNamingTheRow)
{
    db->Exec(QStringLiteral("CREATE TABLE [prom] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [cf] TEXT(20))"));
    db->Exec(QStringLiteral("insert into [prom] ([cf]) values (\"1,5\")"));
    db->Exec(QStringLiteral("insert into [prom] ([cf]) values (\"полтора\")"));
    // The second row's text is not a number, so the whole conversion is refused.
    const QString error = ErrorOf(QStringLiteral("ALTER TABLE [prom] ALTER COLUMN [cf] DOUBLE"));
    EXPECT_TRUE(error.contains(QStringLiteral("полтора"))) << error.toStdString();
    // The error quotes the offending text and names its row, counted from 1.
    EXPECT_TRUE(error.contains(QStringLiteral("строке 2"))) << error.toStdString();
    // After the refusal the column is still TEXT, and row 1 keeps its original "1,5".
    EXPECT_TRUE(ColumnOf(QStringLiteral("prom"), QStringLiteral("cf")).type == JetType::Text);
    EXPECT_EQ(Scalar(QStringLiteral("select [cf] from [prom] where [id] = 1")), QVariant(QStringLiteral("1,5")));
}

TEST_F(JetDdlTest, AlterToNotNullCountsBlankTextAsNull)
{
    db->Exec(QStringLiteral("CREATE TABLE [prom] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [cf] TEXT(20))"));
    // A single space is blank text.
    db->Exec(QStringLiteral("insert into [prom] ([cf]) values (\" \")"));
    const QString notNull = QStringLiteral("ALTER TABLE [prom] ALTER COLUMN [cf] DOUBLE DEFAULT 1.0 NOT NULL");
    // A blank text counts as null, so NOT NULL is refused even though the row holds a non-empty
    // string.
    EXPECT_TRUE(ErrorOf(notNull).contains(QStringLiteral("cf")));
    // Replacing every blank value makes the same ALTER succeed, and the text "1" converts to 1.0.
    db->Exec(QStringLiteral("update [prom] set [cf] = \"1\" where Trim([cf]) = \"\""));
    db->Exec(notNull);
    EXPECT_EQ(Scalar(QStringLiteral("select [cf] from [prom]")), QVariant(1.0));
}

TEST_F(JetDdlTest, DropColumnAndDropTable)
{
    db->Exec(QStringLiteral("CREATE TABLE [atmosphere] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, "
                            "[num] LONG, [cb1] YESNO, [name] TEXT(255), [pay] MONEY);"));
    db->Exec(QStringLiteral("insert into [atmosphere] ([num], [name], [pay]) values (1, \"a\", 2.5)"));
    // DROP works both with and without the COLUMN keyword.
    db->Exec(QStringLiteral("ALTER TABLE [atmosphere] DROP COLUMN [num]"));
    db->Exec(QStringLiteral("ALTER TABLE [atmosphere] DROP [cb1]"));
    EXPECT_EQ(ColumnNames(QStringLiteral("atmosphere")), QStringList({"id", "name", "pay"}));
    db->Exec(QStringLiteral("insert into [atmosphere] ([name], [pay]) values (\"b\", 1.00001)"));
    // The inserted 1.00001 reads back as 1.0 because `pay` is MONEY.
    EXPECT_EQ(Column(QStringLiteral("select [pay] from [atmosphere] order by [id]")), QVariantList({2.5, 1.0}));
    // Dropping a column that does not exist is an error, and so is dropping a table that is
    // already gone.
    EXPECT_FALSE(ErrorOf(QStringLiteral("ALTER TABLE [atmosphere] DROP COLUMN [nothing]")).isEmpty());
    db->Exec(QStringLiteral("DROP TABLE [atmosphere]"));
    EXPECT_FALSE(db->TableExists(QStringLiteral("atmosphere")));
    EXPECT_FALSE(ErrorOf(QStringLiteral("DROP TABLE [atmosphere]")).isEmpty());
}

TEST_F(JetDdlTest, TheUpgradeDdlRuns)
{
    // A schema upgrade run in order. `okato` is widened by copying it into `okato1`, dropping it,
    // re-adding it as TEXT(12) and copying back, which moves it to the last position. The final
    // insert and update copy the waste row's name into `custom_fkko` and link the waste row back
    // to it.
    const char* statements[] = {
        "CREATE TABLE [local_config] ([key] TEXT(60), [id_org] LONG, [value] TEXT(255) NOT NULL);",
        "CREATE TABLE [cache] ([key] TEXT(60), [value] TEXT(255) NOT NULL);",
        "CREATE TABLE [custom_fkko] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [fkko] TEXT(32), [name] TEXT(255) NOT NULL, [class_danger] SHORT);",
        "CREATE TABLE [cert_mappings] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [id_prom] LONG NOT NULL, [id_cert] LONG NOT NULL, [year_days] LONG NOT NULL, [quarter_cross_days] LONG NOT NULL, [period_cross_days] LONG NOT NULL);",
        "CREATE TABLE [atmosphere_cert] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [id_cert] LONG NOT NULL, [name] TEXT(255) NOT NULL, [code] LONG NOT NULL, [pdv] DOUBLE NOT NULL, [vsv] DOUBLE NOT NULL);",
        "CREATE TABLE [water_cert] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [id_cert] LONG NOT NULL, [name] TEXT(255) NOT NULL, [code] LONG NOT NULL, [pds] DOUBLE NOT NULL, [vss] DOUBLE NOT NULL);",
        "CREATE TABLE [waste_cert] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [id_cert] LONG NOT NULL, [name] TEXT(255) NOT NULL, [fkko] TEXT(32), [limit] DOUBLE NOT NULL, [id_custom_fkko] LONG, [is_custom] YESNO DEFAULT 0 NOT NULL);",
        "CREATE TABLE [prom_s] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [id_org] LONG NOT NULL, [id_cert] TEXT(10), [type] SHORT NOT NULL, [okato] TEXT(11) NOT NULL, [name] TEXT(255), [address] TEXT(255), [prom_zona] YESNO, [spec_polygon] YESNO, [regnv] TEXT(255), [place_factor] double default 1.0 not null);",
        "ALTER TABLE [prom_s] ADD COLUMN [oktmo] TEXT(12)",
        "ALTER TABLE [prom_s] ADD COLUMN [okato1] TEXT(12)",
        "UPDATE [prom_s] SET [okato1] = [okato]",
        "ALTER TABLE [prom_s] DROP COLUMN [okato]",
        "ALTER TABLE [prom_s] ADD COLUMN [okato] TEXT(12)",
        "UPDATE [prom_s] SET [okato] = [okato1]",
        "ALTER TABLE [prom_s] DROP COLUMN [okato1]",
        "ALTER TABLE [waste_cert] ADD COLUMN [old_fkko] TEXT",
        "insert into [waste_cert] ([id_cert], [name], [fkko], [limit], [id_custom_fkko]) values (1, \"Отход\", \"12\", 5, -1)",
        "insert into [custom_fkko] ([fkko], [name], [class_danger]) select NULL, [waste_cert].[name], 5 from [waste_cert] "
        "where (select count(*) from [custom_fkko] where [waste_cert].[name] = [custom_fkko].[name]) = 0 and LEN([fkko]) < 5 OR [fkko] is null",
        "UPDATE [waste_cert] INNER JOIN [custom_fkko] ON [custom_fkko].[name] = [waste_cert].[name] "
        "SET [waste_cert].[is_custom] = -1, [waste_cert].[id_custom_fkko] = [custom_fkko].[id]",
    };
    // `Exec` must not throw for any statement in the upgrade.
    for (const char* sql : statements)
        EXPECT_NO_THROW(db->Exec(QString::fromUtf8(sql))) << sql;
    // The inserted waste row has the two-character fkko "12", so it is copied into `custom_fkko`
    // with id 1. The join update then sets `is_custom` to -1 and `id_custom_fkko` to 1.
    EXPECT_EQ(Scalar(QStringLiteral("select [is_custom] & \"/\" & [id_custom_fkko] from [waste_cert]")).toString(),
              QStringLiteral("-1/1"));
    EXPECT_EQ(ColumnNames(QStringLiteral("prom_s")).last(), QStringLiteral("okato"));
}
