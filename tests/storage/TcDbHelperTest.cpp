/*
 * Tests TcDbHelper over the items table from CreateItems and a separate reference file. It covers
 * counting with a where text, case-insensitive table lookup and scalar readers. It also covers
 * recordsets, rollback after a failing or busy statement, nesting inside an outer transaction, and
 * reopening after Free and Close.
 */
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetError.h"
#include "support/StorageFixture.h"

#include <QFileInfo>

#include <sqlite3.h>

class TcDbHelperTest : public StorageFixture
{
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        // Judging by the assertions, CreateItems leaves ids 1 to 3, with id 1 at amount 1.5, id 2
        // named "два" at amount 2.25, and id 3 named "три".
        CreateItems();
    }
};

TEST_F(TcDbHelperTest, CountWithAndWithoutCondition)
{
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("items"), QString()), 3);
    // The condition is passed as a full where clause, and an empty QString counts every row.
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("items"), QStringLiteral("where [amount] > 2")), 1);
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("items"), QStringLiteral("where [id] = 99")), 0);
}

TEST_F(TcDbHelperTest, TableExistsIgnoresCaseOfLatinAndCyrillicNames)
{
    // The Cyrillic table is created in the main file; SprTableExists looks only at the reference
    // file, where items does not exist.
    CreateReferenceFile();
    TcDbHelper::Exec(QStringLiteral("CREATE TABLE [Справочник] ([Поле2] TEXT(10))"));
    EXPECT_TRUE(TcDbHelper::TableExists(QStringLiteral("ITEMS")));
    EXPECT_TRUE(TcDbHelper::TableExists(QStringLiteral("items")));
    EXPECT_TRUE(TcDbHelper::TableExists(QStringLiteral("СПРАВОЧНИК")));
    EXPECT_TRUE(TcDbHelper::TableExists(QStringLiteral("справочник")));
    EXPECT_FALSE(TcDbHelper::TableExists(QStringLiteral("item")));
    EXPECT_FALSE(TcDbHelper::SprTableExists(QStringLiteral("items")));
}

TEST_F(TcDbHelperTest, ScalarsReadFirstRowAndNullOrNoRowAsEmpty)
{
    const QString byId = QStringLiteral("select [name], [amount] from [items] where [id] = ");
    EXPECT_EQ(TcDbHelper::ScalarString(QStringLiteral("name"), byId + "2"), QStringLiteral("два"));
    EXPECT_EQ(TcDbHelper::ScalarDouble(QStringLiteral("amount"), byId + "2"), 2.25);
    EXPECT_EQ(TcDbHelper::ScalarInteger(QStringLiteral("m"), QStringLiteral("select max([id]) as m from [items]")), 3);
    // The amount of id 3 reads as 0.0, and id 99 has no row, so the readers give an empty string
    // and 0.
    EXPECT_EQ(TcDbHelper::ScalarDouble(QStringLiteral("amount"), byId + "3"), 0.0);
    EXPECT_EQ(TcDbHelper::ScalarString(QStringLiteral("name"), byId + "99"), QString());
    EXPECT_EQ(TcDbHelper::ScalarInteger(QStringLiteral("amount"), byId + "99"), 0);
}

TEST_F(TcDbHelperTest, QueryGivesAllRowsToTheCaller)
{
    auto rs = TcDbHelper::Query(QStringLiteral("select [name] from [items] order by [id] desc"));
    ASSERT_EQ(rs->RecordCount(), 3);
    // Field lookup ignores case, and with descending order the first row is id 3.
    EXPECT_EQ(rs->FieldByName(QStringLiteral("NAME")).toString(), QStringLiteral("три"));
    EXPECT_EQ(rs->FieldType(0), JetType::Text);
}

TEST_F(TcDbHelperTest, FailingExecRollsBackAndRaisesEngineError)
{
    EXPECT_THROW(TcDbHelper::Exec(QStringLiteral("insert into [missing] ([x]) values (1)")), JetError);
    // Depth zero shows that the failed Exec rolled back its own transaction.
    EXPECT_EQ(TcDbHelper::GetConnection()->TransactionDepth(), 0);
    // The connection is usable again.
    TcDbHelper::Exec(QStringLiteral("delete from [items] where [id] = 1"));
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("items"), QString()), 2);
}

TEST_F(TcDbHelperTest, BusyCommitLeavesTheDataAndTheConnectionAsBefore)
{
    JetDatabase* db = TcDbHelper::GetConnection();
    // The short busy timeout makes the blocked commit fail after 50 ms instead of waiting.
    sqlite3_busy_timeout(db->Handle(), 50);
    {
        // A reader of another connection keeps its lock until it ends, so
        // the COMMIT of the write cannot take the file.
        JetDatabase reader(Path(TcDbHelper::DataFileName()));
        reader.BeginTransaction();
        reader.Query(QStringLiteral("select count(*) from [items]"));
        EXPECT_THROW(TcDbHelper::Exec(QStringLiteral("delete from [items] where [id] = 1")), JetError);
        // The refused commit is rolled back too, leaving the connection with no open transaction.
        EXPECT_EQ(db->TransactionDepth(), 0);
        reader.Rollback();
    }
    // With the reader's lock gone, the same connection writes again.
    TcDbHelper::Exec(QStringLiteral("delete from [items] where [id] = 2"));

    // Free drops the connections, so the query reopens the file and reads what was committed on
    // disk: id 1 survived the refused delete and id 2 is gone.
    TcDbHelper::Free();
    const QVariantList ids = [] {
        QVariantList values;
        const auto rs = TcDbHelper::Query(QStringLiteral("select [id] from [items] order by [id]"));
        for (const auto& row : rs->Result().rows)
            values.append(row[0]);
        return values;
    }();
    EXPECT_EQ(ids, QVariantList({1, 3}));
}

TEST_F(TcDbHelperTest, ExecNestsInsideAnOuterTransaction)
{
    JetDatabase* db = TcDbHelper::GetConnection();
    db->BeginTransaction();
    TcDbHelper::Exec(QStringLiteral("update [items] set [amount] = 10 where [id] = 1"));
    EXPECT_THROW(TcDbHelper::Exec(QStringLiteral("update [items] set [nothing] = 1")), JetError);
    // A failing Exec inside the outer transaction leaves it open at depth 1, and the earlier
    // update stays visible until the outer rollback restores 1.5.
    EXPECT_EQ(db->TransactionDepth(), 1);
    EXPECT_EQ(TcDbHelper::ScalarDouble(QStringLiteral("amount"),
                                       QStringLiteral("select [amount] from [items] where [id] = 1")),
              10.0);
    db->Rollback();
    EXPECT_EQ(TcDbHelper::ScalarDouble(QStringLiteral("amount"),
                                       QStringLiteral("select [amount] from [items] where [id] = 1")),
              1.5);
}

TEST_F(TcDbHelperTest, ReferenceConnectionIsItsOwnFileInTheFolder)
{
    CreateReferenceFile();
    TcDbHelper::SprExec(QStringLiteral("CREATE TABLE [okato] ([code] TEXT(11))"));
    TcDbHelper::SprExec(QStringLiteral("insert into [okato] ([code]) values (\"45000000\")"));
    EXPECT_EQ(TcDbHelper::SprCount(QStringLiteral("okato"), QString()), 1);
    EXPECT_EQ(TcDbHelper::SprScalarString(QStringLiteral("code"), QStringLiteral("select [code] from [okato]")),
              QStringLiteral("45000000"));
    EXPECT_TRUE(TcDbHelper::SprTableExists(QStringLiteral("OKATO")));
    EXPECT_FALSE(TcDbHelper::TableExists(QStringLiteral("okato")));
    // The two connections use different files in one folder, objects.dll and object.dll.
    EXPECT_EQ(QFileInfo(TcDbHelper::GetSprConnection()->Path()).fileName(), QStringLiteral("objects.dll"));
    EXPECT_EQ(QFileInfo(TcDbHelper::GetConnection()->Path()).fileName(), QStringLiteral("object.dll"));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("objects.dll"))));
}

TEST_F(TcDbHelperTest, FreedConnectionsReopenTheSameFiles)
{
    // Free and Close are each followed by a call that must reopen the same files and see the same
    // items.
    TcDbHelper::Free();
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("items"), QString()), 3);
    TcDbHelper::Close();
    EXPECT_TRUE(TcDbHelper::TableExists(QStringLiteral("items")));
}
