#pragma once

#include <QDateTime>
#include <QString>

// Dates are stored as ISO text so that they order and compare correctly:
// "yyyy-MM-dd" at midnight, "yyyy-MM-dd hh:mm:ss" otherwise (one text per
// moment, so equal dates compare equal). Input may also be the user's short
// date format (QLocale()), dd.MM.yyyy, a Jet #MM/dd/yyyy# literal or a day
// number counted from 1899-12-30 as Jet keeps dates.
class JetDateText
{
public:
    // Any accepted form; an invalid QDateTime when the text is not a date.
    static QDateTime Parse(const QString& text);
    // The month/day/year order of a #...# literal.
    static QDateTime ParseJetLiteral(const QString& text);
    static QDateTime FromDayNumber(double days);
    static QString Canonical(const QDateTime& when);
};
