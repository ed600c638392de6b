#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QSaveFile;

// Checked writing of the files the program hands to its users: a short
// write, a failed flush or close raises TcIoError with the device's reason,
// so a report is never published truncated or empty.
class TcFileWrite
{
public:
    // For tests: a device every write of a file goes through on its way to
    // the file (one that fails on demand); empty in the program.
    using Filter = std::function<std::unique_ptr<QIODevice>(QIODevice& file)>;

    // Writes all of data; `name` is the file named in the error.
    static void Write(QIODevice& device, const QByteArray& data, const QString& name);
    // Flushes, then publishes the file under its final name in one rename.
    // Buffered data that cannot be written makes it fail even where
    // QSaveFile::commit alone would report success (Qt 6.4).
    static void Commit(QSaveFile& file, const QString& name);
    // The whole file written beside `path` and moved over it in one rename;
    // the data goes through the filter's device if one is given.
    static void Save(const QString& path, const QByteArray& data, const Filter& filter = {});
    // Moves `from` over `to` in one rename, replacing a file at `to`.
    static void Replace(const QString& from, const QString& to);
    // The device's error text, or the system's when the device has none.
    static QString Reason(const QIODevice& device);
};
