#include "platform/jet/JetResult.h"

int JetResult::ColumnIndex(const QString& name) const
{
    // Case folding maps character to character: names of another length
    // never match, and most columns are told apart by the length alone.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].size() == name.size() && columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
