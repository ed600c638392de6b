#pragma once

#include <QString>

#include <array>

// What the OKTMO section commands change: adding and removing a section of a
// quarter and its NV sections, the reliefs of lines 040-060, and the
// recount of the section's stored totals. Each call is one transaction; a
// failing statement leaves the data as it was and its error reaches the
// caller unchanged.
class TcOktmoOps
{
public:
    // The amounts of lines 040, 050 and 060, in this order.
    using Reliefs = std::array<double, 3>;

    // Inserts the section with the codes; returns its [id_object]. The
    // caller checks first that the quarter has no section with the code;
    // for one that has, TcError is raised and nothing written.
    static int Add(int quarterId, const QString& oktmo, const QString& okato);
    // Removes the section with everything below it.
    static void Remove(int objectId);

    // Creates the NV section of the kind (1 air .. 4 waste); returns its
    // [id_type], or 0 when the section has one of the kind already.
    static int AddNv(int objectId, int num);
    // Removes the NV section of the kind with everything below it; returns
    // its [id_type], or 0 when there was none.
    static int RemoveNv(int objectId, int num);

    // Stores the reliefs. Raises TcError, writing nothing, for a relief
    // below 0 or not finite; the caller checks them first.
    static void SaveReliefs(int objectId, const Reliefs& reliefs);
    // The section's stored totals, from its rows and reliefs.
    static void Recount(int objectId);

    // The [object] columns of the reliefs, in the order of Reliefs.
    static const std::array<QString, 3>& ReliefColumns();
};
