#pragma once

#include <QString>

class DataSet;

// Reads a statement into the set a window's grid shows: any earlier result is
// dropped, then the statement runs on the reference database or on the data
// database. Engine errors reach the caller unchanged.
class TcListOpener
{
public:
    static void Reference(DataSet& list, const QString& statement);
    static void Data(DataSet& list, const QString& statement);
};
