#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The assignment list of an UPDATE statement: items "[column] = literal" in
// the order added, joined by ", ". Booleans are written as True / False here
// (the models write -1 / 0). The builder does not validate: a bad nullable
// integer text fails when the statement runs.
class TcUpdateSet
{
public:
    // The empty date of a masked date field.
    static const QString EmptyDateMask; // "  .  .    "

    void Add(const QString& column, int value);
    void Add(const QString& column, double value);
    // Rounded to the given number of decimals, halves away from zero.
    void Add(const QString& column, int decimals, double value);
    void Add(const QString& column, const QDate& value);
    void Add(const QString& column, bool value);
    void Add(const QString& column, const QString& value);
    void Add(const QString& column, const char* value) { Add(column, QString::fromUtf8(value)); }
    // Trimmed text unquoted, or NULL when blank.
    void AddNullableInt(const QString& column, const QString& text);
    // NULL for the empty mask, else the text in double quotes.
    void AddNullableDate(const QString& column, const QString& text);

    QString GetSetString() const;
    int Count() const { return static_cast<int>(m_items.size()); }

    static QString SqlEsc(const QString& text);
    // Int(x * 10^n + 0.5) / 10^n, with - 0.5 below zero.
    static double RoundTo(double value, int decimals);

private:
    void AddItem(const QString& column, const QString& literal);

    QStringList m_items;
};
