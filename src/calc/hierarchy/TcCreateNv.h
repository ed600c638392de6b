#pragma once

// NV sections of an OKTMO section: at most one of each kind (1 air,
// 2 transport, 3 water, 4 waste). A new section copies the OKTMO section's
// keys and coefficient set. Of the summary view's grouping flags, [proizv]
// (by production territory) starts set for every kind and [hoz] (over the
// organisation as a whole) for transport and waste only.
class TcCreateNv
{
public:
    // The [id_type] of the OKTMO section's section of the kind; 0 when none.
    static int Find(int objectId, int num);
    // Creates the section unless the OKTMO section has one of the kind;
    // returns the new [id_type], or 0 when nothing was created.
    static int Create(int objectId, int num);
    // Removes the section of the kind with everything below it; returns its
    // [id_type], or 0 when there was none.
    static int Remove(int objectId, int num);
};
