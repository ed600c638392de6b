#pragma once

#include <QString>
#include <QStringList>

// The data side of the merge of OKTMO sections: sections of one quarter with
// the same OKTMO code become one, the one whose OKATO code sorts first (of
// two with the same OKATO code, the older one), which takes over the NV
// sections of the others, combined by kind, with their sites and substance
// rows. The section totals are left as they were; the next recount of the
// quarter brings them up to date.
class TcOktmoMerge
{
public:
    // Merges every group in one transaction, removes the marker and reopens
    // the data connection. Returns one line per group for the list the
    // window shows.
    static QStringList Merge();

private:
    static void MergeGroup(const QString& oktmo, int quarterId);
    static void MergeSection(int target, int merged);
    static void MoveNvSection(int target, int oldType, int num);
    static QString GroupLine(const QString& oktmo, int quarterId, int count);
};
