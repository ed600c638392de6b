#pragma once

#include <QString>

// Checks of the organisation's codes as the user types them. Pure functions:
// no database, no locale.
class TcOrgCodes
{
public:
    // The taxpayer number: 10 digits (a legal entity) with one check digit or
    // 12 digits (a natural person) with two. The all-zero numbers are refused
    // although their check digits compute.
    static bool CheckInn(const QString& inn);
    // Exactly 9 characters that read as an integer; there is no check digit.
    static bool CheckKpp(const QString& kpp);
    // Empty, or an OKTMO code of 8 or 11 digits.
    static bool CheckOktmo(const QString& oktmo);

private:
    // The weighted sum of the first digits, mod 11 mod 10.
    static int CheckDigit(const QString& digits, const int* weights, int count);
};
