/*
 * Keeps an optional locale in a function-local static. Get returns it when set and
 * QLocale::system() otherwise, so DecimalSeparator and its callers follow SetOverride until
 * ClearOverride.
 */
#include "base/TcSystemLocale.h"

#include <optional>

namespace {
std::optional<QLocale>& Override()
{
    static std::optional<QLocale> locale;
    return locale;
}
}

QLocale TcSystemLocale::Get()
{
    return Override() ? *Override() : QLocale::system();
}

QString TcSystemLocale::DecimalSeparator()
{
    return QString(Get().decimalPoint());
}

void TcSystemLocale::SetOverride(const QLocale& locale)
{
    Override() = locale;
}

void TcSystemLocale::ClearOverride()
{
    Override().reset();
}
