/*
 * Writes an archive file in one forward pass. BeginEntry records where the entry starts and opens
 * a TZLBEntryPacker, Write feeds it, and EndEntry finishes it into the record and appends that
 * record to the registry. Commit closes any open entry, writes the registry and trailer, then
 * publishes the file. Write without an open entry and a second BeginEntry while one is open both
 * throw. The TZLBWriter's running length and CRC give each entry's start and the trailer's offset
 * and checksum.
 */
#include "archive/TZLBStreamWriter.h"

#include "archive/TZLBArchive.h"
#include "archive/TZLBArchiveRec.h"
#include "archive/TZLBCodec.h"
#include "archive/TZLBEntryPacker.h"
#include "archive/TZLBError.h"
#include "archive/TZLBWriter.h"
#include "base/TcFileStream.h"

namespace {
// Offsets and sizes are stored in 32-bit fields.
constexpr qint64 kMaxField = 0xFFFFFFFFll;
const QString kTooLarge = QStringLiteral("Archive too large");
}

TZLBStreamWriter::TZLBStreamWriter(const QString& filename, TFileCompressionLevel level,
                                   const TcFileWrite::Filter& filter)
    : m_filename(filename), m_level(level), m_file(std::make_unique<TcFileStream>(filename, filter)),
      m_writer(std::make_unique<TZLBWriter>(m_file->Device(), filename, m_table))
{
}

TZLBStreamWriter::~TZLBStreamWriter() = default;

void TZLBStreamWriter::BeginEntry(const QString& filename)
{
    if (m_entry)
        throw TZLBError(QStringLiteral("An entry is already open"));
    // Names are compared as they will read back from the registry, so names that differ only after
    // the 255th byte count as duplicates.
    const QString name = TZLBFileRec::StoredForm(TZLBArchive::EntryName(filename));
    for (const TZLBFileRec& rec : m_registry) {
        if (rec.Name() == name)
            throw TZLBError(QStringLiteral("File already exists"));
    }
    // The entry's start must fit its 32-bit field.
    if (m_writer->Length() > kMaxField)
        throw TZLBError(kTooLarge);
    m_rec = TZLBFileRec();
    m_rec.SetName(TZLBArchive::EntryName(filename));
    m_rec.start = static_cast<quint32>(m_writer->Length());
    m_entry = std::make_unique<TZLBEntryPacker>(m_level, m_table);
}

void TZLBStreamWriter::Write(const char* data, qint64 size)
{
    if (!m_entry)
        throw TZLBError(QStringLiteral("No entry is open"));
    m_entry->Write(data, size);
}

void TZLBStreamWriter::Write(const QByteArray& data)
{
    Write(data.constData(), data.size());
}

void TZLBStreamWriter::EndEntry()
{
    if (!m_entry)
        throw TZLBError(QStringLiteral("No entry is open"));
    // The packer is moved out first, so no entry stays open even when Finish throws.
    const std::unique_ptr<TZLBEntryPacker> entry = std::move(m_entry);
    entry->Finish(m_rec, *m_writer);
    // The record is added only after Finish has succeeded.
    m_registry.append(m_rec);
}

void TZLBStreamWriter::Commit()
{
    if (m_entry)
        EndEntry();
    WriteRegistry();
    m_writer.reset();
    m_file->Commit();
}

// As AddStream writes it: the records compressed when zlib can, else plain,
// then the trailer with the CRC-32 of everything before it.
void TZLBStreamWriter::WriteRegistry()
{
    if (m_writer->Length() > kMaxField)
        throw TZLBError(kTooLarge);
    TZLBArchiveRec details;
    details.ArchiveSize = static_cast<quint32>(m_writer->Length());
    QByteArray plain;
    for (const TZLBFileRec& rec : m_registry)
        plain.append(rec.ToBytes());
    // The plain records are kept as the fallback when zlib fails.
    const std::optional<QByteArray> packed = TZLBCodec::Deflate(plain, m_level);
    details.CompressedRegistry = packed ? 1 : 0;
    // A plain registry records a size of 0.
    details.RegistrySize = packed ? static_cast<quint32>(packed->size()) : 0;
    m_writer->Write(packed ? *packed : plain);
    details.FileCount = static_cast<quint32>(m_registry.size());
    details.Version = TZLBArchiveRec::CurrentVersion;
    // Taken before the trailer is written, so the CRC covers exactly the bytes in front of it.
    details.CRC = m_writer->CRC();
    m_writer->Write(details.ToBytes());
}
