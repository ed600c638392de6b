#pragma once

#include <QString>

#include <optional>

// Stateless look-ups around the coefficient set: the texts of the additional
// coefficients for the reports, the coefficients of the reference tables
// [factor_ecol] and [factor_water] (an id without a row reads as 0), and the
// partner of an NV section that shares its set.
class TcCoefHelper
{
public:
    // "1" / "2" for [cb1] 0 / 1; "1" / "1,2" for [cb2] 0 / 1.
    static QString GetCb1(int cb1);
    static QString GetCb2(int cb2);

    static double GetCb3Air(int atmosphereFactorId);
    static double GetCb3Ground(int atmosphereFactorId);
    static double GetWaterCoef(int waterFactorId);

    // Сдоп, the permissible increase of suspended matter in the water body
    // (mg/dm3): 0,25 for first-category fishery and drinking water, 0,75 for
    // the others.
    static constexpr double SDopStrict = 0.25;
    static constexpr double SDopOrdinary = 0.75;

    // K, the coefficient to the payment norm for suspended matter:
    // 1 / (Сф + Сдоп) when a permissible discharge of it was set for the
    // object, else 1.
    static double GetRbK(bool normSet, double cf, double sDop);

    // Stationary air (kind 1) and transport (kind 2) of one OKTMO section
    // share their coefficient set: a set saved on one is saved on the other
    // as well. Gives the [id_type] of the partner of the NV section idType,
    // or nothing for water, waste, an unknown section or a missing partner.
    static std::optional<int> GetPairedNvSection(int idType);
};
