#pragma once

#include <QString>

// The texts of the waste cascade: header captions, the error line and the
// warnings. Names are quoted as they are; computed numbers are written in the
// user's number format, stored values by their field's own text.
class TcWasteCascadeText
{
public:
    // "в 1 квартале", "во 2 квартале", ...
    static QString Phrase(int quarter);

    static QString ObjectCaption(const QString& fixedName);
    static QString SiteCaption(const QString& siteName, int quarter, int year);
    static QString NoFixedObject();

    static QString QuarterMissing(const QString& fixedName, int quarter);
    static QString WasteMissing(const QString& name, int quarter, int current);
    static QString Duplicates(const QString& name, int quarter, int current);
    static QString LimitChanged(const QString& name, int quarter, const QString& limitText, int previousQuarter,
                                long double previousLimit);
    // Column 7 (within the limit) or 8 (above it) stored wrong in the quarter.
    static QString WrongColumn(const QString& name, int quarter, int column, const QString& storedText,
                               long double right);

    static QString Number(long double value);

private:
    static QString Quoted(const QString& text);
};
