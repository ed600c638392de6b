#include "calc/rows/TcTransportConversion.h"

#include "base/TcCalcNumber.h"
#include "base/TcSqlLiteral.h"
#include "storage/TcDbHelper.h"

namespace {
constexpr long double kLitresPerCubicMetre = 1000.0L;
constexpr long double kCubicMetresPerThousand = 1000.0L;
}

// The name is escaped: a fuel name with a double quote must not break the statement.
double TcTransportConversion::GetDensity(const QString& fuelName)
{
    return TcDbHelper::SprScalarDouble(QStringLiteral("density"),
                                       QStringLiteral("select [density] from [DirTransport] where [type_fuel] = ")
                                           + TcSqlLiteral::Text(fuelName));
}

// Dividing by the exact 1000 keeps whole litres exact, where × 0.001 would not.
double TcTransportConversion::Convert(double litres, double density)
{
    const long double cubicMetres = litres / kLitresPerCubicMetre;
    const long double result = IsGaseous(density) ? cubicMetres / kCubicMetresPerThousand : cubicMetres * density;
    return static_cast<double>(TcCalcNumber::M(result));
}
