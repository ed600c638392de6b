/*
 * Converts the data database, then the reference database, to the stock layout. Each step checks
 * its connection's HasStockLayout first, so a file already in that layout is skipped.
 */
#include "upgrade/TcUpdateLayout.h"

#include "platform/jet/JetDatabase.h"
#include "storage/TcDbHelper.h"
#include "upgrade/TcUpdateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString& TcUpdateLayout::DataBackupName()
{
    static const QString name = QStringLiteral("object_layout.bak");
    return name;
}

const QString& TcUpdateLayout::ReferenceBackupName()
{
    static const QString name = QStringLiteral("objects_layout.bak");
    return name;
}

void TcUpdateLayout::Run()
{
    ConvertData();
    ConvertReference();
}

void TcUpdateLayout::ConvertData()
{
    if (TcDbHelper::GetConnection()->HasStockLayout())
        return;
    // Backup throws when the copy fails, so the data file is converted only once its copy exists.
    TcUpdateFiles::Backup(TcDbHelper::DataFileName(), DataBackupName());
    TcDbHelper::GetConnection()->ConvertToStockLayout();
}

void TcUpdateLayout::ConvertReference()
{
    if (TcDbHelper::GetSprConnection()->HasStockLayout())
        return;
    const QDir folder(TcDbHelper::ReferenceFolder());
    // An unwritable reference file, or a failed copy below, returns silently and leaves the
    // reference unconverted.
    if (!QFileInfo(folder.filePath(TcDbHelper::ReferenceFileName())).isWritable())
        return;
    const QString target = folder.filePath(ReferenceBackupName());
    if (!QFileInfo::exists(target)) {
        TcDbHelper::Close();
        if (!QFile::copy(folder.filePath(TcDbHelper::ReferenceFileName()), target))
            return;
    }
    TcDbHelper::GetSprConnection()->ConvertToStockLayout();
}
