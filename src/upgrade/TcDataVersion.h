#pragma once

#include <QString>
#include <QStringList>

// What a data database's "db_version" means to this program. Only a version
// the migration chain starts from, or the current one, may be opened: a file
// of a newer program, or one whose version cannot be read, would be changed
// by code that does not know its layout.
class TcDataVersion
{
public:
    enum class Verdict { Known, Newer, Unknown, Unreadable };

    // `known`: the versions the chain brings to `current` (current included).
    static Verdict Judge(const QString& version, const QStringList& known, const QString& current);

    // The user's text for a verdict other than Known about the file `path`.
    static QString Message(Verdict verdict, const QString& version, const QString& current, const QString& path);

private:
    // The numbers of "3.9.3"; empty when the text is not such a version.
    static QList<int> Numbers(const QString& version);
    static bool Greater(const QList<int>& left, const QList<int>& right);
};
