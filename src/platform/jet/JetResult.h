#pragma once

#include "platform/jet/JetType.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The whole result of one query, read into memory (as a client-side cursor
// would). Values: int for LONG, SHORT, BYTE, COUNTER and YESNO (-1 / 0);
// qlonglong for an integer expression outside 32 bits; double for DOUBLE,
// FLOAT and MONEY; QString for TEXT and MEMO; QDateTime for DATETIME; a null
// QVariant for NULL.
struct JetResult
{
    QStringList columns;
    QVector<JetType> types;
    QVector<QVector<QVariant>> rows;

    // Index of a column by name, compared case-insensitively; -1 when absent.
    int ColumnIndex(const QString& name) const;
};
