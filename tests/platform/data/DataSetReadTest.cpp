/*
 * Tests reading through a DataSet opened on the fixture's join of [rows] with its site. They cover
 * which fields count as stored table columns, navigation with its Bof and Eof rules, how Locate
 * matches values, typed readers on nulls, sorting, Refresh and failed opens. They also cover a set
 * with declared fields and no database, and a set on TcDbHelper's shared data file. Most tests
 * open the fixture's set ds afresh. Names walks ds from First to Eof, so it leaves ds on the last
 * record.
 */
#include "base/TcError.h"
#include "platform/data/DataSetFixture.h"
#include "storage/TcDbHelper.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// Collects the name of every record by walking First to Eof. It leaves the set on its last record,
// because Next there does not move past it.
QStringList Names(DataSet& ds)
{
    QStringList names;
    for (ds.First(); !ds.Eof(); ds.Next())
        names << ds.FieldByName(QStringLiteral("name")).AsString();
    return names;
}
}

// Columns of the key table are stored, while site_name from the joined table and the computed
// twice are not, yet both still read values. Field names match regardless of case, as SITE_NAME
// shows, and twice reads 3.0 on the first record, whose amount is 1,5.
TEST_F(DataSetFixture, OpensJoinWithTableColumnsMarkedStored)
{
    ds.Open();
    EXPECT_EQ(ds.GetState(), DataSet::State::Browse);
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_TRUE(ds.Bof());
    EXPECT_FALSE(ds.Eof());
    for (const char* name : {"id", "id_site", "name", "amount", "total", "flag", "made", "ordering"})
        EXPECT_TRUE(ds.FieldByName(QString::fromLatin1(name)).IsStored()) << name;
    EXPECT_FALSE(ds.FieldByName(QStringLiteral("site_name")).IsStored());
    EXPECT_FALSE(ds.FieldByName(QStringLiteral("twice")).IsStored());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("SITE_NAME")).AsString(), QStringLiteral("Котельная"));
    EXPECT_DOUBLE_EQ(ds.FieldByName(QStringLiteral("twice")).AsDouble(), 3.0);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("amount")).Type(), JetType::Double);
}

TEST_F(DataSetFixture, WalksForwardAndBackward)
{
    ds.Open();
    EXPECT_EQ(Names(ds),
              QStringList({QStringLiteral("Азота диоксид"), QStringLiteral("Ёлочная пыль"), QStringLiteral("Сажа")}));
    EXPECT_EQ(ds.RecNo(), 3); // Next on the last record stays there
    ds.Last();
    // Last sets Eof at once, not only a Next past the end; Prior clears it again and lands on
    // record 2.
    EXPECT_TRUE(ds.Eof());
    ds.Prior();
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_FALSE(ds.Bof());
    ds.Prior();
    ds.Prior();
    // Bof is set only by a Prior on the first record. The first of the two Priors goes from 2 to
    // 1, and the second stays on 1 with Bof set.
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.RecNo(), 1);
    ds.SetRecNo(3);
    // RecNo counts from 1 and CurrentRow from 0, so record 3 is row 2.
    EXPECT_EQ(ds.CurrentRow(), 2);
    // A record number beyond RecordCount (3) throws instead of being clamped.
    EXPECT_THROW(ds.SetRecNo(4), TcError);
}

TEST_F(DataSetFixture, EmptyResultIsBofAndEofWithNullFields)
{
    // Splices a where clause that no row meets in front of the join's order by.
    ds.SetCommandText(JoinSql().replace(QStringLiteral("order by"), QStringLiteral("where [rows].[id] < 0 order by")));
    ds.Open();
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_TRUE(ds.Bof());
    EXPECT_TRUE(ds.Eof());
    // An empty set has RecNo 0 and both Bof and Eof. Its fields exist and read as null, but Edit
    // and Delete throw.
    EXPECT_EQ(ds.RecNo(), 0);
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("name")).IsNull());
    EXPECT_THROW(ds.Edit(), TcError);
    EXPECT_THROW(ds.Delete(), TcError);
}

// Locate ignores case, treating Ё and ё as one letter in two cases, and a match must cover the
// whole value. A value of another type is converted, so the text "2" finds id 2, and a null
// QVariant finds the record whose amount is null.
TEST_F(DataSetFixture, LocateComparesTextAsTheEngineDoes)
{
    ds.Open();
    struct Case
    {
        const char* field;
        QVariant value;
        bool found;
        int recNo;
    };
    const Case cases[] = {
        {"name", QStringLiteral("САЖА"), true, 3},
        {"name", QStringLiteral("ёлочная ПЫЛЬ"), true, 2},
        {"name", QStringLiteral("азота"), false, 2}, // whole value only; stays put
        {"id", 1, true, 1},
        {"id", QStringLiteral("2"), true, 2},
        {"amount", 2.25, true, 2},
        {"amount", QVariant(), true, 3},
        {"site_name", QStringLiteral("склад"), true, 3},
    };
    for (const Case& c : cases) {
        // Only a miss gets a start position, because a miss must leave RecNo where it was; hits
        // are checked against where Locate moved.
        if (!c.found)
            ds.SetRecNo(c.recNo);
        EXPECT_EQ(ds.Locate(QString::fromLatin1(c.field), c.value), c.found)
            << c.field << " " << c.value.toString().toStdString();
        EXPECT_EQ(ds.RecNo(), c.recNo) << c.field << " " << c.value.toString().toStdString();
    }
    // An unknown field name throws instead of making Locate return false.
    EXPECT_THROW(ds.Locate(QStringLiteral("nothing"), 1), TcError);
}

// On the last record amount is null, and each typed reader gives its zero or empty value. The
// DataField handle follows the current record rather than a copied value, so after First it reads
// 1,5 with the decimal comma.
TEST_F(DataSetFixture, TypedReadersTurnNullIntoZeroes)
{
    ds.Open();
    ds.Last();
    const DataField amount = ds.FieldByName(QStringLiteral("amount"));
    EXPECT_TRUE(amount.IsNull());
    EXPECT_EQ(amount.AsDouble(), 0.0);
    EXPECT_EQ(amount.AsExtended(), 0.0L);
    EXPECT_EQ(amount.AsInteger(), 0);
    EXPECT_EQ(amount.AsString(), QString());
    EXPECT_FALSE(ds.FieldByName(QStringLiteral("made")).AsBoolean());
    ds.First();
    EXPECT_EQ(amount.AsString(), QStringLiteral("1,5"));             // the handle follows the current record
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("flag")).AsBoolean()); // column default -1
    // FieldByName throws for an unknown name.
    EXPECT_THROW(ds.FieldByName(QStringLiteral("missing")), TcError);
}

// SetSortField with false sorts descending, so the opened set starts on ordering 3. Sorting
// ascending keeps that record current, now as RecNo 3. Posting ordering -1 moves Сажа to the
// front, and it stays current as RecNo 1.
TEST_F(DataSetFixture, SortFieldOrdersRowsAndPlacesPostedRecord)
{
    ds.SetSortField(QStringLiteral("ordering"), false);
    ds.Open();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ordering")).AsInteger(), 3);
    ds.SetSortField(QStringLiteral("ordering"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ordering")).AsInteger(), 3); // the current record stays current
    EXPECT_EQ(ds.RecNo(), 3);
    ds.Edit();
    ds.FieldByName(QStringLiteral("ordering")).SetValue(-1);
    ds.Post();
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("name")).AsString(), QStringLiteral("Сажа"));
    // Ёлочная пыль now holds the largest ordering, so it is last.
    EXPECT_EQ(Names(ds).last(), QStringLiteral("Ёлочная пыль"));
    // A new sort field replaces the ordering sort, giving the names in the order shown.
    ds.SetSortField(QStringLiteral("name"));
    EXPECT_EQ(Names(ds),
              QStringList({QStringLiteral("Азота диоксид"), QStringLiteral("Ёлочная пыль"), QStringLiteral("Сажа")}));
}

// Refresh re-runs the query and finds the current record again by its key. Сажа (id 3) was RecNo
// 3; with id 1 deleted under it, it becomes RecNo 2 and shows the amount 7 written behind the
// set's back.
TEST_F(DataSetFixture, RefreshRereadsAndKeepsTheRecordByKey)
{
    ds.Open();
    ds.Locate(QStringLiteral("name"), QStringLiteral("Сажа"));
    db->Exec(QStringLiteral("delete from [rows] where [id] = 1"));
    db->Exec(QStringLiteral("update [rows] set [amount] = 7 where [id] = 3"));
    ds.Refresh();
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_DOUBLE_EQ(ds.FieldByName(QStringLiteral("amount")).AsDouble(), 7.0);
}

// A key column or table that does not exist makes Open throw and leaves the set closed, and
// navigating a closed set throws too.
TEST_F(DataSetFixture, OpenFailsOnUnknownKeyOrTable)
{
    ds.SetTable(QStringLiteral("rows"), QStringLiteral("nokey"));
    EXPECT_THROW(ds.Open(), TcError);
    EXPECT_FALSE(ds.Active());
    ds.SetTable(QStringLiteral("norows"), QStringLiteral("id"));
    EXPECT_THROW(ds.Open(), TcError);
    EXPECT_THROW(ds.First(), TcError);
}

// A set with no command text and fields declared by AddField opens in memory, and fields can be
// declared only before Open. Appended records are kept in memory and not stored. SetValue turns
// the text "20" into the integer 20 for the Long field. Refresh keeps the records, Locate ignores
// case as on a table, and Close leaves no field to read.
TEST(DataSetMemory, DeclaredFieldsWithoutDatabase)
{
    DataSet ds;
    ds.AddField(QStringLiteral("code"), JetType::Long);
    ds.AddField(QStringLiteral("name"), JetType::Text);
    ds.Open();
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_THROW(ds.AddField(QStringLiteral("late"), JetType::Long), TcError);
    for (int i = 1; i <= 3; ++i) {
        ds.Append();
        ds.FieldByName(QStringLiteral("code")).SetValue(QString::number(i * 10));
        ds.FieldByName(QStringLiteral("name")).SetValue(QStringLiteral("Строка %1").arg(i));
        ds.Post();
    }
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_FALSE(ds.FieldByName(QStringLiteral("code")).IsStored());
    // Value takes a 0-based row and column: row 1, column 0 is the second record's code, 2 * 10.
    EXPECT_EQ(ds.Value(1, 0), QVariant(20));
    ds.Refresh();
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_TRUE(ds.Locate(QStringLiteral("name"), QStringLiteral("строка 2")));
    ds.Delete();
    EXPECT_EQ(ds.RecordCount(), 2);
    ds.EmptyDataSet();
    EXPECT_TRUE(ds.IsEmpty());
    ds.Close();
    EXPECT_FALSE(ds.Active());
    EXPECT_THROW(ds.FieldByName(QStringLiteral("code")).Value(), TcError);
}

TEST(DataSetShared, UsesTheSharedDataConnectionByDefault)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The data file is created empty before TcDbHelper is pointed at the folder.
    ASSERT_TRUE(QFile(dir.filePath(TcDbHelper::DataFileName())).open(QIODevice::WriteOnly));
    TcDbHelper::SetDatabaseFolder(dir.path());
    TcDbHelper::Exec(
        QStringLiteral("CREATE TABLE [items] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [name] TEXT(50))"));
    {
        DataSet ds;
        ds.SetCommandText(QStringLiteral("select * from [items]"));
        ds.SetTable(QStringLiteral("items"), QStringLiteral("id"));
        ds.Open();
        ds.Append();
        ds.FieldByName(QStringLiteral("name")).SetValue(QStringLiteral("один"));
        ds.Post();
        // The COUNTER key is filled by the engine and read back after each Post: 1 for the first
        // row, 2 for the second.
        EXPECT_EQ(ds.FieldByName(QStringLiteral("id")).AsInteger(), 1);
        ds.Append();
        ds.Post(); // no value at all: the table's defaults
        EXPECT_EQ(ds.FieldByName(QStringLiteral("id")).AsInteger(), 2);
        EXPECT_TRUE(ds.FieldByName(QStringLiteral("name")).IsNull());
    }
    EXPECT_EQ(TcDbHelper::ScalarString(QStringLiteral("name"), QStringLiteral("select [name] from [items]")),
              QStringLiteral("один"));
    // Clears the shared folder so later tests do not use this temporary one.
    TcDbHelper::SetDatabaseFolder(QString());
}
