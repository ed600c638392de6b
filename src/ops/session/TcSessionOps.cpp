/*
 * Builds the database paths by joining TcDbHelper's folder and file name with QDir, and brackets a
 * run. Open initialises TcStorage; Close frees TcStorage and then TcDbHelper.
 */
#include "ops/session/TcSessionOps.h"

#include "storage/TcDbHelper.h"
#include "storage/TcStorage.h"

#include <QDir>

QString TcSessionOps::DataPath()
{
    return QDir(TcDbHelper::DatabaseFolder()).filePath(TcDbHelper::DataFileName());
}

QString TcSessionOps::ReferencePath()
{
    return QDir(TcDbHelper::ReferenceFolder()).filePath(TcDbHelper::ReferenceFileName());
}

QString TcSessionOps::DataFileName()
{
    return TcDbHelper::DataFileName();
}

void TcSessionOps::Open()
{
    TcStorage::Init();
}

void TcSessionOps::Close()
{
    TcStorage::Free();
    TcDbHelper::Free();
}
