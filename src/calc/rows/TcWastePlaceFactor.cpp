/*
 * Gives the expected place coefficient of a waste object and reads the one the user types. Only 1
 * and kLow are accepted.
 */
#include "calc/rows/TcWastePlaceFactor.h"

#include "base/TcNumFormatter.h"

#include <cmath>

double TcWastePlaceFactor::Expected(bool specPolygon, bool promZona)
{
    return specPolygon && promZona ? kLow : 1.0;
}

bool TcWastePlaceFactor::IsLow(double factor)
{
    // The comparison uses a tolerance, so a stored value close to 0.3 still counts as low.
    return std::abs(factor - kLow) < 1e-9;
}

QString TcWastePlaceFactor::LowText()
{
    // The text is built with the current decimal separator, so it matches what the user sees and
    // types.
    return QStringLiteral("0") + TcNumFormatter::GetCurrent() + QStringLiteral("3");
}

std::optional<double> TcWastePlaceFactor::Parse(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text == QLatin1String("1"))
        return 1.0;
    if (text == LowText())
        return kLow;
    return std::nullopt;
}
