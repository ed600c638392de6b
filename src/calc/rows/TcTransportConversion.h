#pragma once

#include <QString>

// Fuel measured in litres, converted into the unit of the fuel's norm:
// tonnes for a liquid fuel (density in tonnes per cubic metre), thousand
// cubic metres for a gaseous one (density 0). The conversion dialog of the
// transport view shows and edits these.
class TcTransportConversion
{
public:
    // The density of the fuel from the classifier; 0 for a gaseous fuel or a
    // name that the classifier does not hold.
    static double GetDensity(const QString& fuelName);
    static bool IsGaseous(double density) { return density == 0.0; }
    // Litres in the norm's unit, normalised to 14 significant digits.
    static double Convert(double litres, double density);
};
