#pragma once

#include <QLocale>
#include <QString>

// The operating system's default locale, as opposed to the program's default
// number format (QLocale()). Qt reads the system locale once from the
// environment, so tests that need a particular one set an override here.
class TcSystemLocale
{
public:
    static QLocale Get();
    static QString DecimalSeparator();

    static void SetOverride(const QLocale& locale);
    static void ClearOverride();
};
