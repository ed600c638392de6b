#include "base/TcCalcNumber.h"

#include "base/TcNumFormatter.h"

#include <cmath>

namespace {
constexpr int kAmountDecimals = 12;
constexpr int kMoneyDecimals = 2;
}

long double TcCalcNumber::M(long double value)
{
    return TcNumFormatter::Normalize(value);
}

long double TcCalcNumber::N(long double value)
{
    return M(Round(value, kAmountDecimals));
}

long double TcCalcNumber::R2(long double value)
{
    return Round(value, kMoneyDecimals);
}

// The scaled value is first normalised to 14 significant digits: a decimal
// half that binary cannot hold exactly (104.795 is stored as 104.79499...)
// must still round away from zero, and digits beyond the 14th are noise by
// the calculation's own convention. Dividing by the exact power of ten keeps
// the result the nearest to the decimal it stands for; "+ 0" turns -0 into 0.
long double TcCalcNumber::Round(long double value, int decimals)
{
    const long double scale = PowerOfTen(decimals);
    const long double scaled = M(value * scale);
    const long double whole = scaled < 0 ? std::trunc(scaled - 0.5L) : std::trunc(scaled + 0.5L);
    return whole / scale + 0.0L;
}

long double TcCalcNumber::Money(long double value)
{
    return value < 0 ? 0.0L : R2(value);
}

long double TcCalcNumber::PowerOfTen(int exponent)
{
    long double result = 1.0L;
    for (int i = 0; i < exponent; ++i)
        result *= 10.0L;
    return result;
}
