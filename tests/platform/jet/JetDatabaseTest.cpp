/*
 * Tests JetDatabase, which takes Jet SQL, translates it to SQLite text and runs it.
 * JetDatabaseTest builds on JetTestDatabase and creates a table with a counter key and a text
 * name, plus helpers to insert and count rows. The tests cover creating and reopening files,
 * nested transactions that roll back the innermost level, recovery after a failed statement, the
 * output and refusals of Translate, and its cache under several threads.
 */
#include "platform/jet/JetTestDatabase.h"

#include <QFile>

#include <thread>
#include <vector>

namespace {

class JetDatabaseTest : public JetTestDatabase
{
protected:
    void SetUp() override
    {
        JetTestDatabase::SetUp();
        db->Exec(QStringLiteral("CREATE TABLE [t] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [name] TEXT(20));"));
    }
    void Insert(const char* name)
    {
        // The name goes into double quotes, Jet's string form, without escaping, so test names
        // hold no quote.
        db->Exec(QStringLiteral("insert into [t] ([name]) values (\"%1\")").arg(QString::fromUtf8(name)));
    }
    int Count() { return Scalar(QStringLiteral("select count(*) as items from [t]")).toInt(); }
};

} // namespace

TEST_F(JetDatabaseTest, FileIsCreatedAndReopenedWithItsTextOrder)
{
    EXPECT_TRUE(QFile::exists(FilePath()));
    Insert("Ёлка");
    db.reset();
    // The reopened file still matches "ёлка" against the stored "Ёлка", so the case-insensitive
    // comparison survives reopening.
    db = std::make_unique<JetDatabase>(FilePath());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [t] where [name] = \"ёлка\"")).toInt(), 1);
    // A path in a missing folder and a file of 4096 non-database bytes must both throw JetError.
    EXPECT_THROW(JetDatabase(QStringLiteral("/nonexistent-folder/x.dll")), JetError);
    const QString notADatabase = FilePath() + QStringLiteral(".txt");
    QFile file(notADatabase);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_THROW(JetDatabase{notADatabase}, JetError);
}

TEST_F(JetDatabaseTest, TransactionsNestAndRollBackTheInnermostLevel)
{
    db->BeginTransaction();
    Insert("outer");
    db->BeginTransaction();
    EXPECT_EQ(db->TransactionDepth(), 2);
    Insert("inner");
    EXPECT_EQ(Count(), 2);
    // Rollback undoes only the inner level's insert.
    db->Rollback();
    EXPECT_EQ(Count(), 1);
    db->BeginTransaction();
    Insert("kept");
    db->Commit();
    // Two commits close both levels.
    db->Commit();
    EXPECT_EQ(db->TransactionDepth(), 0);
    EXPECT_EQ(Texts(QStringLiteral("select [name] from [t] order by [id]")), QStringList({"outer", "kept"}));

    db->BeginTransaction();
    Insert("dropped");
    // A column added inside the transaction is rolled back too, so the table keeps two columns.
    db->Exec(QStringLiteral("ALTER TABLE [t] ADD COLUMN [extra] LONG"));
    db->Rollback();
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(db->Columns(QStringLiteral("t")).size(), 2);
    // At depth 0, both Commit and Rollback throw.
    EXPECT_THROW(db->Commit(), JetError);
    EXPECT_THROW(db->Rollback(), JetError);
}

TEST_F(JetDatabaseTest, FailedStatementInsideATransactionLeavesItUsable)
{
    db->BeginTransaction();
    Insert("a");
    // The failing insert throws but leaves the transaction open for the next insert and the
    // commit.
    EXPECT_THROW(db->Exec(QStringLiteral("insert into [t] ([nothing]) values (1)")), JetError);
    Insert("b");
    db->Commit();
    EXPECT_EQ(Count(), 2);
}

TEST(JetTranslate, WritesSqliteText)
{
    const struct
    {
        const char* jet;
        const char* sqlite;
    } cases[] = {
        {"select top 1 [a] from [t] order by [b] desc", "SELECT \"a\" FROM \"t\" ORDER BY \"b\" DESC LIMIT 1"},
        {"select count (*) as items from [t] ", "SELECT count(*) AS \"items\" FROM \"t\""},
        {"delete [t].* from [t] where [x] = \"a\"\"b\"", "DELETE FROM \"t\" WHERE \"x\" = 'a\"b'"},
        {"select [a] / [b] & \"%\" as p from [t]",
         "SELECT (jet_concat(jet_div(\"a\", \"b\"), '%')) COLLATE JETNOCASE AS \"p\" FROM \"t\""},
        {"update [a] inner join [b] on [b].[id] = [a].[id] set [a].[x] = [b].[y] where [b].[z] = True",
         "UPDATE \"a\" SET \"x\" = \"b\".\"y\" FROM \"b\" WHERE (\"b\".\"id\" = \"a\".\"id\") AND (\"b\".\"z\" = -1)"},
        {"select [a] from [t] where Trim([a]) = \"x\"",
         "SELECT \"a\" FROM \"t\" WHERE trim(\"a\") = ('x') COLLATE JETNOCASE"},
        {"select [a] = 1 as f from [t] where not [b]", "SELECT -(\"a\" = 1) AS \"f\" FROM \"t\" WHERE NOT (\"b\")"},
    };
    // Bracketed names become double-quoted, strings become single-quoted with Jet's doubled quote
    // kept as one character, top becomes LIMIT, True becomes -1, and a comparison used as a value
    // is negated to give Jet's -1 for true.
    for (const auto& c : cases)
        EXPECT_EQ(JetDatabase::Translate(QString::fromUtf8(c.jet)).toStdString(), c.sqlite) << c.jet;
}

TEST(JetTranslate, RefusesWhatItCannotTranslate)
{
    // Parameters, distinctrow, top percent, outer or unqualified update joins, joined deletes,
    // Format, two-argument iif, DDL, and incomplete or empty text must all be refused.
    const char* statements[] = {
        "select [a] from [t] where [a] = :param",
        "select distinctrow [a] from [t]",
        "select top 10 percent [a] from [t]",
        "update [a] left join [b] on [a].[id] = [b].[id] set [a].[x] = 1",
        "update [a] inner join [b] on [a].[id] = [b].[id] set [x] = 1",
        "delete [a].* from [a] inner join [b] on [a].[id] = [b].[id]",
        "select Format([a], \"0.00\") from [t]",
        "select iif([a] > 1, 2) from [t]",
        "create index [i] on [t] ([a])",
        "ALTER TABLE [t] ADD COLUMN [x] LONG",
        "select [a] from [t] where",
        "",
    };
    for (const char* sql : statements) {
        const QString text = QString::fromUtf8(sql);
        try {
            JetDatabase::Translate(text);
            ADD_FAILURE() << "translated: " << sql;
        } catch (const JetError& e) {
            // The error carries the statement, and its message ends with it.
            EXPECT_EQ(e.Statement(), text);
            EXPECT_TRUE(e.Message().endsWith(text)) << e.what();
        }
    }
}

TEST(JetTranslate, CacheServesSeveralThreadsAlike)
{
    // The reference translation is made before any thread starts.
    const QString expected = JetDatabase::Translate(QStringLiteral("select [a] from [t] where [b] = 1"));
    std::vector<std::thread> threads;
    std::vector<int> mismatches(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &expected, &mismatches] {
            for (int i = 0; i < 2000; ++i) {
                // Each thread translates statements that differ only in the number, 2 to 51, and
                // expects the reference with its final 1 replaced by that number.
                const QString own = QStringLiteral("select [a] from [t] where [b] = %1").arg(i % 50 + 2);
                const bool sameShape = JetDatabase::Translate(own)
                                       == expected.left(expected.size() - 1) + QString::number(i % 50 + 2);
                const bool shared = JetDatabase::Translate(QStringLiteral("select [a] from [t] where [b] = 1"))
                                    == expected;
                // Each thread writes only its own slot, so the counts need no lock.
                mismatches[t] += (sameShape && shared) ? 0 : 1;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}
