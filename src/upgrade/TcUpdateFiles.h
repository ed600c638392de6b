#pragma once

#include <QString>

// The files the migration chain writes beside the databases: backup copies
// that are never overwritten, and the report templates unpacked from the
// program's resource "tpls".
class TcUpdateFiles
{
public:
    // Copies the database file `fileName` of the database folder to
    // `backupName` beside it, unless that file exists already. The shared
    // connections are closed first, so the copy is a whole database.
    static void Backup(const QString& fileName, const QString& backupName);

    // Unpacks the template archive into the folder "templates" of the
    // database folder, deleting the old templates first (and, with
    // deleteKbk, the workbook "КБК"); the old printed forms are deleted once
    // more after unpacking. A failure shows the warning and is otherwise
    // ignored. Returns whether it succeeded.
    static bool UnpackTemplates(bool deleteKbk);
    static QString TemplatesFolder();

private:
    static void Unpack(bool deleteKbk);
    static void DeleteOldForms(const QString& folder, bool deleteKbk);
    static void Extract(const QString& archive, const QString& folder);
};
