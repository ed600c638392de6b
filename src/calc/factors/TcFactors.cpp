/*
 * Loads, derives, saves and describes the coefficient set of one node. Get selects the coefficient
 * columns of the node's row, requires exactly one row, copies the columns into the fields, looks
 * up the water subject and calls Init. Init reads the derived coefficients from the reference
 * tables. Save writes the stored columns into the node's own table and the tables below it, then
 * into [prom]. It then rewrites the derived numbers on the air, transport, water and waste
 * substance rows. The GetCoef*String methods turn the derived numbers into captions in the user's
 * locale.
 */
#include "calc/factors/TcFactors.h"

#include "base/TcError.h"
#include "base/TcFieldValue.h"
#include "base/TcSqlLiteral.h"
#include "calc/factors/TcCoefHelper.h"
#include "calc/hierarchy/TcNodeLevel.h"
#include "model/TcCoefficientColumns.h"
#include "storage/TcDbHelper.h"
#include "storage/TcQuery.h"

#include <QLocale>

namespace {
constexpr int kAir = 1;
constexpr int kTransport = 2;
constexpr int kWater = 3;
constexpr int kWaste = 4;

// Used only for display text; values that go into SQL text are written through TcSqlLiteral
// instead.
QString Number(double value)
{
    return TcFieldValue::FormatDouble(value, QLocale());
}

// Builds " where [key] = id" with a leading space, so it can follow a set list or a table name
// directly.
QString Where(const QString& key, int id)
{
    return QStringLiteral(" where [") + key + QStringLiteral("] = ") + QString::number(id);
}
}

std::unique_ptr<TcFactors> TcFactors::Get(int id, int level)
{
    return Get(TcNodeLevel::Table(level), TcNodeLevel::OwnKey(level), id);
}

std::unique_ptr<TcFactors> TcFactors::Get(const QString& table, const QString& keyField, int id)
{
    auto factors = std::make_unique<TcFactors>();
    TcQuery query(TcDbHelper::Query(QStringLiteral("select ") + TcCoefficientColumns::SelectList()
                                    + QStringLiteral(" from [") + table + QStringLiteral("] where [") + keyField
                                    + QStringLiteral("] = ") + QString::number(id)));
    // Both a missing node (0 rows) and an ambiguous one (2 or more) throw, so an unknown id never
    // yields a default-valued set.
    if (query.Recordset().RecordCount() != 1)
        throw TcError(QStringLiteral("Cannot resolve data for selected node entity."));
    const TcCoefficientColumns columns(query);
    factors->Coef2Index = columns.cb1;
    factors->Coef12Index = columns.cb2;
    factors->AtmosphereFactorId = columns.atmosphereFactorId;
    factors->WaterFactorId = columns.waterFactorId;
    factors->cf = columns.cf;
    factors->rbK = columns.rbK;
    factors->sDop = columns.sDop;
    factors->rbKEnabled = columns.rbkEnabled;
    // The water subject is read here from the stored water coefficient id, not in Init, so a later
    // Init does not refresh it.
    factors->WaterSubjectId = TcDbHelper::SprScalarInteger(
        QStringLiteral("id_subject"), QStringLiteral("SELECT [id_subject] FROM [factor_water] WHERE [id] = ")
                                          + QString::number(factors->WaterFactorId));
    factors->Init();
    return factors;
}

void TcFactors::Init()
{
    AtmosphereFactor = TcCoefHelper::GetCb3Air(AtmosphereFactorId);
    GroundFactor = TcCoefHelper::GetCb3Ground(AtmosphereFactorId);
    WaterFactor = TcCoefHelper::GetWaterCoef(WaterFactorId);
    // Index 1 selects the raised coefficient and anything else gives 1.0. For example, Coef2Index
    // 1 and Coef12Index 0 give Factor2 2.0 and Factor12 1.0.
    Factor2 = Coef2Index == 1 ? 2.0 : 1.0;
    Factor12 = Coef12Index == 1 ? 1.2 : 1.0;
}

TcCoefficientColumns TcFactors::Columns() const
{
    TcCoefficientColumns columns;
    columns.cb1 = Coef2Index;
    columns.cb2 = Coef12Index;
    columns.atmosphereFactorId = AtmosphereFactorId;
    columns.waterFactorId = WaterFactorId;
    columns.cf = cf;
    columns.rbK = rbK;
    columns.rbkEnabled = rbKEnabled;
    columns.sDop = sDop;
    return columns;
}

// Reals are written with TcSqlLiteral::Float, which always uses ".", so the
// process-wide separator never has to change.
void TcFactors::Save(int id, int level) const
{
    const QString hierarchyKey = TcNodeLevel::HierarchyKey(level);
    const QString assignments = Columns().Assignments();
    // Updates each table from the node's own level down to just above the site level, matching on
    // the node's hierarchy key. A node at site level skips this loop and updates only [prom].
    for (int table = level; table < TcNodeLevel::Site; ++table)
        TcDbHelper::Exec(QStringLiteral("update [") + TcNodeLevel::Table(table) + QStringLiteral("] set ") + assignments
                         + Where(hierarchyKey, id));
    // [prom] rows are matched by the column that names this level's node in [prom].
    TcDbHelper::Exec(QStringLiteral("update [prom] set ") + assignments + Where(TcNodeLevel::PromKey(level), id));
    SaveSubstanceRows(TcNodeLevel::SubstanceKey(level), id, level != TcNodeLevel::Site);
}

void TcFactors::SaveSubstanceRows(const QString& key, int id, bool withTransport) const
{
    using L = TcSqlLiteral;
    // Air and transport share one set clause: the ecological coefficient from AtmosphereFactor
    // plus both additional coefficients.
    const QString air = QStringLiteral(" set [factor_ecol] = ") + L::Float(AtmosphereFactor)
                        + QStringLiteral(", [addit_factor2] = ") + L::Float(Factor2)
                        + QStringLiteral(", [addit_factor12] = ") + L::Float(Factor12) + Where(key, id);
    TcDbHelper::Exec(QStringLiteral("update [atmosphere]") + air);
    // Transport rows hang on the NV section and have no [id_prom]: a site
    // has none of them.
    if (withTransport)
        TcDbHelper::Exec(QStringLiteral("update [transport]") + air);
    TcDbHelper::Exec(QStringLiteral("update [water] set [factor_ecol] = ") + L::Float(WaterFactor)
                     + QStringLiteral(", [addit_factor2] = ") + L::Float(Factor2) + Where(key, id));
    // Only the suspended-matter row, matched by its exact name, takes rbK. It sets [factor_subst],
    // a different column from the general water update just before it.
    TcDbHelper::Exec(QStringLiteral("update [water] set [factor_subst] = ") + L::Float(rbK) + Where(key, id)
                     + QStringLiteral(" and [name] = ") + L::Text(QStringLiteral("Взвешенные вещества")));
    // Waste rows take the soil coefficient and the protected-territory coefficient, but not the
    // 1.2 city coefficient.
    TcDbHelper::Exec(QStringLiteral("update [garbage] set [factor_ecol] = ") + L::Float(GroundFactor)
                     + QStringLiteral(", [addit_factor2] = ") + L::Float(Factor2) + Where(key, id));
}

QString TcFactors::GetCoef1String(int typeNv) const
{
    const QString prefix = QStringLiteral("Экологической значимости: ");
    // Air and transport share the atmospheric coefficient; an unknown kind gets the caption with
    // no number.
    switch (typeNv) {
    case kAir:
    case kTransport:
        return prefix + Number(AtmosphereFactor);
    case kWater:
        return prefix + Number(WaterFactor);
    case kWaste:
        return prefix + Number(GroundFactor);
    default:
        return prefix;
    }
}

// The kind is not used: the protected-territory coefficient is described the same way for every
// kind.
QString TcFactors::GetCoef2String(int) const
{
    return QStringLiteral("Особо охраняемой территории: ") + Number(Factor2);
}

QString TcFactors::GetCoef3String(int typeNv) const
{
    if (typeNv == kAir || typeNv == kTransport)
        return QStringLiteral("Выброс в атмосферу городов: ") + Number(Factor12);
    if (typeNv == kWater)
        return QStringLiteral("Коэффициент взвешенных веществ: ") + Number(rbK);
    // Waste and any unknown kind have no third coefficient and get an empty string.
    return QString();
}
