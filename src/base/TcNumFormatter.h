#pragma once

#include "base/TcNumberFormat.h"
#include "base/TcTextField.h"

#include <QChar>
#include <QString>

// Decimal separators of typed numbers. The current separator is the one of
// the operating system's default locale (TcSystemLocale), read anew on every
// call; the incorrect one is the other of "." and ",". SQL text always uses
// Dot(). The text-field filters take the field's state and return what the
// caller puts back into the field where it differs.
class TcNumFormatter
{
public:
    static constexpr QChar Backspace = QChar(0x08);
    static constexpr QChar Enter = QChar(0x0D);
    // A cancelled key.
    static constexpr QChar NoKey = QChar();

    static QChar GetCurrent();
    static QChar GetIncorrect();
    // Every incorrect separator of the text made the current one.
    static QString Replace(const QString& text);

    static const TcNumberFormat& Dot();
    static const TcNumberFormat& Comma();
    static TcNumberFormat GetSystem();
    static QString ToDotString(double value);
    static QString ToCommaString(double value);

    // Rounded to 14 significant digits, halves away from zero.
    static long double Normalize(long double value);
    // value × 10^decimals rounded to a whole number, halves away from zero,
    // judged on the exact binary value: 2.675 is stored a little below 2.675
    // and gives 267 for two decimals. Used where money is shown or written.
    static double ScaledHalfAwayExact(double value, int decimals);
    // Normalised values closer than 1e-13.
    static bool Equals(long double a, long double b);

    // One typed key: a separator becomes the current one unless the text has
    // one already or the caret is at the start; digits, backspace and enter
    // pass; anything else is cancelled (NoKey).
    static QChar OnPressTextBox(const TcTextField& field, QChar key);
    // Only digits and the first separator (not at the start) are kept.
    static TcTextField OnChangeTextBox(const TcTextField& field);
    // As OnChangeTextBox, with at most the given number of decimals.
    static TcTextField OnChangeRoundedTextBox(const TcTextField& field, int decimals);
    // The trimmed text, or "0" for an empty field.
    static QString OnLeaveTextBox(const QString& text);

private:
    static bool IsSeparator(QChar c);
    static TcTextField Clean(const TcTextField& field, int decimals);
};
