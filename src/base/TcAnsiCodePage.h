#pragma once

#include <QByteArray>
#include <QString>

// The system's ANSI code page of the program's files, which is Windows-1251
// on every system the files travel between. Characters the code page lacks
// become "?" on the way in; bytes it leaves undefined become U+FFFD on the
// way out, so neither direction ever fails.
class TcAnsiCodePage
{
public:
    static QByteArray Encode(const QString& text);
    static QString Decode(const QByteArray& bytes);
};
