/*
 * Tests the model-style signals a DataSet sends as it opens, appends, edits, cancels, deletes,
 * re-sorts and posts while its controls are disabled. SignalLog connects to the eight reset and
 * row signals. It logs each one as a line with the record count read at that moment, so a test
 * checks both the order of signals and whether the count changed before or after each one.
 * QSignalSpy covers the signal arguments and StateChanged.
 */
#include "base/TcError.h"
#include "platform/data/DataSetFixture.h"

#include <QSignalSpy>
#include <QStringList>

namespace {
// Every signal of a data set as "<name> <row>" in the order sent, with the
// record count the set reported at that moment.
class SignalLog
{
public:
    // Connects when constructed, so only signals sent after the log exists are recorded; a log
    // made after Open sees none of Open's signals.
    explicit SignalLog(DataSet& ds) : m_ds(ds)
    {
        Track(&DataSet::AboutToReset, "AboutToReset");
        Track(&DataSet::Reset, "Reset");
        Track(&DataSet::RowAboutToBeInserted, "AboutToInsert");
        Track(&DataSet::RowInserted, "Inserted");
        Track(&DataSet::RowAboutToBeRemoved, "AboutToRemove");
        Track(&DataSet::RowRemoved, "Removed");
        Track(&DataSet::RowChanged, "Changed");
        Track(&DataSet::CurrentRowChanged, "Current");
    }

    // Hands over the lines gathered since the last Take and starts an empty list, so each check
    // sees only the steps just before it.
    QStringList Take() { return std::exchange(m_lines, {}); }

private:
    // Overload for signals without a row; the one below takes those that carry one, and connect
    // picks by the member pointer's signature.
    void Track(void (DataSet::*signal)(), const char* name)
    {
        QObject::connect(&m_ds, signal, [this, name] {
            m_lines << QStringLiteral("%1 n=%2").arg(QString::fromLatin1(name)).arg(m_ds.RecordCount());
        });
    }
    void Track(void (DataSet::*signal)(int), const char* name)
    {
        QObject::connect(&m_ds, signal, [this, name](int row) {
            m_lines << QStringLiteral("%1 %2 n=%3").arg(QString::fromLatin1(name)).arg(row).arg(m_ds.RecordCount());
        });
    }

    // The set must outlive the log, since the lambdas read its RecordCount.
    DataSet& m_ds;
    QStringList m_lines;
};
}

// Open wraps the load in a reset, with count 0 before and 3 after, and makes row 0 current. Append
// announces row 3, with count 3 before the insert and 4 after. Post then sends one Changed for the
// field set and one for the stored record. Rows in signals are 0-based, so SetRecNo(2) reports
// Current 1.
TEST_F(DataSetFixture, SignalsFollowInsertChangeAndRemove)
{
    SignalLog log(ds);
    ds.Open();
    EXPECT_EQ(log.Take(), QStringList({"AboutToReset n=0", "Reset n=3", "Current 0 n=3"}));

    QSignalSpy inserted(&ds, &DataSet::RowInserted);
    QSignalSpy changed(&ds, &DataSet::RowChanged);
    QSignalSpy removed(&ds, &DataSet::RowRemoved);
    QSignalSpy state(&ds, &DataSet::StateChanged);

    ds.Append();
    ds.FieldByName(QStringLiteral("id_site")).SetValue(1);
    ds.Post();
    EXPECT_EQ(log.Take(), QStringList({"AboutToInsert 3 n=3", "Inserted 3 n=4", "Current 3 n=4", "Changed 3 n=4",
                                       "Changed 3 n=4"}));
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(0).toInt(), 3);
    EXPECT_EQ(changed.count(), 2); // the field, then the posted record with its key
    // Append switches to Insert and Post back to Browse; only these two state changes are sent.
    ASSERT_EQ(state.count(), 2);
    EXPECT_EQ(state.at(0).at(0).value<DataSet::State>(), DataSet::State::Insert);
    EXPECT_EQ(state.at(1).at(0).value<DataSet::State>(), DataSet::State::Browse);

    ds.SetRecNo(2);
    ds.Edit();
    ds.FieldByName(QStringLiteral("name")).SetValue(QStringLiteral("x"));
    // Cancelling the edit sends a second Changed for row 1 as its values come back, and no row is
    // removed.
    ds.Cancel();
    EXPECT_EQ(log.Take(), QStringList({"Current 1 n=4", "Changed 1 n=4", "Changed 1 n=4"}));

    // After deleting row 1, row 1 stays current, now holding the next record.
    ds.Delete();
    EXPECT_EQ(log.Take(), QStringList({"AboutToRemove 1 n=4", "Removed 1 n=3", "Current 1 n=3"}));
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toInt(), 1);

    // Cancelling a new record takes it out with the remove pair and makes the last remaining row,
    // 2, current.
    ds.Append();
    ds.Cancel();
    EXPECT_EQ(log.Take(), QStringList({"AboutToInsert 3 n=3", "Inserted 3 n=4", "Current 3 n=4", "AboutToRemove 3 n=4",
                                       "Removed 3 n=3", "Current 2 n=3"}));
}

// In a sorted set, a posted record whose sort value belongs elsewhere is reported as removed from
// row 2 and inserted at row 0, after the two Changed signals of the edit. It then becomes current
// at its new row.
TEST_F(DataSetFixture, PostedRecordOfSortedSetMovesAsRemovalAndInsertion)
{
    ds.SetSortField(QStringLiteral("ordering"));
    ds.Open();
    ds.Last();
    SignalLog log(ds);
    ds.Edit();
    ds.FieldByName(QStringLiteral("ordering")).SetValue(-1);
    ds.Post();
    EXPECT_EQ(log.Take(), QStringList({"Changed 2 n=3", "Changed 2 n=3", "AboutToRemove 2 n=3", "Removed 2 n=2",
                                       "AboutToInsert 0 n=2", "Inserted 0 n=3", "Current 0 n=3"}));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("name")).AsString(), QStringLiteral("Сажа"));
}

// A before-post hook that computes several fields makes one change, sent
// with the stored record; a failed store sends it as well.
TEST_F(DataSetFixture, FieldsTheBeforePostHookSetsAreAnnouncedOnce)
{
    bool fail = false;
    ds.SetBeforePost([&fail](DataSet& rows) {
        rows.FieldByName(QStringLiteral("amount")).SetValue(3);
        rows.FieldByName(QStringLiteral("name")).SetValue(QStringLiteral("y"));
        rows.FieldByName(QStringLiteral("amount")).SetValue(4);
        if (fail)
            throw TcError(QStringLiteral("refused"));
    });
    ds.Open();
    SignalLog log(ds);
    ds.Edit();
    ds.FieldByName(QStringLiteral("name")).SetValue(QStringLiteral("x"));
    ds.Post();
    // The three SetValue calls inside the hook add no Changed of their own, and the last value, 4,
    // is the one kept.
    EXPECT_EQ(log.Take(), QStringList({"Changed 0 n=3", "Changed 0 n=3"}));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("amount")).AsInteger(), 4);

    fail = true;
    ds.Edit();
    EXPECT_THROW(ds.Post(), TcError);
    // When the hook throws, its one Changed is still sent and the set stays in Edit until the
    // Cancel below.
    EXPECT_EQ(log.Take(), QStringList({"Changed 0 n=3"}));
    EXPECT_EQ(ds.GetState(), DataSet::State::Edit);
    ds.Cancel();
}

// While controls are disabled, moves send nothing, and the first data change sends a single
// AboutToReset. DisableControls nests, so the first EnableControls here only undoes the second
// DisableControls.
TEST_F(DataSetFixture, DisabledControlsTurnChangesIntoOneReset)
{
    ds.Open();
    SignalLog log(ds);
    ds.DisableControls();
    ds.Next();
    ds.DisableControls();
    ds.EnableControls();
    EXPECT_TRUE(log.Take().isEmpty());
    ds.Edit();
    ds.FieldByName(QStringLiteral("amount")).SetValue(8);
    ds.Post();
    ds.Append();
    ds.FieldByName(QStringLiteral("id_site")).SetValue(2);
    ds.Post();
    ds.Delete();
    // The count is 3 again because the appended record was deleted.
    EXPECT_EQ(log.Take(), QStringList({"AboutToReset n=3"}));
    ds.EnableControls();
    // Enabling sends the Reset and the current row. Deleting the appended last record left row 2
    // current.
    EXPECT_EQ(log.Take(), QStringList({"Reset n=3", "Current 2 n=3"}));

    ds.DisableControls();
    ds.First();
    ds.EnableControls();
    EXPECT_EQ(log.Take(), QStringList({"Current 0 n=3"})); // moving only: no reset
}
