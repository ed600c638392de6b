#pragma once

#include "ops/waste/TcWasteObject.h"

#include <QString>

#include <optional>

// What the waste object view and its edit dialog read: the object, its
// place in the hierarchy, the fixed object it belongs to, and the checks
// before its rows are filled from the bound limits.
class TcWasteReads
{
public:
    // The calculation of the object with the texts of its period and
    // territory.
    struct TCalculation
    {
        TcWasteObject object;
        QString oktmo;
        QString oktmoRegion;
        QString quarter;
        QString year;
        int typeId = 0;
        int fixedId = -1; // -1: bound to no fixed object
    };

    // Empty texts for an object that is gone.
    static TcWasteObject Object(int promId);
    static std::optional<TCalculation> Calculation(int promId);
    static QString FixedName(int fixedId);
    static std::optional<TcWasteObject> Fixed(int fixedId);
    // Another object of the NV section already has the name.
    static bool NameTaken(int promId, int typeId, const QString& name);

    // The warning that stops filling the rows from the limits (no limit
    // bound, or none with a waste); empty when the fill may go on.
    static QString FillWarning(int promId);
    // The question before the object's rows are replaced; empty without rows.
    static QString FillQuestion(int promId);
};
