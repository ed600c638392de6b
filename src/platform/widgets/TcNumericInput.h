#pragma once

class QLineEdit;

// Input filters for one-line numeric fields. Decimal fields take digits and
// one separator, which is shown as the system's (a typed "." or "," becomes
// it); pasted text is cleaned the same way. Digit fields take digits only.
// The filters are owned by the field.
class TcNumericInput
{
public:
    // Decimal number; decimals < 0: any number of digits after the separator.
    static void InstallDecimal(QLineEdit* field, int decimals = -1);
    // Digits only, at most maxLength of them (0: the field's own limit).
    static void InstallDigits(QLineEdit* field, int maxLength = 0);
};
