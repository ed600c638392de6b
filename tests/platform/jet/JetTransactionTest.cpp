/*
 * Checks JetTransaction as a scope guard over JetDatabase. Commit keeps the work. Leaving the
 * scope without it, or throwing out of Run, rolls the work back. A guard opened inside another
 * acts as a savepoint of it. TransactionDepth reports how many guards are open, and
 * PrepareDeferredKey goes to the raw SQLite handle to set up a commit that fails.
 */
#include "platform/jet/JetTransaction.h"

#include "platform/jet/JetTestDatabase.h"

#include <sqlite3.h>

#include <stdexcept>

class JetTransactionTest : public JetTestDatabase
{
protected:
    void SetUp() override
    {
        JetTestDatabase::SetUp();
        db->Exec(QStringLiteral("CREATE TABLE [t] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [name] TEXT(20))"));
    }
    void Insert(const char* name)
    {
        // The name goes inside double quotes in the statement text.
        db->Exec(QStringLiteral("insert into [t] ([name]) values (\"%1\")").arg(QString::fromUtf8(name)));
    }
    int Count() { return Scalar(QStringLiteral("select count(*) from [t]")).toInt(); }
    // A row that breaks a deferred foreign key: the statement succeeds, the
    // COMMIT fails and SQLite keeps the transaction open.
    void PrepareDeferredKey()
    {
        const char* sql = "PRAGMA foreign_keys = ON;"
                          "CREATE TABLE parent (id INTEGER PRIMARY KEY);"
                          "CREATE TABLE child (parent_id INTEGER REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED);";
        // Foreign keys are switched on, and the child key is checked only at commit, so inserting
        // an orphan child succeeds.
        ASSERT_EQ(sqlite3_exec(db->Handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }
};

TEST_F(JetTransactionTest, CommitKeepsAndEveryOtherExitRollsBack)
{
    {
        JetTransaction transaction(*db);
        Insert("kept");
        transaction.Commit();
    }
    {
        JetTransaction transaction(*db);
        Insert("left without commit");
    }
    // Run rolls back, then rethrows the lambda's exception. Together with the uncommitted guard
    // above, this leaves only "kept" in the table.
    EXPECT_THROW(JetTransaction::Run(*db,
                                     [&] {
                                         Insert("raised");
                                         throw std::runtime_error("stop");
                                     }),
                 std::runtime_error);
    EXPECT_EQ(db->TransactionDepth(), 0);
    EXPECT_EQ(Texts(QStringLiteral("select [name] from [t]")), QStringList({"kept"}));
}

TEST_F(JetTransactionTest, InnerGuardIsASavepointOfTheOuterOne)
{
    JetTransaction outer(*db);
    Insert("outer");
    EXPECT_THROW(JetTransaction::Run(*db,
                                     [&] {
                                         Insert("inner");
                                         throw std::runtime_error("stop");
                                     }),
                 std::runtime_error);
    // The inner failure undoes only "inner" and leaves the outer transaction open at depth 1.
    EXPECT_EQ(db->TransactionDepth(), 1);
    outer.Commit();
    EXPECT_EQ(Texts(QStringLiteral("select [name] from [t]")), QStringList({"outer"}));
}

TEST_F(JetTransactionTest, FailedCommitRollsBackAndLeavesTheConnectionUsable)
{
    PrepareDeferredKey();
    {
        JetTransaction transaction(*db);
        Insert("lost with the transaction");
        // Child 7 has no parent 7, and the error surfaces only at Commit.
        ASSERT_EQ(sqlite3_exec(db->Handle(), "INSERT INTO child VALUES (7)", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_THROW(transaction.Commit(), JetError);
        // After the failed commit the depth is back to 0, and the row inserted in this transaction
        // is gone as well.
        EXPECT_EQ(db->TransactionDepth(), 0);
    }
    EXPECT_EQ(Count(), 0);

    // A new transaction starts and commits normally on the same connection.
    JetTransaction::Run(*db, [&] { Insert("after"); });
    EXPECT_EQ(Texts(QStringLiteral("select [name] from [t]")), QStringList({"after"}));
}
