/*
 * Splits a waste placement at the limit and checks column 8, with amounts normalised through
 * TcCalcNumber.
 */
#include "calc/rows/TcWasteSplit.h"

#include "base/TcCalcNumber.h"

TcWasteSplit TcWasteSplit::Of(long double placed, long double limit, long double recognisedAbove)
{
    TcWasteSplit split;
    // Placed 10, limit 6, recognised 3: the excess 4 is at least 3, so 4 is above and 6 within.
    // Recognised 5 gives 5 above and 5 within.
    if (recognisedAbove > 0) {
        const long double excess = TcCalcNumber::M(placed - limit);
        if (excess >= recognisedAbove)
            split.Above = excess;
        else if (recognisedAbove <= placed)
            split.Above = recognisedAbove;
        else
            split.Above = placed;
        split.Within = TcCalcNumber::M(placed - split.Above);
        return split;
    }
    split.Within = placed;
    if (split.Within > limit) {
        split.Within = limit;
        split.Above = TcCalcNumber::M(placed - limit);
    }
    return split;
}

bool TcWasteSplit::AboveShort(double factOverlim, double placed, double limit)
{
    // Example: column 8 = 2, placed 10, limit 6 gives 2 < 4, so column 8 is short.
    const long double over = TcCalcNumber::N(factOverlim);
    const long double above = TcCalcNumber::N(TcCalcNumber::N(placed) - TcCalcNumber::N(limit));
    return over < above;
}
