#pragma once

#include <QString>

// Key/value store in the table [cache] of the data database, used by windows
// to remember their geometry. The stored key is the namespace (the window's
// class name), ">>" and the key: "TFrmWaterData>>left". Nothing is held in
// memory; each write runs in its own transaction. Keys and values are quoted
// with their double quotes doubled.
class TAppCache
{
public:
    static void Init() {}
    static void Free() {}

    static QString ComposeKey(const QString& nameSpace, const QString& key);

    static bool Exists(const QString& nameSpace, const QString& key);
    // The stored value, or the default when there is no row.
    static QString GetVal(const QString& nameSpace, const QString& key, const QString& defaultValue);
    static void SetVal(const QString& nameSpace, const QString& key, const QString& value);
    static void Remove(const QString& nameSpace, const QString& key);

private:
    static QString KeyCondition(const QString& nameSpace, const QString& key);
};
