/*
 * Wraps a recordset and turns its current-row position into a while (Next()) loop. The first call
 * stays on the row the recordset opened on, later calls advance it, and the call after the last
 * row returns false. The getters read the named field and convert it through TcFieldValue; money
 * is rounded and padded to two decimals.
 */
#include "storage/TcQuery.h"

#include "base/TcFieldValue.h"
#include "base/TcNumFormatter.h"
#include "base/TcSystemLocale.h"

#include <QLocale>

#include <utility>

TcQuery::TcQuery(std::unique_ptr<JetRecordset> query)
    : m_query(std::move(query)), m_recNo(m_query->RecNo()), m_recordCount(m_query->RecordCount())
{
}

// With three rows and RecNo 1 at open: the first call returns true on row 1, the second and third
// advance to rows 2 and 3, and the fourth sees recNo 3 >= 3 and returns false. With one row, the
// second call already returns false.
bool TcQuery::Next()
{
    // An empty result never advances the recordset.
    if (m_recordCount == 0)
        return false;
    if (m_recNo >= m_recordCount && m_started) {
        m_started = false;
        return false;
    }
    if (m_recNo == 1 && m_atStart) {
        m_atStart = false;
        m_started = true;
        return true;
    }
    m_atStart = true;
    m_query->Next();
    m_recNo = m_query->RecNo();
    return true;
}

int TcQuery::GetInteger(const QString& field) const
{
    return static_cast<int>(TcFieldValue::AsInteger(GetValue(field)));
}

double TcQuery::GetDouble(const QString& field) const
{
    return TcFieldValue::AsDouble(GetValue(field));
}

long double TcQuery::GetExtended(const QString& field) const
{
    return TcFieldValue::AsExtended(GetValue(field));
}

QString TcQuery::GetString(const QString& field) const
{
    return TcFieldValue::AsString(GetValue(field));
}

bool TcQuery::GetBoolean(const QString& field) const
{
    return TcFieldValue::AsBoolean(GetValue(field));
}

QDateTime TcQuery::GetDateTime(const QString& field) const
{
    return TcFieldValue::AsDateTime(GetValue(field));
}

QVariant TcQuery::GetValue(const QString& field) const
{
    return m_query->FieldByName(field);
}

QString TcQuery::GetMoney(const QString& field) const
{
    return FormatMoney(GetDouble(field));
}

QString TcQuery::FormatMoney(double value)
{
    // Adding 0.0 turns a rounded -0.0 into +0.0, so -0.001 shows as "0,00".
    const double rounded = TcNumFormatter::ScaledHalfAwayExact(value, 2) / 100.0 + 0.0; // no "-0"
    QString text = TcFieldValue::FormatDouble(rounded, QLocale());
    const QString separator = TcSystemLocale::DecimalSeparator();
    if (text.contains(separator)) {
        // With one decimal shown, a zero is appended: 12.5 gives "12,5" and then "12,50". A whole
        // value gets the separator and "00", so 12 gives "12,00".
        if (text.size() >= 2 && text.at(text.size() - 2) == QLatin1Char(','))
            text += QLatin1Char('0');
    } else {
        text += separator + QStringLiteral("00");
    }
    return text;
}
