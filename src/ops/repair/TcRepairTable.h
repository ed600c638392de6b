#pragma once

#include <QStringList>

class DataSet;

// The in-memory table of a classifier repair window: one text field per name
// (an integer field for the names in integerFields), opened without rows.
class TcRepairTable
{
public:
    static void Open(DataSet& rows, const QStringList& fields, const QStringList& integerFields);
};
