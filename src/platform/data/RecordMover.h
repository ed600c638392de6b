#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

class DataSet;

// Moves one record of a DataSet shown in the order of an ordering field
// (rows sorted by it) from one place to another by exchanging ordering
// values: the moved record takes the value of the record at the target,
// every record between takes the value of its neighbour on the moved
// record's side, and the values of the set as a whole stay the same. Each
// changed record is posted at once; the moved record is current at the end.
//
// Records are found again by the set's key between the posts (a sorted set
// re-places each posted record); a set without a key is taken as kept in
// the order of its positions. Places are 0-based rows.
class RecordMover
{
public:
    explicit RecordMover(DataSet& dataSet, const QString& orderingField = QStringLiteral("ordering"));

    // A move is possible to another row of the set.
    bool CanMove(int from, int to) const;
    // Nothing when the move is not possible. A failed post cancels the
    // record's edit and reaches the caller; the records posted before keep
    // their new values.
    void Move(int from, int to);

    // The ordering values of the rows after moving `from` to `to`, from the
    // values before (row i of the result is the record that was at row i
    // before). Exposed for the arithmetic's own checks.
    static QVector<QVariant> Shifted(const QVector<QVariant>& values, int from, int to);

private:
    void Store(const QVariant& identity, const QVariant& value);
    void GoTo(const QVariant& identity);

    DataSet& m_dataSet;
    QString m_field;
    int m_keyIndex = -1;
};
