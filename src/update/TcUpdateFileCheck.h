#pragma once

#include <QString>

// What an unpacked update file must be before it may replace the installed
// one: the archive's hash only says the server sent it, not that it is what
// its name promises. Each check raises TcError with the cause in Russian.
class TcUpdateFileCheck
{
public:
    // A reference database that opens and records the version the update
    // description announced (table Version, field Version).
    static void Dictionary(const QString& path, const QString& offeredVersion);
    // An executable of this system (ELF, on Windows PE), made executable.
    static void Executable(const QString& path);
    // A PDF document.
    static void Manual(const QString& path);

private:
    static QString DictionaryVersion(const QString& path);
    static bool IsElf(const QByteArray& head);
    static bool IsPe(const QString& path);
    static QByteArray Head(const QString& path, qint64 offset, qint64 size);
};
