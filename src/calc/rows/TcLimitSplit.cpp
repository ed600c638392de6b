/*
 * Fills the parts in turn: the permitted amount first, then the temporary one, and the rest is
 * above. Actual 8 with permitted 10 is all within.
 */
#include "calc/rows/TcLimitSplit.h"

TcLimitSplit TcLimitSplit::Of(long double actual, long double permitted, long double temporary)
{
    TcLimitSplit split;
    if (actual <= permitted) {
        split.Within = actual;
        return split;
    }
    split.Within = permitted;
    split.Temporary = actual - permitted;
    if (split.Temporary > temporary) {
        split.Above = split.Temporary - temporary;
        split.Temporary = temporary;
    }
    return split;
}
