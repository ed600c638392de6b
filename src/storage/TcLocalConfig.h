#pragma once

#include <QString>

// Key/value settings in the table [local_config] of the data database. A row
// with [id_org] = -1 is a setting of the whole installation, a row with an
// organisation's id that organisation's setting. Nothing is held in memory;
// every call reads or writes the table through TcDbHelper, each write in its
// own transaction. Keys and values are quoted with their double quotes
// doubled, so any text can be stored.
class TcLocalConfig
{
public:
    static constexpr int kInstallation = -1;

    static bool Exists(const QString& key, int orgId = kInstallation);
    // The stored value, or the empty text when there is no row.
    static QString GetVal(const QString& key, int orgId = kInstallation);
    static void SetVal(const QString& key, const QString& value, int orgId = kInstallation);
    // Removes the key in every scope.
    static void Remove(const QString& key);

private:
    static QString Condition(const QString& key, int orgId);
};
