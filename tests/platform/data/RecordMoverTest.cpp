/*
 * Tests RecordMover, which reorders the records of a set sorted by ordering by passing the
 * ordering values round among the rows from one place to the other. The values in the table stay
 * the same multiset throughout. The fixture class refills [rows] and opens the set on site 1,
 * sorted by ordering. Names reads the order shown, StoredNames the table's order and
 * StoredOrderings the values by id.
 */
#include "platform/data/RecordMover.h"

#include "platform/data/DataSetFixture.h"

#include <QSignalSpy>

#include <algorithm>

namespace {
// Five rows of one site with the orderings given, the set sorted by ordering.
class RecordMoverTest : public DataSetFixture
{
protected:
    // Empties [rows] and adds one row per ordering through Row, named r1, r2 and so on in the
    // order given, then opens the set sorted ascending.
    void Load(const QList<int>& orderings)
    {
        db->Exec(QStringLiteral("delete from [rows]"));
        for (int i = 0; i < orderings.size(); ++i) {
            const QByteArray name = QByteArray("r") + QByteArray::number(i + 1);
            Row(1, name.constData(), "0", orderings[i]);
        }
        ds.SetCommandText(QStringLiteral("select [id], [name], [ordering] from [rows] where [id_site] = 1 "
                                         "ORDER BY [ordering] ASC"));
        ds.SetSortField(QStringLiteral("ordering"));
        ds.Open();
    }

    // Names in the order shown, and the stored orderings in that order.
    QStringList Names()
    {
        QStringList names;
        for (int row = 0; row < ds.RecordCount(); ++row)
            names << ds.Value(row, ds.FieldIndex(QStringLiteral("name"))).toString();
        return names;
    }
    QStringList StoredNames()
    {
        QStringList names;
        for (const auto& row : db->Query(QStringLiteral("select [name] from [rows] order by [ordering], [id]")).rows)
            names << row.value(0).toString();
        return names;
    }
    QList<int> StoredOrderings()
    {
        QList<int> values;
        for (const auto& row : db->Query(QStringLiteral("select [ordering] from [rows] order by [id]")).rows)
            values << row.value(0).toInt();
        return values;
    }
};

QStringList Split(const char* names)
{
    return QString::fromLatin1(names).split(QLatin1Char(' '));
}
}

// For each move, the shown and stored orders match the expected order, the moved record is current
// at its target row and the set is in Browse. The orderings are the original values, each row
// holding its place's value. For example, moving 1 to 3 over 10 20 35 40 57 gives r2 the 40, and
// r3 and r4 move up to take 20 and 35.
TEST_F(RecordMoverTest, MovesRowsByExchangingOrderings)
{
    const struct
    {
        int from, to;
        const char* shown;
    } cases[] = {
        {1, 3, "r1 r3 r4 r2 r5"}, // down
        {3, 1, "r1 r4 r2 r3 r5"}, // up
        {0, 1, "r2 r1 r3 r4 r5"}, // adjacent, down
        {2, 1, "r1 r3 r2 r4 r5"}, // adjacent, up
        {0, 4, "r2 r3 r4 r5 r1"}, // first to last
        {4, 0, "r5 r1 r2 r3 r4"}, // last to first
    };
    const QList<int> orderings{10, 20, 35, 40, 57};
    for (const auto& test : cases) {
        Load(orderings);
        RecordMover mover(ds);
        ASSERT_TRUE(mover.CanMove(test.from, test.to));
        mover.Move(test.from, test.to);
        const QString what = QStringLiteral("%1 -> %2").arg(test.from).arg(test.to);
        EXPECT_EQ(Names(), Split(test.shown)) << what.toStdString();
        EXPECT_EQ(StoredNames(), Split(test.shown)) << what.toStdString();
        EXPECT_EQ(ds.CurrentRow(), test.to) << what.toStdString();
        EXPECT_EQ(ds.GetState(), DataSet::State::Browse);
        QList<int> values = StoredOrderings();
        std::sort(values.begin(), values.end());
        EXPECT_EQ(values, orderings) << what.toStdString();
        // Shown in the stored order, the values are those of the places.
        for (int row = 0; row < ds.RecordCount(); ++row)
            EXPECT_EQ(ds.Value(row, ds.FieldIndex(QStringLiteral("ordering"))).toInt(), orderings[row]);
    }
}

// A move needs two different rows, both below the record count (0 to 2 here). Move to the same row
// writes nothing.
TEST_F(RecordMoverTest, OnlyAMoveToAnotherRowIsPossible)
{
    Load({1, 2, 3});
    RecordMover mover(ds);
    EXPECT_FALSE(mover.CanMove(1, 1));
    EXPECT_FALSE(mover.CanMove(-1, 1));
    EXPECT_FALSE(mover.CanMove(0, 3));
    EXPECT_TRUE(mover.CanMove(0, 2));
    mover.Move(1, 1);
    EXPECT_EQ(StoredOrderings(), (QList<int>{1, 2, 3}));
}

// Equal orderings are still only passed round: r1, moved from 0 to 3, takes the last place's 7,
// and the values stay 5 5 7 7.
TEST_F(RecordMoverTest, EqualOrderingsKeepTheirValues)
{
    Load({5, 5, 7, 7});
    RecordMover(ds).Move(0, 3);
    QList<int> values = StoredOrderings();
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (QList<int>{5, 5, 7, 7}));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("name")).AsString(), QStringLiteral("r1"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ordering")).AsInteger(), 7);
}

// The edit open on row 2 is posted before the move, so the edited name shows. The move is shown
// through a single Reset with no row insertions, and r4 ends current at row 0.
TEST_F(RecordMoverTest, PostsAPendingEditFirstAndShowsTheSetOnceAtTheEnd)
{
    Load({1, 2, 3, 4});
    ds.SetCurrentRow(2);
    ds.Edit();
    ds.FieldByName(QStringLiteral("name")).SetValue(QStringLiteral("правка"));
    QSignalSpy resets(&ds, &DataSet::Reset);
    QSignalSpy inserted(&ds, &DataSet::RowInserted);
    RecordMover(ds).Move(3, 0);
    EXPECT_EQ(Names(), (QStringList{"r4", "r1", "r2", QStringLiteral("правка")}));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(ds.CurrentRow(), 0);
}

// Worked cases: (0, 2) over 1 2 3 4 takes the value at index 2 to index 0 and shifts 1 and 2
// right, giving 3 1 2 4. (3, 1) takes the value at index 1 to index 3 and shifts 3 and 4 left.
// Equal indices return the values unchanged.
TEST(RecordMoverArithmetic, ShiftedKeepsTheValues)
{
    const QVector<QVariant> values{1, 2, 3, 4};
    EXPECT_EQ(RecordMover::Shifted(values, 0, 2), (QVector<QVariant>{3, 1, 2, 4}));
    EXPECT_EQ(RecordMover::Shifted(values, 3, 1), (QVector<QVariant>{1, 3, 4, 2}));
    EXPECT_EQ(RecordMover::Shifted(values, 2, 2), values);
}
