#pragma once

#include <QByteArray>
#include <QtGlobal>

// The locale the tests run under: C.UTF-8 unless TUNDRAVIS_TEST_LOCALE names
// another (CI runs the suite once more with ru_RU.UTF-8, the users' locale).
// Set in the environment before the application object reads it, so Qt's
// system locale, the C library and the programs a test starts all see it.
class TestLocale
{
public:
    static QByteArray Name()
    {
        const QByteArray chosen = qgetenv("TUNDRAVIS_TEST_LOCALE");
        return chosen.isEmpty() ? QByteArray("C.UTF-8") : chosen;
    }

    static void Apply() { qputenv("LC_ALL", Name()); }
};
