#pragma once

// The waste placed in a period split into the part within the limit and the
// part above it. The above-limit amount already recognised since the start of
// the year (stored [fact_overlim], or the running total of the cascade) takes
// precedence over the limit: while it is positive, the period's above-limit
// part is the larger of it and the excess over the limit, but never more than
// the placement itself. The parts add up to the placement.
class TcWasteSplit
{
public:
    long double Within = 0.0L;
    long double Above = 0.0L;

    static TcWasteSplit Of(long double placed, long double limit, long double recognisedAbove);
    // Column 8 (placed above the limit since the start of the year) is
    // smaller than what this period placed above the limit alone.
    static bool AboveShort(double factOverlim, double placed, double limit);
};
