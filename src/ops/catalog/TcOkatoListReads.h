#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class DataSet;

// The OKATO classifier of the reference database as the picker lists it: its
// levels (regions, types of district within a region, districts of a type)
// and the codes narrowed by a code prefix and the texts of the search boxes.
class TcOkatoListReads
{
public:
    struct Entry
    {
        QString code;
        QString name;
    };

    // Codes starting with the prefix (none: all) and holding each text.
    static void Open(DataSet& list, const QString& codePrefix, const QString& code, const QString& territory,
                     const QString& settlement);
    // The regions by name.
    static QVector<Entry> Regions();
    // The names of the types of district within the region (its first 2 characters), each once.
    static QStringList Types(const QString& regionCode);
    // The first code of the type's name within the region: a name may repeat in another region.
    static QString TypeCode(const QString& typeName, const QString& regionCode);
    // The districts of the type (its first 3 characters).
    static QVector<Entry> Districts(const QString& typeCode);
};
