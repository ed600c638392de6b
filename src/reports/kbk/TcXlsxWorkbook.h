#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

struct zip;
struct zip_source;

// An Office Open XML workbook held in memory as a zip archive (libzip): its
// parts are read and replaced by name, and Save gives the archive's new
// bytes. Working in memory keeps file names out of libzip, whose idea of
// their encoding differs between platforms.
class TcXlsxWorkbook
{
public:
    // Throws TcError when the data is not a zip archive.
    explicit TcXlsxWorkbook(const QByteArray& data);
    ~TcXlsxWorkbook();
    TcXlsxWorkbook(const TcXlsxWorkbook&) = delete;
    TcXlsxWorkbook& operator=(const TcXlsxWorkbook&) = delete;

    static TcXlsxWorkbook FromFile(const QString& path);

    bool Contains(const QString& part) const;
    // Throws TcError when the part is missing.
    QByteArray Read(const QString& part) const;
    void Replace(const QString& part, const QByteArray& content);
    // The archive with every replacement; the workbook is closed afterwards.
    QByteArray Save();

    // The part name of the last worksheet in the workbook's sheet order,
    // found through the package and workbook relationships.
    QString LastSheet() const;
    // The part name of the workbook's styles, found through the workbook
    // relationships.
    QString StylesPart() const;

private:
    qint64 Index(const QString& part) const;
    QString WorkbookPart() const;

    QByteArray m_data;
    zip_source* m_source = nullptr;
    zip* m_archive = nullptr;
    // Replacement contents, read by libzip only when the archive is written.
    std::vector<QByteArray> m_pending;
};
