/*
 * Registers Kopecks with the SQL dialect's functions once per process; later calls do nothing.
 */
#include "storage/TcCalcFunctions.h"

#include "base/TcCalcNumber.h"
#include "platform/jet/JetFunctions.h"

#include <mutex>

namespace {
double Kopecks(double value)
{
    return static_cast<double>(TcCalcNumber::R2(value));
}
}

void TcCalcFunctions::Install()
{
    static std::once_flag once;
    std::call_once(once, [] { JetFunctions::AddNumeric(QStringLiteral("Kopecks"), Kopecks); });
}
