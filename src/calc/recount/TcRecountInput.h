#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The stored values a recount computes from and the amounts it writes. SQL
// computes with whatever a column holds: a text ("1,5", "abc", "") counts as
// a wrong number, an infinite value gives infinite or null payments, a
// value too small for a normal number loses its digits, and an amount of
// 10^12 roubles or more cannot be carried to the kopeck (money keeps 14
// significant digits). Require stops the recount before it writes
// anything; the exports run the same checks over the quarter they write.
class TcRecountInput
{
public:
    // The smallest magnitude that is refused: 10^12 roubles.
    static constexpr double kLimit = 1e12;

    // Raises TcError naming the table, the row (its key column) and the
    // column of the first value among the rows where [field] = id that is a
    // text or not a number the payment can be computed from (Computable).
    // Nulls pass (they compute to nulls, as before).
    static void Require(const QString& table, const QStringList& columns, const QString& field, int id,
                        const QString& key = QStringLiteral("id"));
    // The same error for one value, as a row model computed it for the row
    // (its key) before storing it.
    static void RequireComputable(const QString& table, const QString& row, const QString& column,
                                  const QVariant& value);
    // A finite number below kLimit in magnitude and 0 or a normal number
    // (not one of the tiny values that have lost their digits), or null.
    static bool Computable(const QVariant& value);
    // Raises TcError naming the row [key] = id and the first of the columns
    // whose value is below 0.
    static void RequireNotNegative(const QString& table, const QStringList& columns, const QString& key, int id);
    // The same for the rows where [field] = id, each named by its [key].
    static void RequireNotNegative(const QString& table, const QStringList& columns, const QString& field, int id,
                                   const QString& key);

    // The stored values each table's recount statements compute from.
    static const QStringList& AirInput();
    static const QStringList& TransportInput();
    static const QStringList& WaterInput();
    static const QStringList& WasteInput();
    // The amounts and payments each table's statements write.
    static const QStringList& AirOutput();
    static const QStringList& TransportOutput();
    static const QStringList& WaterOutput();
    static const QStringList& WasteOutput();
    // The three reliefs of an OKTMO section.
    static const QStringList& Reliefs();
    // The totals of an OKTMO section the section recount writes.
    static const QStringList& SectionOutput();
};
