#pragma once

#include "base/TcSystemLocale.h"

#include <QLocale>

// Sets the program's number format (QLocale's default) and the operating
// system's locale for one test and restores both afterwards.
class LocaleScope
{
public:
    LocaleScope(const QLocale& program, const QLocale& system) : m_saved(QLocale())
    {
        QLocale::setDefault(program);
        TcSystemLocale::SetOverride(system);
    }
    explicit LocaleScope(const QLocale& both) : LocaleScope(both, both) {}
    ~LocaleScope()
    {
        QLocale::setDefault(m_saved);
        TcSystemLocale::ClearOverride();
    }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

    static QLocale Russian() { return QLocale(QLocale::Russian, QLocale::Russia); }
    static QLocale English() { return QLocale(QLocale::English, QLocale::UnitedStates); }

private:
    QLocale m_saved;
};
