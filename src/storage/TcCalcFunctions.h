#pragma once

// The calculation's numeric conventions (base/TcCalcNumber) as functions of
// the SQL dialect, so that a statement rounds exactly as the row models do:
// Kopecks(x) is TcCalcNumber::R2(x), half away from zero to 2 decimals.
class TcCalcFunctions
{
public:
    // Adds the functions to every connection, open or to come; repeatable.
    static void Install();
};
