#pragma once

#include <QStringList>

class DataSet;

// An in-memory table of a window (a repair wizard, the update list): one text field per name
// (an integer field for the names in integerFields), opened without rows.
class TcMemoryTable
{
public:
    static void Open(DataSet& rows, const QStringList& fields, const QStringList& integerFields);
};
