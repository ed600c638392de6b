#pragma once

// The numeric conventions of the payment calculation, all in extended
// precision (long double):
// - M: a number normalised to 14 significant digits (TcNumFormatter);
// - Round: half away from zero to n decimals, 10^-n × Int(x × 10^n ± 0.5);
// - N: M of a number rounded to 12 decimals (amounts);
// - R2: a number rounded to 2 decimals (money).
// Every amount and payment of a row goes through these, so that a row computed
// here and the same row computed again agree to the last digit.
class TcCalcNumber
{
public:
    static long double M(long double value);
    static long double N(long double value);
    static long double R2(long double value);
    static long double Round(long double value, int decimals);
    // R2 of a payment; a negative payment is 0.
    static long double Money(long double value);

private:
    static long double PowerOfTen(int exponent);
};
