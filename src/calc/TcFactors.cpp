/*
 * Each lookup returns a new default TcFactors whatever its arguments, Init and Save do nothing,
 * and every coefficient getter returns an empty string.
 */
#include "calc/TcFactors.h"

std::unique_ptr<TcFactors> TcFactors::Get(int, int)
{
    return std::make_unique<TcFactors>();
}

std::unique_ptr<TcFactors> TcFactors::Get(const QString&, const QString&, int)
{
    return std::make_unique<TcFactors>();
}

void TcFactors::Init()
{
}

void TcFactors::Save(int, int) const
{
}

QString TcFactors::GetCoef1String(int) const
{
    return QString();
}

QString TcFactors::GetCoef2String(int) const
{
    return QString();
}

QString TcFactors::GetCoef3String(int) const
{
    return QString();
}
