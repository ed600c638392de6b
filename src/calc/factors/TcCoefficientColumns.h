#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class TcQuery;

// The coefficient set of one hierarchy row as SQL literals, for copying it
// onto a new child row: the indices and reference ids as integers, the reals
// in the dot format, [rbk_enabled] as -1 / 0. A null reads as 0 (false).
class TcCoefficientColumns
{
public:
    // "[cb1], [cb2], ..." of the eight columns, for a select list.
    static QString SelectList();
    // Reads the eight columns of the query's current row.
    explicit TcCoefficientColumns(const TcQuery& row);

    QString Literal(const QString& column) const { return m_literals.value(column); }
    // The literals of the given columns, joined by ", ".
    QString Values(const QStringList& columns) const;

private:
    QHash<QString, QString> m_literals;
};
