/*
 * Reads a finished workbook back as a zip archive to prove it is complete. RequireWhole opens the
 * archive and passes every entry to ReadEntry, which reads it to the end and keeps its first and
 * last bytes. IsClosed, with RootName, checks that each XML or relationships part ends with the
 * end tag of its root element. Every failure goes through Cut, which throws TcError naming the
 * workbook.
 */
#include "reports/print/TcXlsxParts.h"

#include "base/TcError.h"

#include <QDir>
#include <QFile>

#include <zip.h>

#include <memory>

namespace {
// Enough of a part's beginning to hold the declaration and the root's name.
constexpr qsizetype kHead = 512;
// The last bytes kept of a part, where IsClosed looks for the end tag.
constexpr qsizetype kTail = 64;
constexpr zip_uint64_t kChunk = 64 * 1024;

struct ArchiveCloser
{
    // Discarding closes the read-only archive without writing anything back.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser
{
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

[[noreturn]] void Cut(const QString& path, const QString& reason)
{
    throw TcError(QStringLiteral("Книга Excel %1 записана не полностью (%2). Вероятно, на диске не хватило места "
                                 "или превышен допустимый размер файла.")
                      .arg(QDir::toNativeSeparators(path), reason));
}

// The name of the first element after the declaration and comments.
QByteArray RootName(const QByteArray& head)
{
    qsizetype at = 0;
    while ((at = head.indexOf('<', at)) >= 0) {
        // A "<" followed by "?" or "!" opens a declaration or comment, and the search goes on past
        // it. For "<?xml ...?><worksheet xmlns=...>" the name is "worksheet".
        const char next = at + 1 < head.size() ? head[at + 1] : '\0';
        if (next != '?' && next != '!')
            break;
        ++at;
    }
    // If the head holds no element start, the name is empty, and IsClosed treats the part as not
    // closed.
    if (at < 0)
        return QByteArray();
    qsizetype end = at + 1;
    while (end < head.size() && head[end] != ' ' && head[end] != '>' && head[end] != '/' && head[end] != '\r'
           && head[end] != '\n' && head[end] != '\t')
        ++end;
    return head.mid(at + 1, end - at - 1);
}

void ReadEntry(const QString& path, zip_t* archive, zip_uint64_t index)
{
    const QString name = QString::fromUtf8(zip_get_name(archive, index, ZIP_FL_ENC_GUESS));
    const std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive, index, 0));
    if (!entry)
        Cut(path, name + QStringLiteral(": ") + QString::fromLocal8Bit(zip_strerror(archive)));
    QByteArray head;
    QByteArray tail;
    QByteArray buffer(qsizetype(kChunk), '\0');
    for (;;) {
        // Reading every entry to its end lets libzip report a checksum mismatch as a failed read.
        const zip_int64_t read = zip_fread(entry.get(), buffer.data(), kChunk);
        if (read < 0)
            Cut(path, name + QStringLiteral(": ") + QString::fromLocal8Bit(zip_file_strerror(entry.get())));
        if (read == 0)
            break;
        const QByteArray piece = buffer.left(qsizetype(read));
        if (head.size() < kHead)
            head += piece.left(kHead - head.size());
        // The tail joins the old tail with the new piece, so an end tag split across two chunks is
        // still seen whole.
        tail = (tail + piece).right(kTail);
    }
    // Only XML and relationships parts are checked for their end tag; other entries only have to
    // read back.
    if ((name.endsWith(QStringLiteral(".xml")) || name.endsWith(QStringLiteral(".rels")))
        && !TcXlsxParts::IsClosed(head, tail))
        Cut(path, QStringLiteral("часть %1 оборвана").arg(name));
}
}

bool TcXlsxParts::IsClosed(const QByteArray& head, const QByteArray& tail)
{
    const QByteArray root = RootName(head);
    return !root.isEmpty() && tail.trimmed().endsWith("</" + root + '>');
}

void TcXlsxParts::RequireWhole(const QString& path)
{
    int error = 0;
    const std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const QString text = QString::fromLocal8Bit(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        Cut(path, text);
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i)
        ReadEntry(path, archive.get(), zip_uint64_t(i));
}
