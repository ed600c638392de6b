#pragma once

#include <QString>

#include <optional>

// The coefficient of the place of a waste object (column 24): 0.3 for a
// specialised landfill inside the industrial zone of the source, 1 for every
// other object. The user may choose either against the characteristic.
class TcWastePlaceFactor
{
public:
    static constexpr double kLow = 0.3;

    static double Expected(bool specPolygon, bool promZona);
    static bool IsLow(double factor);
    // 0.3 as the program writes it (its default decimal separator).
    static QString LowText();
    // A typed coefficient: "1" or LowText(), spaces around ignored; nothing
    // for any other text.
    static std::optional<double> Parse(const QString& typed);
};
