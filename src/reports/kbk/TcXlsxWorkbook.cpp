/*
 * Keeps an xlsx package as a libzip archive opened over an in-memory buffer source that borrows
 * m_data's bytes. Read and Replace address parts by name. Replace queues contents in m_pending,
 * and libzip reads those buffers only when the archive is closed. Save closes the archive, which
 * writes it into the same source, and then reads the source's bytes back. WorkbookPart, LastSheet
 * and StylesPart follow the package relationships to the workbook part, then the workbook's
 * relationships to its sheets and styles.
 */
#include "reports/kbk/TcXlsxWorkbook.h"

#include "base/TcError.h"
#include "base/TcIoReason.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <zip.h>

#include <functional>

namespace {
// Relationship types are matched by their ending, so any namespace base before "/officeDocument"
// or "/styles" matches.
const QString kOfficeDocument = QStringLiteral("/officeDocument");
const QString kStyles = QStringLiteral("/styles");

QString ZipMessage(zip_error_t* error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

// "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels"; "" (the package) -> "_rels/.rels".
QString RelationshipsPart(const QString& part)
{
    // With no slash, slash is -1, so the folder is empty: "" gives "_rels/.rels" and "book.xml"
    // gives "_rels/book.xml.rels".
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

// A relationship target is relative to the folder of its source part unless it starts with "/".
QString ResolveTarget(const QString& sourcePart, const QString& target)
{
    // Zip entry names carry no leading slash, so an absolute target only loses its "/".
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    const QString folder = sourcePart.left(sourcePart.lastIndexOf(QLatin1Char('/')) + 1);
    // For source "xl/workbook.xml", target "worksheets/sheet1.xml" gives
    // "xl/worksheets/sheet1.xml", and "../docProps/app.xml" gives "docProps/app.xml" after
    // cleanPath.
    return QDir::cleanPath(folder + target);
}

// The Target of the first relationship whose attribute `key` (Id or Type) matches.
QString FindTarget(const QByteArray& rels, const QString& key, const std::function<bool(QStringView)>& matches)
{
    // Malformed XML ends the loop with atEnd, so it yields an empty string, which callers report
    // as not found.
    QXmlStreamReader reader(rels);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("Relationship")
            && matches(reader.attributes().value(key)))
            return reader.attributes().value(QStringLiteral("Target")).toString();
    }
    return QString();
}

// The relationship id of the workbook's last <sheet>.
QString LastSheetId(const QByteArray& workbook)
{
    QXmlStreamReader reader(workbook);
    QString id;
    while (!reader.atEnd()) {
        reader.readNext();
        // Every sheet overwrites id, so the last one in document order wins; the attribute is
        // matched by its local name, whatever its prefix.
        if (!reader.isStartElement() || reader.name() != QLatin1String("sheet"))
            continue;
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            if (attribute.name() == QLatin1String("id"))
                id = attribute.value().toString();
        }
    }
    return id;
}
}

TcXlsxWorkbook::TcXlsxWorkbook(const QByteArray& data) : m_data(data)
{
    zip_error_t error;
    zip_error_init(&error);
    // The buffer is borrowed (freep 0), so m_data must outlive m_source; as a member it does.
    m_source = zip_source_buffer_create(m_data.constData(), static_cast<zip_uint64_t>(m_data.size()), 0, &error);
    if (m_source)
        m_archive = zip_open_from_source(m_source, 0, &error);
    if (!m_archive) {
        const QString message = ZipMessage(&error);
        zip_error_fini(&error);
        // A throwing constructor gets no destructor call, so the source is released here.
        if (m_source)
            zip_source_free(m_source);
        throw TcError(QStringLiteral("Книга Excel повреждена: %1").arg(message));
    }
    zip_error_fini(&error);
    // The source outlives the archive: Save reads the written archive from it.
    zip_source_keep(m_source);
}

TcXlsxWorkbook::~TcXlsxWorkbook()
{
    // After a successful Save, m_archive is null and only the source remains to release.
    if (m_archive)
        zip_discard(m_archive);
    zip_source_free(m_source);
}

TcXlsxWorkbook TcXlsxWorkbook::FromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TcError(QStringLiteral("Не удалось прочитать файл %1: %2")
                          .arg(QDir::toNativeSeparators(path), TcIoReason::OfText(file.errorString())));
    return TcXlsxWorkbook(file.readAll());
}

qint64 TcXlsxWorkbook::Index(const QString& part) const
{
    // Returns -1 for a missing part; the UTF-8 name must match exactly, including letter case.
    return zip_name_locate(m_archive, part.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
}

bool TcXlsxWorkbook::Contains(const QString& part) const
{
    return Index(part) >= 0;
}

QByteArray TcXlsxWorkbook::Read(const QString& part) const
{
    const qint64 index = Index(part);
    zip_stat_t stat;
    zip_file_t* file = nullptr;
    // A missing part, a failed stat or a failed open all end as the same missing-part error.
    if (index >= 0 && zip_stat_index(m_archive, index, 0, &stat) == 0)
        file = zip_fopen_index(m_archive, index, 0);
    if (!file)
        throw TcError(QStringLiteral("В книге Excel нет части %1").arg(part));
    // stat.size is the uncompressed size, so one read of that length fills the buffer, and a
    // shorter read is an error.
    QByteArray content(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(file, content.data(), stat.size);
    zip_fclose(file);
    if (read != static_cast<zip_int64_t>(stat.size))
        throw TcError(QStringLiteral("Не удалось прочитать часть %1 книги Excel").arg(part));
    return content;
}

void TcXlsxWorkbook::Replace(const QString& part, const QByteArray& content)
{
    const qint64 index = Index(part);
    if (index < 0)
        throw TcError(QStringLiteral("В книге Excel нет части %1").arg(part));
    // libzip reads the bytes only at zip_close. Vector reallocation moves the QByteArray objects
    // but not their heap data, so the pointer given to libzip stays valid.
    m_pending.push_back(content);
    zip_source_t* source = zip_source_buffer(m_archive, m_pending.back().constData(),
                                             static_cast<zip_uint64_t>(m_pending.back().size()), 0);
    // On failure libzip has not taken the source, so it is freed here.
    if (!source || zip_file_replace(m_archive, index, source, ZIP_FL_ENC_UTF_8) < 0) {
        if (source)
            zip_source_free(source);
        throw TcError(QStringLiteral("Не удалось заменить часть %1 книги Excel: %2")
                          .arg(part, QString::fromLocal8Bit(zip_strerror(m_archive))));
    }
}

QByteArray TcXlsxWorkbook::Save()
{
    // If closing fails, m_archive stays set and the destructor discards it.
    if (zip_close(m_archive) < 0)
        throw TcError(
            QStringLiteral("Не удалось записать книгу Excel: %1").arg(QString::fromLocal8Bit(zip_strerror(m_archive))));
    m_archive = nullptr;
    QByteArray result;
    if (zip_source_open(m_source) < 0)
        throw TcError(QStringLiteral("Не удалось записать книгу Excel"));
    char buffer[65536];
    zip_int64_t read;
    // The loop ends on 0 at the end of the data or on a negative error, which is checked after the
    // source is closed.
    while ((read = zip_source_read(m_source, buffer, sizeof buffer)) > 0)
        result.append(buffer, static_cast<qsizetype>(read));
    zip_source_close(m_source);
    if (read < 0)
        throw TcError(QStringLiteral("Не удалось записать книгу Excel"));
    return result;
}

QString TcXlsxWorkbook::WorkbookPart() const
{
    // The first package relationship whose type ends in "/officeDocument" gives, for example,
    // "xl/workbook.xml", resolved against the package root.
    const QString target = FindTarget(Read(RelationshipsPart(QString())), QStringLiteral("Type"),
                                      [](QStringView type) { return type.endsWith(kOfficeDocument); });
    if (target.isEmpty())
        throw TcError(QStringLiteral("В книге Excel не найдена часть книги"));
    return ResolveTarget(QString(), target);
}

QString TcXlsxWorkbook::LastSheet() const
{
    const QString workbook = WorkbookPart();
    const QString id = LastSheetId(Read(workbook));
    // A workbook without sheets has an empty id, which skips the lookup and ends as the no-sheets
    // error.
    const QString target = id.isEmpty() ? QString()
                                        : FindTarget(Read(RelationshipsPart(workbook)), QStringLiteral("Id"),
                                                     [&id](QStringView value) { return value == id; });
    if (target.isEmpty())
        throw TcError(QStringLiteral("В книге Excel нет листов"));
    return ResolveTarget(workbook, target);
}

QString TcXlsxWorkbook::StylesPart() const
{
    const QString workbook = WorkbookPart();
    const QString target = FindTarget(Read(RelationshipsPart(workbook)), QStringLiteral("Type"),
                                      [](QStringView type) { return type.endsWith(kStyles); });
    if (target.isEmpty())
        throw TcError(QStringLiteral("В книге Excel нет стилей ячеек"));
    return ResolveTarget(workbook, target);
}
