#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <zip.h>

// A part of a zip file (an Office Open XML workbook), read with libzip
// itself; empty if the file or the part is missing.
inline QByteArray ReadZipPart(const QString& path, const QString& part)
{
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    if (!archive)
        return QByteArray();
    QByteArray content;
    zip_stat_t stat;
    if (zip_stat(archive, part.toUtf8().constData(), 0, &stat) == 0) {
        zip_file_t* file = zip_fopen(archive, part.toUtf8().constData(), 0);
        content.resize(qsizetype(stat.size));
        if (!file || zip_fread(file, content.data(), stat.size) != zip_int64_t(stat.size))
            content.clear();
        if (file)
            zip_fclose(file);
    }
    zip_close(archive);
    return content;
}
