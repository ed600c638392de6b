#pragma once

#include <QList>
#include <QString>

// What the object manager shows of an organisation, by kind (1, 3, 4) and
// territory: the quarterly sites not bound to a fixed site ("dynamic") and
// the fixed sites with the number of quarters bound to each ("static").
// Territories come in code order, sites by name (then year and quarter);
// the window sorts its nodes itself. A kind or territory without sites has
// no dynamic entry; every kind shown has a static entry.
class TcPromTree
{
public:
    struct TSite
    {
        int id = 0;
        QString name;
        // Quarterly sites: the quarter's key, its text ("1 кв") and year.
        int quarterId = 0;
        QString quarter;
        int year = 0;
        // Fixed sites: the number of quarterly sites bound to it.
        int bound = 0;
    };

    struct TTerritory
    {
        QString oktmo;
        QList<TSite> sites;
    };

    struct TKind
    {
        int kind = 0;
        QList<TTerritory> territories;
    };

    // The given kind, or 1, 3 and 4 for -1.
    static QList<int> Kinds(int typeNv);

    // An empty territory means every territory of the organisation.
    static QList<TKind> Dynamic(int orgId, const QString& oktmo, int typeNv);
    static QList<TKind> Static(int orgId, const QString& oktmo, int typeNv);

private:
    static QString TerritoryFilter(const QString& column, const QString& oktmo);
    static TSite& Append(TKind& kind, const QString& oktmo);
};
