#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The stored values a recount computes from. SQL computes with whatever a
// column holds: a text ("1,5", "abc", "") counts as a wrong number and an
// infinite value gives infinite or null payments. Require stops the recount
// before it writes anything.
class TcRecountInput
{
public:
    // Raises TcError naming the table, the row (its key column) and the
    // column of the first value among the rows where [field] = id that is a
    // text or not a finite number. Nulls pass (they compute to nulls, as
    // before).
    static void Require(const QString& table, const QStringList& columns, const QString& field, int id,
                        const QString& key = QStringLiteral("id"));
    // The same error for one value, as a row model computed it for the row
    // (its key) before storing it.
    static void RequireComputable(const QString& table, const QString& row, const QString& column,
                                  const QVariant& value);
    // Raises TcError naming the row [key] = id and the first of the columns
    // whose value is below 0.
    static void RequireNotNegative(const QString& table, const QStringList& columns, const QString& key, int id);
};
