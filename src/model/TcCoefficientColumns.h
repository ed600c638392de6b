#pragma once

#include <QString>
#include <QStringList>

class TcQuery;

// The eight coefficient columns of a hierarchy row, named, read and written
// as SQL in this one place: the coefficient sets of the table models
// (TFactors) and of the calculation (TcFactors) and the copy of a set onto a
// new child row all go through it. Literals: the indices and reference ids
// as integers, the reals in the dot format, [rbk_enabled] as -1 / 0. A null
// reads as 0 (false).
class TcCoefficientColumns
{
public:
    int cb1 = 0;
    int cb2 = 0;
    int atmosphereFactorId = 0;
    int waterFactorId = 0;
    double cf = 0.0;
    double rbK = 0.0;
    bool rbkEnabled = false;
    double sDop = 0.0;

    TcCoefficientColumns() = default;
    // Reads the eight columns of the query's current row.
    explicit TcCoefficientColumns(const TcQuery& row);

    // "[cb1], [cb2], ..." of the eight columns, for a select list.
    static QString SelectList();
    // "[cb1] = ..., ..., [s_dop] = ..." of the eight columns, for an update.
    QString Assignments() const;

    // The literal of one of the eight columns; empty for any other name.
    QString Literal(const QString& column) const;
    // The literals of the given columns, joined by ", ".
    QString Values(const QStringList& columns) const;
};
