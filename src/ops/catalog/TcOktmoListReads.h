#pragma once

#include <QString>

class DataSet;

// The OKTMO classifier of the reference database as the picker lists it,
// narrowed by a piece of the code and of the territory's name. A territory
// named exactly as typed (without case) comes first: a short name such as a
// town's is otherwise lost among the longer names holding it.
class TcOktmoListReads
{
public:
    static void Open(DataSet& list, const QString& code, const QString& region);
    static QString Statement(const QString& code, const QString& region);
};
