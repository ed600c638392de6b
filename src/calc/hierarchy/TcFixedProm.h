#pragma once

#include <QString>

// A fixed site ([prom_s]) as the object manager edits it, and the binding
// of quarterly sites ([prom].[id_prom_s], -1 when unbound) to fixed sites.
// Removing a fixed site or unbinding a quarter keeps the quarterly sites
// and their rows.
class TcFixedProm
{
public:
    struct TFields
    {
        int orgId = 0;
        int kind = 0;
        QString oktmo;
        QString name;
        QString address;
        QString regNv;
        bool promZona = false;
        bool specPolygon = false;
        double placeFactor = 1.0;
    };

    // Raises TcError when there is no such fixed site.
    static TFields Read(int fixedId);
    // Writes the name and address and, for a waste object, the registration
    // number, the two characteristics and the place factor.
    static void Save(int fixedId, const TFields& fields);
    // Another fixed site of the organisation and territory (of any kind)
    // bears the trimmed name.
    static bool NameUsed(int orgId, const QString& oktmo, const QString& name, int exceptId);

    // Unbinds its quarterly sites and deletes the fixed site.
    static void Remove(int fixedId);
    // A quarterly site of the quarter is bound to the fixed site.
    static bool HoldsQuarter(int fixedId, int quarterId);
    static void Bind(int promId, int fixedId);
    static void Unbind(int promId);

    // The place factor that matches a waste object's characteristics: 0.3
    // for a specialised landfill within the industrial zone, else 1.
    static double MatchingPlaceFactor(bool specPolygon, bool promZona);
};
