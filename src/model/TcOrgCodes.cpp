/*
 * Validates the organisation codes as text. CheckInn checks the taxpayer number's check digits
 * with fixed weight tables through CheckDigit. CheckKpp tests the length and an integer parse, and
 * CheckOktmo tests the length and that every character is a digit.
 */
#include "model/TcOrgCodes.h"

#include <algorithm>

namespace {
// Each longer table is the shorter one with one weight put in front: kInn11 is 7 followed by
// kInn10, and kInn12 is 3 followed by kInn11.
constexpr int kInn10[] = {2, 4, 10, 3, 5, 9, 4, 6, 8};
constexpr int kInn11[] = {7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
constexpr int kInn12[] = {3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8};

bool AllDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

int Digit(const QString& text, int index)
{
    // The result is a value from 0 to 9 only after AllDigits has passed, which CheckInn tests
    // first.
    return text.at(index).unicode() - '0';
}
}

int TcOrgCodes::CheckDigit(const QString& digits, const int* weights, int count)
{
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += weights[i] * Digit(digits, i);
    // A remainder of 10 becomes 0; for example, a sum of 21 gives 21 % 11 = 10, then 10 % 10 = 0.
    return sum % 11 % 10;
}

bool TcOrgCodes::CheckInn(const QString& inn)
{
    // An 11-digit or shorter number passes this test and is refused at the final return.
    if (inn == QLatin1String("0000000000") || inn == QLatin1String("000000000000") || inn.size() > 12)
        return false;
    if (!AllDigits(inn))
        return false;
    if (inn.size() == 10)
        return CheckDigit(inn, kInn10, 9) == Digit(inn, 9);
    if (inn.size() == 12) {
        // The second check digit weighs the first one in.
        const QString first = inn.left(10) + QString::number(CheckDigit(inn, kInn11, 10));
        // The computed eleventh digit must equal the typed one before the twelfth is checked
        // against the 11-digit text.
        return first.at(10) == inn.at(10) && CheckDigit(first, kInn12, 11) == Digit(inn, 11);
    }
    return false;
}

bool TcOrgCodes::CheckKpp(const QString& kpp)
{
    if (kpp.size() != 9)
        return false;
    bool ok = false;
    (void)kpp.toLongLong(&ok);
    return ok;
}

bool TcOrgCodes::CheckOktmo(const QString& oktmo)
{
    // For example, "" and "12345678" pass, while "1234567" and "1234567890" are refused.
    return oktmo.isEmpty() || ((oktmo.size() == 8 || oktmo.size() == 11) && AllDigits(oktmo));
}
