/*
 * Answers coefficient look-ups through TcDbHelper. It gives fixed texts for the additional
 * coefficient indices, reads single numeric columns from the reference tables by row id, computes
 * the suspended-matter coefficient and finds the partner of an NV section. Every function is
 * static and queries the database afresh on each call.
 */
#include "calc/factors/TcCoefHelper.h"

#include "storage/TcDbHelper.h"

namespace {
// Reads one column of the row with the given id; the same name serves as the field to read and as
// the column in the select text.
double ReferenceScalar(const char* field, const char* table, int id)
{
    const QString name = QString::fromLatin1(field);
    return TcDbHelper::SprScalarDouble(
        name, QStringLiteral("SELECT [%1] from [%2] WHERE [id] = ").arg(name, QString::fromLatin1(table))
                  + QString::number(id));
}

constexpr int kStationaryAir = 1;
constexpr int kTransport = 2;
}

QString TcCoefHelper::GetCb1(int cb1)
{
    // Only 1 selects the raised value; any other index, not just 0, gives "1".
    return cb1 == 1 ? QStringLiteral("2") : QStringLiteral("1");
}

QString TcCoefHelper::GetCb2(int cb2)
{
    return cb2 == 1 ? QStringLiteral("1,2") : QStringLiteral("1");
}

double TcCoefHelper::GetCb3Air(int atmosphereFactorId)
{
    return ReferenceScalar("factor1", "factor_ecol", atmosphereFactorId);
}

double TcCoefHelper::GetCb3Ground(int atmosphereFactorId)
{
    return ReferenceScalar("factor2", "factor_ecol", atmosphereFactorId);
}

double TcCoefHelper::GetWaterCoef(int waterFactorId)
{
    return ReferenceScalar("factor", "factor_water", waterFactorId);
}

double TcCoefHelper::GetRbK(bool normSet, double cf, double sDop)
{
    // For example, with the norm set, cf 0.25 and sDop 0.75 give 1 / 1.0 = 1, while cf 0.25 and
    // sDop 0.25 give 1 / 0.5 = 2.
    return normSet ? 1.0 / (cf + sDop) : 1.0;
}

std::optional<int> TcCoefHelper::GetPairedNvSection(int idType)
{
    const auto section = TcDbHelper::Query(QStringLiteral("select [id_object], [num] from [type_nv] where [id_type] = ")
                                           + QString::number(idType));
    if (section->IsEmpty())
        return std::nullopt;
    // Only kinds 1 and 2 pair; a water or waste section, or any other num, returns nothing here.
    const int num = section->FieldByName(QStringLiteral("num")).toInt();
    if (num != kStationaryAir && num != kTransport)
        return std::nullopt;
    // The partner is the other kind of the pair under the same [id_object]: a section of kind 1
    // looks for kind 2, and one of kind 2 looks for kind 1.
    const int partnerNum = num == kStationaryAir ? kTransport : kStationaryAir;
    const auto partner = TcDbHelper::Query(QStringLiteral("select [id_type] from [type_nv] where [id_object] = ")
                                           + QString::number(section->FieldByName(QStringLiteral("id_object")).toInt())
                                           + QStringLiteral(" and [num] = ") + QString::number(partnerNum));
    if (partner->IsEmpty())
        return std::nullopt;
    return partner->FieldByName(QStringLiteral("id_type")).toInt();
}
