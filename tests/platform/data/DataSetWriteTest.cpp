/*
 * Tests writing through a DataSet opened on the fixture's join: inserts by Append and Post,
 * updates by Edit and Post, Delete, Cancel, and posting by moving away. They also cover
 * before-post and after-post hooks, failed writes, literals for quoted text, decimals, dates and
 * nulls, and the states in which fields may change. Each write is checked in the set and in
 * [rows], through the fixture's Scalar and Stored helpers. Stored reads one column of the row with
 * a given id.
 */
#include "base/TcError.h"
#include "platform/data/DataSetFixture.h"
#include "platform/jet/JetError.h"

#include <QDate>
#include <QDateTime>

namespace {
// Shorthand for FieldByName with a Latin-1 name.
DataField F(DataSet& ds, const char* name)
{
    return ds.FieldByName(QString::fromLatin1(name));
}
}

// The OnNewRecord hook fills id_site on Append without marking the record modified. Post writes
// only the table's columns, so site_name and twice are set but not written, and no site row is
// added. The key comes back as 4, after ids 1 to 3.
TEST_F(DataSetFixture, AppendPostInsertsTableColumnsAndReadsKeyBack)
{
    ds.SetOnNewRecord([](DataSet& set) { set.FieldByName(QStringLiteral("id_site")).SetValue(2); });
    ds.Open();
    ds.Append();
    EXPECT_EQ(ds.GetState(), DataSet::State::Insert);
    EXPECT_FALSE(ds.Modified()); // defaults of the hook do not count
    // The new record follows the three existing ones.
    EXPECT_EQ(ds.RecNo(), 4);
    F(ds, "name").SetValue(QStringLiteral("Бензол"));
    F(ds, "amount").SetValue(0.75);
    F(ds, "site_name").SetValue(QStringLiteral("не пишется"));
    F(ds, "twice").SetValue(99);
    ds.Post();
    EXPECT_EQ(ds.GetState(), DataSet::State::Browse);
    EXPECT_EQ(F(ds, "id").AsInteger(), 4);
    EXPECT_EQ(Scalar(QStringLiteral("select max([id]) from [rows]")).toInt(), 4);
    EXPECT_EQ(Stored(QStringLiteral("name"), 4).toString(), QStringLiteral("Бензол"));
    EXPECT_EQ(Stored(QStringLiteral("id_site"), 4).toInt(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [site]")).toInt(), 2); // joined field not written
    // The stored columns are read back: the column default of [flag] shows.
    EXPECT_TRUE(F(ds, "flag").AsBoolean());
    EXPECT_EQ(F(ds, "site_name").AsString(), QStringLiteral("не пишется"));
}

// The update writes only the changed amount, and only to the row with id 2. The ordering changed
// in the table beforehand survives and is read back into the set, and rows 1 and 3 keep their
// amounts. The text 3,5 is read with the decimal comma.
TEST_F(DataSetFixture, EditPostUpdatesChangedFieldsOfThatRowOnly)
{
    ds.Open();
    ds.Locate(QStringLiteral("id"), 2);
    // Changed behind the set's back: an update of other fields must keep it.
    db->Exec(QStringLiteral("update [rows] set [ordering] = 20 where [id] = 2"));
    ds.Edit();
    F(ds, "amount").SetValue(QStringLiteral("3,5"));
    ds.Post();
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("amount"), 2).toDouble(), 3.5);
    EXPECT_EQ(Stored(QStringLiteral("ordering"), 2).toInt(), 20);
    EXPECT_EQ(F(ds, "ordering").AsInteger(), 20); // read back after the write
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("amount"), 1).toDouble(), 1.5);
    EXPECT_TRUE(Stored(QStringLiteral("amount"), 3).isNull());
}

// Delete during an edit finds the row by the key it was read with, not the edited 77, and ends the
// edit. The next record, Сажа, takes RecNo 2. Deleting the last record then steps back to the one
// before it.
TEST_F(DataSetFixture, DeleteRemovesTheRowByKey)
{
    ds.Open();
    ds.SetRecNo(2);
    ds.Edit();
    F(ds, "id").SetValue(77); // an edited key: the row is still found by the stored one
    ds.Delete();
    EXPECT_EQ(ds.GetState(), DataSet::State::Browse);
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(F(ds, "name").AsString(), QStringLiteral("Сажа"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [rows] where [id] = 2")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [rows]")).toInt(), 2);
    ds.Last();
    ds.Delete();
    EXPECT_EQ(ds.RecNo(), 1);
}

// Cancel brings back the edited and nulled values as they were read, and cancelling an Append
// drops the new record and returns to record 3. The table is untouched either way.
TEST_F(DataSetFixture, CancelRestoresValuesAndDropsNewRecord)
{
    ds.Open();
    ds.SetRecNo(2);
    ds.Edit();
    F(ds, "name").SetValue(QStringLiteral("другое"));
    F(ds, "amount").SetNull();
    ds.Cancel();
    EXPECT_EQ(F(ds, "name").AsString(), QStringLiteral("Ёлочная пыль"));
    EXPECT_DOUBLE_EQ(F(ds, "amount").AsDouble(), 2.25);
    ds.Append();
    F(ds, "name").SetValue(QStringLiteral("новое"));
    ds.Cancel();
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [rows]")).toInt(), 3);
    EXPECT_EQ(Stored(QStringLiteral("name"), 2).toString(), QStringLiteral("Ёлочная пыль"));
}

// Moving off a new record with no field set drops it, while moving off an edited record posts it.
TEST_F(DataSetFixture, MovingAwayPostsChangesAndDropsUntouchedRecords)
{
    ds.Open();
    ds.Append();
    ds.First();
    EXPECT_EQ(ds.RecordCount(), 3); // nothing was set: the new record is gone
    ds.Edit();
    F(ds, "amount").SetValue(5);
    ds.Next();
    EXPECT_EQ(ds.GetState(), DataSet::State::Browse);
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("amount"), 1).toDouble(), 5.0);
}

// The before-post hook runs inside Post, and the fields it sets are written: total = amount * 10,
// so 1.25 gives 12.5. When the hook throws, nothing is written, the set stays in Edit with what
// the hook set (4 * 10 = 40), and the after-post hook is skipped. That hook runs once per
// successful post, in Browse.
TEST_F(DataSetFixture, BeforePostHookChangesFieldsOrAbortsPost)
{
    bool fail = false;
    ds.SetBeforePost([&fail](DataSet& set) {
        set.FieldByName(QStringLiteral("total"))
            .SetExtended(set.FieldByName(QStringLiteral("amount")).AsExtended() * 10);
        if (fail)
            throw TcError(QStringLiteral("отказ"));
    });
    int afterPosts = 0;
    ds.SetAfterPost([&afterPosts](DataSet& set) {
        ++afterPosts;
        EXPECT_EQ(set.GetState(), DataSet::State::Browse);
    });
    ds.Open();
    ds.Edit();
    F(ds, "amount").SetValue(1.25);
    ds.Post();
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("total"), 1).toDouble(), 12.5);
    EXPECT_EQ(afterPosts, 1);

    fail = true;
    ds.Edit();
    F(ds, "amount").SetValue(4);
    EXPECT_THROW(ds.Post(), TcError);
    EXPECT_EQ(ds.GetState(), DataSet::State::Edit);
    EXPECT_DOUBLE_EQ(F(ds, "total").AsDouble(), 40.0); // what the hook set before it failed
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("amount"), 1).toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("total"), 1).toDouble(), 12.5);
    EXPECT_EQ(afterPosts, 1);
    // Cancel goes back to the last stored values, so total is 12.5 again.
    ds.Cancel();
    EXPECT_DOUBLE_EQ(F(ds, "total").AsDouble(), 12.5);
}

// A write refused by the engine throws JetError and leaves the new record in Insert with no key. A
// later Post of the same record succeeds and gets id 4.
TEST_F(DataSetFixture, FailedWriteKeepsTheNewRecordForAnotherTry)
{
    ds.Open();
    ds.Append();
    F(ds, "name").SetValue(QStringLiteral("без площадки")); // [id_site] is NOT NULL
    EXPECT_THROW(ds.Post(), JetError);
    EXPECT_EQ(ds.GetState(), DataSet::State::Insert);
    EXPECT_TRUE(F(ds, "id").IsNull());
    F(ds, "id_site").SetValue(1);
    ds.Post();
    EXPECT_EQ(F(ds, "id").AsInteger(), 4);
}

// Values reach the table intact: double quotes inside text, a decimal with many digits, a number
// typed with a decimal comma, and a date, which is stored as midnight of that day.
TEST_F(DataSetFixture, LiteralsKeepQuotesDotsDatesAndNulls)
{
    const QString quoted = QStringLiteral("ООО \"Ромашка\" и \"\"двойные\"\"");
    ds.Open();
    ds.Edit();
    F(ds, "name").SetValue(quoted);
    F(ds, "amount").SetValue(1234567.125);
    F(ds, "total").SetValue(QStringLiteral("0,5"));
    F(ds, "made").SetValue(QDate(2015, 4, 1));
    ds.Post();
    EXPECT_EQ(Stored(QStringLiteral("name"), 1).toString(), quoted);
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("amount"), 1).toDouble(), 1234567.125);
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("total"), 1).toDouble(), 0.5);
    EXPECT_EQ(Stored(QStringLiteral("made"), 1).toDateTime(), QDateTime(QDate(2015, 4, 1), QTime(0, 0)));
    EXPECT_EQ(F(ds, "made").AsDateTime().date(), QDate(2015, 4, 1));

    ds.Edit();
    F(ds, "name").SetNull();
    F(ds, "amount").SetValue(QStringLiteral("  ")); // an empty number is a null
    F(ds, "flag").SetNull();                        // YESNO is never null
    EXPECT_TRUE(F(ds, "amount").IsNull());
    EXPECT_EQ(F(ds, "flag").Value(), QVariant(0));
    ds.Post();
    EXPECT_TRUE(Stored(QStringLiteral("name"), 1).isNull());
    EXPECT_TRUE(Stored(QStringLiteral("amount"), 1).isNull());
    EXPECT_EQ(Stored(QStringLiteral("flag"), 1).toInt(), 0);
}

// Fields exist only while the set is open, and they take values only in Edit or Insert. A
// non-number refused for a number field leaves the record unmodified. Post of an unmodified edit
// only returns to Browse, and Edit on a closed set throws.
TEST_F(DataSetFixture, FieldsChangeOnlyInEditOrInsert)
{
    EXPECT_THROW(F(ds, "name"), TcError); // closed: no fields yet
    ds.Open();
    EXPECT_THROW(F(ds, "name").SetValue(QStringLiteral("x")), TcError);
    EXPECT_THROW(F(ds, "name").SetNull(), TcError);
    ds.Edit();
    EXPECT_THROW(F(ds, "amount").SetValue(QStringLiteral("много")), TcError);
    EXPECT_FALSE(ds.Modified());
    ds.Post(); // nothing changed: no statement, back to Browse
    EXPECT_EQ(ds.GetState(), DataSet::State::Browse);
    ds.Close();
    EXPECT_THROW(ds.Edit(), TcError);
}
