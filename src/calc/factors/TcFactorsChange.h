#pragma once

class TcFactors;

// A coefficient set changed by the user on one node of the hierarchy: the
// set goes onto the node and everything below it, onto the partner section
// of an air or transport section, and every payment row below the node is
// recounted. All of it in one transaction: a failure leaves the database as
// it was.
class TcFactorsChange
{
public:
    // Recomputes the set's derived coefficients, then writes and recounts as
    // above. The partner section's rows get the new coefficients but are not
    // recounted.
    static void Apply(TcFactors& factors, int id, int level);
};
