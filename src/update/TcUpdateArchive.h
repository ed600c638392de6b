#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The zip archives of the update server, protected by a password with the
// traditional zip encryption.
class TcUpdateArchive
{
public:
    // Entry name and the file whose content it takes.
    using Entries = QList<QPair<QString, QString>>;

    // Writes a new archive; raises TcError.
    static void Pack(const QString& archive, const Entries& entries, const QByteArray& password);
    // Unpacks every file entry into folder and returns the written paths.
    // An entry whose name would leave the folder, or two entries that name
    // one file (after normalising the path and folding the case), refuse the
    // whole archive before anything is written. Raises TcError.
    static QStringList Unpack(const QString& archive, const QString& folder, const QByteArray& password);

    // SHA-256 of the file in lower-case hexadecimal; raises TcError.
    static QString Sha256(const QString& path);
    // True when expected is empty or names the file's SHA-256 (any case).
    static bool HashMatches(const QString& path, const QString& expected);

private:
    static QString Target(const QString& folder, const QString& name);
};
