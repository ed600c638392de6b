#pragma once

#include <QList>
#include <QString>

// The three kinds of permits, by the NV kind they cover: air and water
// permits list substances with two annual amounts, waste limits list waste
// kinds with one. What differs between them is only tables, columns and words.
class TcCertKind
{
public:
    int type = 0;
    // The manager's page: "Раздел 1 (Атмосфера)" ...
    QString page;
    // The table of the permit's rows and its amount columns with their
    // titles; waste has no second amount.
    QString table;
    QString first;
    QString firstTitle;
    QString second;
    QString secondTitle;

    bool IsWaste() const { return second.isEmpty(); }

    // 1, 3 and 4, in the order of the manager's pages.
    static const QList<int>& Types();
    // Raises TcError for any other kind.
    static const TcCertKind& Of(int type);
};
