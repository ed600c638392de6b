/*
 * Reads a waste object's row from [prom], its calculation context joined from [object], [year] and
 * [quarter], and rows of the fixed-object table [prom_s]. Each result is filled into a
 * TcWasteObject through ObjectOf, given the name each table uses for the place coefficient. A
 * missing record gives an empty object or std::nullopt. The two fill checks build a
 * TcPermitRowFill for the object and return its texts.
 */
#include "ops/waste/TcWasteReads.h"

#include "base/TcSqlLiteral.h"
#include "calc/permits/TcPermitRowFill.h"
#include "platform/jet/JetRecordset.h"
#include "storage/TcDbHelper.h"

namespace {
QString Text(const JetRecordset& row, const char* field)
{
    // QVariant conversion: a null field reads as the empty string.
    return row.FieldByName(QString::fromLatin1(field)).toString();
}

bool Flag(const JetRecordset& row, const char* field)
{
    // A null field reads as false.
    return row.FieldByName(QString::fromLatin1(field)).toBool();
}

// The calculation names the coefficient of the place [factor_place], the
// fixed object [place_factor].
TcWasteObject ObjectOf(const JetRecordset& row, const char* placeFactor)
{
    TcWasteObject object;
    object.name = Text(row, "name");
    object.address = Text(row, "address");
    object.regnv = Text(row, "regnv");
    object.promZona = Flag(row, "prom_zona");
    object.specPolygon = Flag(row, "spec_polygon");
    // A null coefficient converts to 0.0, not to the struct's default of 1.0.
    object.factorPlace = row.FieldByName(QString::fromLatin1(placeFactor)).toDouble();
    return object;
}
}

TcWasteObject TcWasteReads::Object(int promId)
{
    const auto row = TcDbHelper::Query("select [name], [address], [regnv], [prom_zona], [spec_polygon], "
                                       "[factor_place] from [prom] where [id] = "
                                       + QString::number(promId));
    // A missing object keeps TcWasteObject's defaults: empty texts, both flags false and a
    // coefficient of 1.0.
    return row->Eof() ? TcWasteObject() : ObjectOf(*row, "factor_place");
}

std::optional<TcWasteReads::TCalculation> TcWasteReads::Calculation(int promId)
{
    // The inner joins also drop an object whose [object], [year] or [quarter] row is missing, so
    // such an object reads as std::nullopt too.
    const auto row = TcDbHelper::Query(
        "select [prom].[name], [prom].[address], [prom].[prom_zona], [prom].[spec_polygon], [prom].[regnv], "
        "[prom].[factor_place], [prom].[id_prom_s], [prom].[id_type], [object].[oktmo], [object].[oktmo_region], "
        "[quarter].[quarter], [year].[year] from (([prom] inner join [object] on [object].[id_object] = "
        "[prom].[id_object]) inner join [year] on [year].[id_year] = [prom].[id_year]) inner join [quarter] on "
        "[quarter].[id_quarter] = [prom].[id_quarter] where [id] = "
        + QString::number(promId));
    if (row->Eof())
        return std::nullopt;
    TCalculation calculation;
    calculation.object = ObjectOf(*row, "factor_place");
    calculation.oktmo = Text(*row, "oktmo");
    calculation.oktmoRegion = Text(*row, "oktmo_region");
    calculation.quarter = Text(*row, "quarter");
    calculation.year = Text(*row, "year");
    calculation.typeId = row->FieldByName(QStringLiteral("id_type")).toInt();
    // A null id_prom_s means no fixed object and maps to -1, matching the meaning of
    // TCalculation::fixedId.
    const QVariant fixed = row->FieldByName(QStringLiteral("id_prom_s"));
    calculation.fixedId = fixed.isNull() ? -1 : fixed.toInt();
    return calculation;
}

QString TcWasteReads::FixedName(int fixedId)
{
    // The name is read as a single scalar; there is no separate check that the fixed object
    // exists.
    return TcDbHelper::ScalarString(QStringLiteral("name"),
                                    "select [name] from [prom_s] where [id] = " + QString::number(fixedId));
}

std::optional<TcWasteObject> TcWasteReads::Fixed(int fixedId)
{
    const auto row = TcDbHelper::Query("select [name], [address], [regnv], [prom_zona], [spec_polygon], "
                                       "[place_factor] from [prom_s] where [id] = "
                                       + QString::number(fixedId));
    if (row->Eof())
        return std::nullopt;
    return ObjectOf(*row, "place_factor");
}

bool TcWasteReads::NameTaken(int promId, int typeId, const QString& name)
{
    // The object's own row is excluded by its id, and only objects of the same id_type are
    // compared. The name is embedded through TcSqlLiteral::Text rather than concatenated raw.
    return TcDbHelper::Count(QStringLiteral("prom"), "where [name] = " + TcSqlLiteral::Text(name) + " and [id] <> "
                                                         + QString::number(promId)
                                                         + " and [id_type] = " + QString::number(typeId))
           > 0;
}

QString TcWasteReads::FillWarning(int promId)
{
    // Each check builds a fresh TcPermitRowFill, so it reflects the limits stored at the time of
    // the call.
    return TcPermitRowFill(promId).Check();
}

QString TcWasteReads::FillQuestion(int promId)
{
    return TcPermitRowFill(promId).ReplaceQuestion();
}
