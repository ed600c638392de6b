#pragma once

class TcFactors;

// A coefficient set the user chose for a node of the hierarchy.
class TcFactorsOps
{
public:
    // The set goes onto the node (key and level 0..5), everything below it
    // and the partner of an air or transport section, and the rows below the
    // node are recounted (TcFactorsChange), in one transaction; the set's
    // derived coefficients are recomputed in place.
    static void Apply(TcFactors& factors, int id, int level);
};
