#pragma once

#include "platform/jet/JetRecordset.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>

// A forward reader over an open query, with typed getters of the named fields
// of the current row. Loop for as long as Next returns true:
//     while (query->Next()) { ... query->GetInteger("id") ... }
class TcQuery
{
public:
    explicit TcQuery(std::unique_ptr<JetRecordset> query);

    bool Next();

    int GetInteger(const QString& field) const;
    double GetDouble(const QString& field) const;
    long double GetExtended(const QString& field) const;
    QString GetString(const QString& field) const;
    bool GetBoolean(const QString& field) const;
    QDateTime GetDateTime(const QString& field) const;
    QVariant GetValue(const QString& field) const;
    // The amount rounded to two decimals, halves away from zero, as text with
    // two decimals ("12,50" under a comma separator).
    QString GetMoney(const QString& field) const;

    JetRecordset& Recordset() { return *m_query; }

    // The money text of a value; public for the views that format amounts.
    static QString FormatMoney(double value);

private:
    std::unique_ptr<JetRecordset> m_query;
    int m_recNo;
    int m_recordCount;
    bool m_atStart = true;  // the first Next stays on the first row
    bool m_started = false; // the first row has been handed out
};
