#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

// What the OKTMO section view reads: the section's codes and stored
// amounts, which NV sections it has, its period and its reliefs as stored.
class TcOktmoReads
{
public:
    struct Section
    {
        bool exists = false;
        QString kbk;
        QString okato;
        QString oktmo;
        QString region;
        // By the column of AmountColumns; 0 for a section that does not exist.
        QHash<QString, long double> amounts;

        long double Amount(const QString& column) const { return amounts.value(column, 0); }
    };

    // The stored amounts of a section: the declaration lines 030-070 and the
    // four budget classification sums kbk1 .. kbk4.
    static const QStringList& AmountColumns();

    // A section that does not exist reads as empty texts and zeros.
    static Section Read(int objectId);
    // The section has an NV section of the kind (1 air .. 4 waste).
    static bool HasNv(int objectId, int num);
    // The texts of the section's year ("2016") and quarter ("1 кв").
    struct Period
    {
        QString year;
        QString quarter;
    };
    static Period PeriodOf(int objectId);
    // The reliefs of lines 040, 050 and 060 as the stored texts.
    static std::array<QString, 3> ReliefTexts(int objectId);
};
