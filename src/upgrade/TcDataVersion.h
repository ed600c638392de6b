#pragma once

#include <QString>
#include <QStringList>

// What a data database's "db_version" means to this program. A file of a newer
// program, or one whose version cannot be read, is not opened: it would be
// changed by code that does not know its layout. An older version the chain
// does not know is left as it is and opened.
class TcDataVersion
{
public:
    enum class Verdict { Known, Newer, Unknown, Unreadable };

    // `known`: the versions the chain brings to `current` (current included).
    static Verdict Judge(const QString& version, const QStringList& known, const QString& current);

    // The user's text for a verdict that stops the start (Newer, Unreadable)
    // about the file `path`; empty for the others.
    static QString Message(Verdict verdict, const QString& version, const QString& current, const QString& path);

private:
    // The numbers of "3.9.3"; empty when the text is not such a version.
    static QList<int> Numbers(const QString& version);
    static bool Greater(const QList<int>& left, const QList<int>& right);
};
