/*
 * Tests the storage facade over the shared data connection. The fixture gives each test a
 * temporary folder holding an empty data file, fills table [items] with three rows and then
 * initialises the facade. The tests check which wrappers share a connection and which own one, and
 * how queries, scalars and plain statements read and write rows. They also check how failures are
 * logged and raised as database errors, and how the paged row visitor behaves. The base TearDown
 * frees the facade and switches the logger off, so every test starts from the same state.
 */
#include "base/TcError.h"
#include "platform/jet/JetDatabase.h"
#include "storage/TcDatabase.h"
#include "support/StorageFixture.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {
// The message every database error carries; the failure test compares it with
// TcDbError::Message().
const QString kDbError = QStringLiteral("Возникла ошибка при работе с базой данных");
}

class TcStorageTest : public StorageFixture
{
protected:
    // The base setup must come first: it points the connections at the temporary folder and
    // creates the data file, which CreateItems needs because the shared connections open only
    // files that exist.
    void SetUp() override
    {
        StorageFixture::SetUp();
        CreateItems();
        TcStorage::Init();
    }
};

// The reference file has to exist before the reference wrapper can share the helper's reference
// connection.
TEST_F(TcStorageTest, WrappersOfTheTwoFileNamesUseTheSharedConnections)
{
    CreateReferenceFile();
    EXPECT_TRUE(TcStorage::Data().IsShared());
    EXPECT_EQ(TcStorage::Data().GetConnection(), TcDbHelper::GetConnection());
    EXPECT_EQ(TcStorage::Spr().GetConnection(), TcDbHelper::GetSprConnection());
}

// The wrapper is scoped so it is destroyed before the checks. Its file stays on disk, and its
// table never reaches the shared data database.
TEST_F(TcStorageTest, WrapperOfAnyOtherPathOwnsItsConnection)
{
    const QString path = Path(QStringLiteral("other.db"));
    {
        TcDatabase other(path);
        EXPECT_FALSE(other.IsShared());
        other.Exec(QStringLiteral("CREATE TABLE [t] ([v] LONG)"));
        other.Exec(QStringLiteral("insert into [t] ([v]) values (7)"));
        // Scalar takes the field name first, then the statement.
        EXPECT_EQ(other.Scalar(QStringLiteral("v"), QStringLiteral("select [v] from [t]")).toInt(), 7);
        EXPECT_NE(other.GetConnection(), TcDbHelper::GetConnection());
    }
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(TcDbHelper::TableExists(QStringLiteral("t")));
}

// The reader is stepped with Next until it returns false. The flag values -1 and 0 from
// CreateItems read back as true and false, in order of [id].
TEST_F(TcStorageTest, QueryReadsRowsThroughTheReader)
{
    auto query = TcStorage::Query(QStringLiteral("select [name], [flag] from [items] order by [id]"));
    QStringList names;
    QList<bool> flags;
    while (query->Next()) {
        names << query->GetString(QStringLiteral("name"));
        flags << query->GetBoolean(QStringLiteral("flag"));
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("один"), QStringLiteral("два"), QStringLiteral("три")}));
    EXPECT_EQ(flags, (QList<bool>{true, false, false}));
    EXPECT_EQ(TcStorage::QueryADO(QStringLiteral("select * from [items]"))->RecordCount(), 3);
}

// Row 3 holds a NULL amount. The facade's Scalar turns it into an empty but non-null string, while
// the data wrapper's Scalar passes the null through.
TEST_F(TcStorageTest, ScalarTurnsNullIntoEmptyString)
{
    const QVariant value = TcStorage::Scalar(QStringLiteral("amount"),
                                             QStringLiteral("select [amount] from [items] where [id] = 3"));
    EXPECT_FALSE(value.isNull());
    EXPECT_EQ(value.toString(), QString());
    EXPECT_TRUE(TcStorage::Data()
                    .Scalar(QStringLiteral("amount"), QStringLiteral("select [amount] from [items] where [id] = 3"))
                    .isNull());
    EXPECT_EQ(TcStorage::Scalar(QStringLiteral("amount"), QStringLiteral("select [amount] from [items] where [id] = 2"))
                  .toDouble(),
              2.25);
}

// Exec joins the caller's open transaction: the depth stays at 1, so the rollback also undoes the
// update and no row has amount 5.
TEST_F(TcStorageTest, ExecRunsWithoutATransactionOfItsOwn)
{
    JetDatabase* db = TcDbHelper::GetConnection();
    db->BeginTransaction();
    TcStorage::Exec(QStringLiteral("update [items] set [amount] = 5"));
    EXPECT_EQ(db->TransactionDepth(), 1);
    db->Rollback();
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("items"), QStringLiteral("where [amount] = 5")), 0);
}

// With the event trace switched off (as the program starts), a database error
// is still logged, beside the databases rather than in the current directory.
TEST_F(TcStorageTest, FailuresAreLoggedBesideTheDatabasesWithTheTraceOff)
{
    // A second folder that holds only the data file. The fixture's folder remains the current
    // directory, so an error.log appearing there would mean the log went to the current directory.
    QTemporaryDir databases;
    ASSERT_TRUE(databases.isValid());
    ASSERT_TRUE(QFile(databases.filePath(TcDbHelper::DataFileName())).open(QIODevice::WriteOnly));
    TcDbHelper::SetDatabaseFolder(databases.path());
    // The trace is off because the fixture's TearDown leaves it disabled.
    ASSERT_FALSE(TcLogger::Enabled());
    EXPECT_THROW(TcStorage::Exec(QStringLiteral("update [missing] set [x] = 1")), TcDbError);
    QFile log(databases.filePath(QStringLiteral("error.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("update [missing] set [x] = 1"));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("error.log"))));
}

TEST_F(TcStorageTest, FailuresAreLoggedWithTheStatementAndRaisedAsDatabaseError)
{
    // With the trace on, the log is written to the fixture folder, which serves here as both the
    // database folder and the current directory.
    TcLogger::SetEnabled(true);
    const QString badQuery = QStringLiteral("select [name] from [missing]");
    const QString badExec = QStringLiteral("update [missing] set [x] = 1");
    const QString badField = QStringLiteral("select [name] from [items]");
    try {
        TcStorage::Query(badQuery);
        FAIL() << "no error raised";
    } catch (const TcDbError& e) {
        EXPECT_EQ(e.Message(), kDbError);
        EXPECT_EQ(e.Statement(), badQuery);
        EXPECT_FALSE(e.Reason().isEmpty());
    }
    EXPECT_THROW(TcStorage::Exec(badExec), TcDbError);
    // A field missing from a valid statement is also raised as a database error. Its log entry
    // carries the engine's text "Field 'absent' not found".
    EXPECT_THROW(TcStorage::Scalar(QStringLiteral("absent"), badField), TcDbError);

    const QString log = ReadFile(QStringLiteral("error.log"));
    // Each entry: the engine's text, then the statement on a continuation line.
    for (const QString& statement : {badQuery, badExec, badField})
        EXPECT_TRUE(log.contains(QStringLiteral("\r\n\t\t") + statement + QStringLiteral("\r\n")))
            << statement.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Field 'absent' not found\r\n\t\t") + badField));
    // Each entry starts with "[". The first entry opens the file with no line break before it, so
    // three entries give two matches.
    EXPECT_EQ(log.count(QStringLiteral("\r\n[")), 2); // three entries
}

// This test needs no fixture because GenerateUuid touches no database. Two calls must differ.
TEST(TcStorageUuidTest, UuidIs32LowerCaseHexDigits)
{
    const QRegularExpression form(QStringLiteral("^[0-9a-f]{32}$"));
    const QString first = TcStorage::GenerateUuid();
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, TcStorage::GenerateUuid());
}

// Rows of any number are visited in the query's order across the pages they
// are read in, while the visitor runs statements of its own; sums and
// expression columns keep their values.
TEST_F(TcStorageTest, ForEachRowVisitsEveryRowInOrderAcrossPages)
{
    TcStorage::Exec(QStringLiteral("CREATE TABLE [many] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [v] LONG)"));
    JetDatabase& db = *TcStorage::Data().GetConnection();
    db.Exec(QStringLiteral("insert into [many] ([v]) values (0)"));
    // Each insert-select doubles the row count: 1 row times 2^12 gives 4096 rows, with ids 1 to
    // 4096 and v from 0 to 12.
    for (int i = 0; i < 12; ++i) // 4096 rows
        db.Exec(QStringLiteral("insert into [many] ([v]) select [v] + 1 from [many]"));
    QList<int> ids;
    qint64 sum = 0;
    TcStorage::ForEachRow(
        QStringLiteral("select [id], [v] * 2 as [w] from [many] order by [id] desc"), [&](const TcQuery& row) {
            ids << row.GetInteger(QStringLiteral("id"));
            sum += row.GetInteger(QStringLiteral("w"));
            // The visitor's own update runs at rows 1000, 2000, 3000 and 4000. The last one leaves
            // an amount of 4000, which the final check reads.
            if (ids.size() % 1000 == 0)
                TcStorage::Exec(QStringLiteral("update [items] set [amount] = ") + QString::number(ids.size()));
        });
    ASSERT_EQ(ids.size(), 4096);
    EXPECT_EQ(ids.front(), 4096);
    EXPECT_EQ(ids.back(), 1);
    // The query runs in descending order, so the list read backwards must be ascending.
    EXPECT_TRUE(std::is_sorted(ids.rbegin(), ids.rend()));
    // Since w is v * 2, the visited sum must equal twice the sum of v.
    EXPECT_EQ(
        sum,
        2 * TcStorage::Scalar(QStringLiteral("s"), QStringLiteral("select sum([v]) as s from [many]")).toLongLong());
    EXPECT_EQ(TcStorage::Scalar(QStringLiteral("a"), QStringLiteral("select max([amount]) as a from [items]")).toInt(),
              4000);
}

// A statement that fails is the database's error; what the visitor raises
// passes on unchanged.
TEST_F(TcStorageTest, ForEachRowErrors)
{
    EXPECT_THROW(TcStorage::ForEachRow(QStringLiteral("select * from [missing]"), [](const TcQuery&) {}), TcDbError);
    EXPECT_THROW(TcStorage::ForEachRow(QStringLiteral("select * from [items]"),
                                       [](const TcQuery&) { throw TcError(QStringLiteral("stop")); }),
                 TcError);
    // TcDbError is caught before TcError, so a visitor error turned into a database error fails
    // the test, and the visitor's message must come through unchanged.
    try {
        TcStorage::ForEachRow(QStringLiteral("select * from [items]"),
                              [](const TcQuery&) { throw TcError(QStringLiteral("stop")); });
    } catch (const TcDbError&) {
        ADD_FAILURE() << "the visitor's error became a database error";
    } catch (const TcError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("stop"));
    }
}
