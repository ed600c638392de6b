#pragma once

#include <QString>

// One <ROW .../> line of a data packet. Attributes keep the order they are
// added in; values go in double quotes unless added as single.
class TcPacketRow
{
public:
    // The value as it is, except the three characters that would break the
    // row (&, " and <), which are escaped.
    TcPacketRow& Add(const char* name, const QString& value);
    // The value XML-escaped, in double quotes.
    TcPacketRow& Escaped(const char* name, const QString& value);
    // The value XML-escaped, in apostrophes.
    TcPacketRow& Single(const char* name, const QString& value);

    QString Text() const;

    // & first, then ", ', > and <.
    static QString Escape(const QString& text);
    // Only &, " and <: a value that is well-formed in double quotes stays
    // byte for byte as it is.
    static QString Protect(const QString& text);

private:
    TcPacketRow& Put(const char* name, const QString& value, QChar quote);

    QString m_attributes;
};
