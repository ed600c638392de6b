#pragma once

#include <QDate>
#include <QString>

// The literal forms that every statement builder writes into Jet SQL text:
// integers in decimal, reals in the dot format of TcNumFormatter (never the
// user's separator), text in double quotes with inner quotes doubled, dates
// in the user's short date format in double quotes, booleans as -1 / 0.
class TcSqlLiteral
{
public:
    // Every double quote doubled; no quotes added.
    static QString Escape(const QString& text);
    static QString Text(const QString& text);
    // Patterns of the like operator that take the text as it is: "%", "_"
    // and "[" stand for themselves (each written as a one-character list),
    // double quotes are doubled. Contains: anywhere in the value; Prefix: at
    // its start.
    static QString LikeContains(const QString& text);
    static QString LikePrefix(const QString& text);
    static QString Integer(qint64 value);
    static QString Float(double value);
    static QString Boolean(bool value);
    static QString Date(const QDate& value);
    static QString Null();
};
