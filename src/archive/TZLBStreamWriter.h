#pragma once

#include "archive/TZLBCrc32.h"
#include "archive/TZLBFileRec.h"
#include "base/TcFileWrite.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class TcFileStream;
class TZLBEntryPacker;
class TZLBWriter;

// Writes a new archive file in one pass, entry after entry, each entry's
// content given piece by piece: the same bytes as CreateArchive followed by
// one AddStream per entry would leave (entries in order, then the registry
// and the trailer), without holding an entry or the archive in memory. The
// file is written beside its name and published by Commit in one rename;
// a writer destroyed before Commit leaves the previous file as it was. Any
// failed write raises its error (TcIoError, TZLBError).
class TZLBStreamWriter
{
public:
    explicit TZLBStreamWriter(const QString& filename, TFileCompressionLevel level = fcDefault,
                              const TcFileWrite::Filter& filter = {});
    ~TZLBStreamWriter();
    TZLBStreamWriter(const TZLBStreamWriter&) = delete;
    TZLBStreamWriter& operator=(const TZLBStreamWriter&) = delete;

    // Starts the entry stored under the file-name part of `filename`.
    void BeginEntry(const QString& filename);
    void Write(const char* data, qint64 size);
    void Write(const QByteArray& data);
    void EndEntry();
    // Writes the registry and the trailer and publishes the file.
    void Commit();

private:
    void WriteRegistry();

    QString m_filename;
    TFileCompressionLevel m_level;
    TZLBCrc32 m_table;
    std::unique_ptr<TcFileStream> m_file;
    std::unique_ptr<TZLBWriter> m_writer;
    std::unique_ptr<TZLBEntryPacker> m_entry;
    TZLBFileRec m_rec;
    QList<TZLBFileRec> m_registry;
};
