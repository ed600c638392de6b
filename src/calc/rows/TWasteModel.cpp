/*
 * Implements the waste rows of a site. Adding or re-choosing a waste reads it either from the
 * catalogue by code or from the custom list by id, then derives its hazard class, danger type,
 * norm and norm year. It also sums the site's bound waste permits for the quarter's and the year's
 * share, and writes all of this with the site's keys before posting. The post runs CalculateRow,
 * which balances the movement into the placed amount, splits that amount at the limit, and prices
 * each part. The norm table and the danger type list are fixed here and serve both paths.
 */
#include "calc/rows/TWasteModel.h"

#include "base/TcCalcNumber.h"
#include "base/TcFieldValue.h"
#include "base/TcSqlLiteral.h"
#include "calc/factors/TcFactors.h"
#include "calc/rows/TPromplaceCacheModel.h"
#include "calc/rows/TcWasteSplit.h"
#include "platform/data/DataSet.h"
#include "platform/jet/JetRecordset.h"
#include "storage/TcDbHelper.h"

#include <iterator>

namespace {
// This value is written to factor_norm_pay whenever a substance is set; CalculateRow reads the
// multiplier back from the field, not from here.
constexpr int kAboveLimitFactor = 5;
// A code of any other length falls back to class 5.
constexpr int kCatalogueCodeLength = 11;
const QString kTable = QStringLiteral("garbage");
// Class 5 is the fallback for a missing, unreadable or open class, and the only class whose norm
// depends on the danger type.
const QString kLastClass = QStringLiteral("5");
const QString kQuarterDays = QStringLiteral("quarter_cross_days");
const QString kYearDays = QStringLiteral("period_cross_days");

// The waste movement of the period, in the order of the balance.
const char* const kMovement[] = {"traff_formed", "traff_import", "traff_used",
                                 "traff_del",    "traff_export", "traff_export1"};

// One norm and its year per class. Classes 1 to 4 accept any danger type; class 5 has one row per
// type.
struct ClassNorm
{
    const char* classDanger;
    int dangerType; // index into DangerTypes(), -1 for any
    long double norm;
    const char* year;
};
// FindNorm takes the first match in this order. Example: class 5 with the type at index 1 skips
// the class 1–4 rows and the index 0 row, and gives norm 15.0 with year 2003.
const ClassNorm kNorms[] = {
    {"1", -1, 1739.2L, "2003"}, {"2", -1, 745.4L, "2003"}, {"3", -1, 497.0L, "2003"}, {"4", -1, 248.4L, "2003"},
    {"5", 0, 8.0L, "2005"},     {"5", 1, 15.0L, "2003"},   {"5", 2, 0.4L, "2003"},
};

const ClassNorm* FindNorm(const QString& classDanger, const QString& typeDanger)
{
    for (const ClassNorm& norm : kNorms) {
        if (classDanger != QLatin1String(norm.classDanger))
            continue;
        if (norm.dangerType < 0 || typeDanger == TWasteModel::DangerTypes().at(norm.dangerType))
            return &norm;
    }
    // A class with no row, or class 5 with a type matching none of the three, gives null.
    // GetNormPay then returns 0 and GetInflYear an empty year.
    return nullptr;
}
}

const QStringList& TWasteModel::DangerTypes()
{
    // danger_type is compared with these texts exactly, and IndustryKind and kNorms refer to them
    // by index, so neither the text nor the order may change.
    static const QStringList types{QStringLiteral("1. Прочие виды"),
                                   QStringLiteral("2. Отходы, перерабатывающей промышленности"),
                                   QStringLiteral("3. Отходы, сформированные в добывающей промышленности")};
    return types;
}

const QStringList& TWasteModel::TypedAmounts()
{
    // The limit, the two fact columns and the six movement columns, all reset by ClearAmounts.
    static const QStringList amounts{"lim",        "fact_lim",  "fact_overlim", "traff_formed", "traff_import",
                                     "traff_used", "traff_del", "traff_export", "traff_export1"};
    return amounts;
}

TWasteModel::TWasteModel(DataSet* grid, int promId) : TSiteRowModel(grid, promId)
{
}

QStringList TWasteModel::ClearAmounts() const
{
    QStringList negative;
    for (const QString& name : TypedAmounts()) {
        DataField value = Field(name);
        // A negative amount is both reported and set to 0, while a null is set to 0 without being
        // reported. mass is only filled when null and is never checked for sign.
        if (!value.IsNull() && value.AsDouble() < 0)
            negative << name;
        if (value.IsNull() || value.AsDouble() < 0)
            value.SetValue(0.0);
    }
    DataField mass = Field(QStringLiteral("mass"));
    if (mass.IsNull())
        mass.SetValue(0.0);
    return negative;
}

// The parts are priced before they are normalised for storing; the used mass
// is deducted only from the part within the limit.
void TWasteModel::CalculateRow()
{
    using Num = TcCalcNumber;
    long double movement[std::size(kMovement)];
    for (size_t i = 0; i < std::size(kMovement); ++i) {
        const QString name = QString::fromLatin1(kMovement[i]);
        movement[i] = Num::N(Extended(name));
        // Each movement value is normalised and written back, so the stored columns agree with the
        // balance computed from them.
        SetExtended(name, movement[i]);
    }
    for (const char* column : {"mass", "fact_lim", "fact_overlim"})
        SetExtended(QString::fromLatin1(column), Num::N(Extended(QString::fromLatin1(column))));
    // Example: formed 100, imported 20, used 30, deleted 5, exported 10 and 0 give placed 75.
    const long double placed = Num::N(movement[0] + movement[1] - movement[2] - movement[3] - movement[4]
                                      - movement[5]);

    // A small business takes the whole placed amount as its limit, which leaves nothing above it.
    // Other organisations use the stored limit. In either case a negative limit is raised to 0 and
    // stored.
    long double limit = RowCache().CachedSmallBusiness ? placed : Num::N(Extended(QStringLiteral("lim")));
    if (limit < 0)
        limit = 0;
    SetExtended(QStringLiteral("lim"), limit);
    const TcWasteSplit split = TcWasteSplit::Of(placed, limit, Extended(QStringLiteral("fact_overlim")));

    const QString classDanger = ClassText();
    QString dangerType = Field(QStringLiteral("danger_type")).AsString();
    // The danger type only counts in class 5. Any other class stores an empty type, and a class 5
    // row without a type takes the first one.
    if (classDanger != kLastClass)
        dangerType.clear();
    else if (dangerType.isEmpty())
        dangerType = DangerTypes().first();
    const long double norm = GetNormPay(classDanger, dangerType);
    const QString normYear = GetInflYear(classDanger, dangerType);
    // An unknown class gives norm 0 and an empty year, whose toInt is 0, so infl is 1 and both
    // payments come out 0.
    const long double infl = RowCache().InflationFor(normYear.toInt());

    const long double aboveLimit = Extended(QStringLiteral("factor_norm_pay"));
    const long double ground = Extended(QStringLiteral("factor_ecol"));
    const long double factor2 = Extended(QStringLiteral("addit_factor2"));
    const long double place = Extended(QStringLiteral("factor_place"));
    const long double mass = Extended(QStringLiteral("mass"));
    // Only the part within the limit loses the mass and is multiplied by factor_place; the part
    // above it uses factor_norm_pay instead. Example: within 50, mass 10, norm 8 and all factors 1
    // give Money(320).
    const long double payWithin = Num::Money((split.Within - mass) * norm * ground * factor2 * infl * place);
    const long double payAbove = Num::Money(split.Above * norm * aboveLimit * ground * factor2 * infl);

    SetValue(QStringLiteral("year_v"), normYear);
    SetClass(classDanger);
    SetValue(QStringLiteral("danger_type"), dangerType);
    SetExtended(QStringLiteral("placed"), placed);
    SetExtended(QStringLiteral("incl_lim"), Num::N(split.Within));
    SetExtended(QStringLiteral("incl_overlim"), Num::N(split.Above));
    SetExtended(QStringLiteral("norm_pay"), norm);
    SetExtended(QStringLiteral("factor_infl"), infl);
    SetExtended(QStringLiteral("total_lim"), payWithin);
    SetExtended(QStringLiteral("total_over_lim"), payAbove);
    // Each part is rounded to money first, then their sum is rounded with R2.
    SetExtended(QStringLiteral("total"), Num::R2(payWithin + payAbove));
    // Every computed column is checked, so a non-finite value in any of them stops the post.
    RequireFinite({QStringLiteral("placed"), QStringLiteral("incl_lim"), QStringLiteral("incl_overlim"),
                   QStringLiteral("total_lim"), QStringLiteral("total_over_lim"), QStringLiteral("total")});
}

void TWasteModel::AddSubstance(const QString& fkko, int silentMode)
{
    AddSubstance(fkko, -1, false, silentMode);
}

void TWasteModel::AddSubstance(int customId, int silentMode)
{
    AddSubstance(QString(), customId, true, silentMode);
}

void TWasteModel::AddSubstance(const QString& fkko, int customId, bool isCustom, int silentMode)
{
    // silentMode 0 turns the duplicate and open-class warnings on; any other value reads the
    // substance silently.
    const TWasteSubstance substance = ReadSubstance(fkko, customId, isCustom, silentMode == 0);
    // Both sums cover the same permits, matched by code or by custom id. The limit prorates them
    // by period days, the formed amount by quarter days.
    const long double limit = Limit(substance);
    const long double fact = substance.IsCustom ? GetCustomSubstanceFact(substance.CustomId)
                                                : GetFkkoSubstanceFact(substance.Fkko);

    // Every read happens before Append, so the record is opened only once all values are known.
    Grid().Append();
    SetSubstance(substance, limit);
    // A new row starts with the quarter's share of the permitted placement
    // formed and nothing else moved.
    for (const char* column : kMovement)
        SetExtended(QString::fromLatin1(column), 0.0L);
    SetExtended(QStringLiteral("traff_formed"), fact);
    for (const char* column : {"mass", "fact_lim", "fact_overlim"})
        SetExtended(QString::fromLatin1(column), 0.0L);
    const TcFactors& factors = Factors();
    // Waste rows take the ground coefficient, where transport rows take the atmosphere one.
    SetExtended(QStringLiteral("factor_ecol"), factors.GroundFactor);
    SetExtended(QStringLiteral("addit_factor2"), factors.Factor2);
    // SetSiteKeys also writes id_prom, which ties the row to the site that GetWasteDataSetString
    // selects.
    SetSiteKeys();
    PostNew();
}

void TWasteModel::EditSubstance(const QString& fkko)
{
    EditSubstance(fkko, -1, false);
}

void TWasteModel::EditSubstance(int customId)
{
    EditSubstance(QString(), customId, true);
}

void TWasteModel::EditSubstance(const QString& fkko, int customId, bool isCustom)
{
    // Nothing happens on an empty set, with no current row, or when the record already carries
    // this substance. A code and a custom id are only compared within their own kind.
    if (Grid().IsEmpty() || Grid().CurrentRow() < 0 || Carries(fkko, customId, isCustom))
        return;
    // warn is always true here, whereas in AddSubstance silentMode can turn it off.
    const TWasteSubstance substance = ReadSubstance(fkko, customId, isCustom, true);
    const long double limit = Limit(substance);
    Grid().Edit();
    SetSubstance(substance, limit);
    // The movement, mass and coefficients stay as they are; posting recalculates the split and the
    // payments with the new norm.
    SetExtended(QStringLiteral("factor_infl"), RowCache().InflationFor(substance.Year.toInt()));
    Grid().Post();
}

long double TWasteModel::GetFkkoSubstanceFact(const QString& fkko) const
{
    // The quarter share prorated here is what a new row starts with as formed.
    return PermitSum(FkkoCondition(fkko), kQuarterDays);
}

long double TWasteModel::GetFkkoSubstanceLimit(const QString& fkko) const
{
    return PermitSum(FkkoCondition(fkko), kYearDays);
}

long double TWasteModel::GetCustomSubstanceFact(int customId) const
{
    return PermitSum(CustomCondition(customId), kQuarterDays);
}

long double TWasteModel::GetCustomSubstanceLimit(int customId) const
{
    return PermitSum(CustomCondition(customId), kYearDays);
}

long double TWasteModel::GetNormPay(const QString& classDanger, const QString& typeDanger)
{
    const ClassNorm* norm = FindNorm(classDanger, typeDanger);
    // An unmatched class or type gives a norm of 0, so its payments are 0 rather than an error.
    return norm ? norm->norm : 0.0L;
}

QString TWasteModel::GetInflYear(const QString& classDanger, const QString& typeDanger)
{
    const ClassNorm* norm = FindNorm(classDanger, typeDanger);
    return norm ? QString::fromLatin1(norm->year) : QString();
}

QString TWasteModel::GetWasteDataSetString() const
{
    return QStringLiteral(
               "select [name], [fkko], [unit_measure], [class_danger], [danger_type], [lim], [fact_lim], "
               "[fact_overlim], [traff_formed], [traff_import], [traff_used], [traff_del], [traff_export], "
               "[traff_export1], [placed], [incl_lim], [incl_overlim], [mass], [norm_pay], [factor_norm_pay], "
               "[factor_ecol], [addit_factor2], [factor_infl], [factor_place], [total_lim], [total_over_lim], "
               "[total], [year_v], [id_prom], [id_type], [id_obj], [id_quarter], [id_year], [id_org], [id], "
               "[id_custom_fkko], [is_custom], [ordering] from [garbage] where [id_prom] = ")
           + QString::number(PromId()) + QStringLiteral(" order by [ordering] asc");
}

// The code is escaped: a code is text the user may type.
QString TWasteModel::FkkoCondition(const QString& fkko)
{
    // 0 selects catalogue permits. Jet stores false as 0 and true as -1, the value CustomCondition
    // matches.
    return QStringLiteral("[waste_cert].[fkko] = ") + TcSqlLiteral::Text(fkko) + QStringLiteral(" and [is_custom] = 0");
}

QString TWasteModel::CustomCondition(int customId)
{
    return QStringLiteral("[waste_cert].[id_custom_fkko] = ") + QString::number(customId)
           + QStringLiteral(" and [is_custom] = -1");
}

long double TWasteModel::PermitSum(const QString& kindCondition, const QString& daysColumn) const
{
    // The expression's alias is the name that ScalarDouble reads back.
    return TcDbHelper::ScalarDouble(
        QStringLiteral("limit"),
        QStringLiteral("select ") + ProratedSum(QStringLiteral("waste_cert"), QStringLiteral("limit"), daysColumn)
            + QStringLiteral(" as limit") + PermitSource(QStringLiteral("waste_cert"), kindCondition));
}

long double TWasteModel::Limit(const TWasteSubstance& substance) const
{
    // The kind of the substance decides which permits are summed, by custom id or by code.
    return substance.IsCustom ? GetCustomSubstanceLimit(substance.CustomId) : GetFkkoSubstanceLimit(substance.Fkko);
}

TWasteModel::TWasteSubstance TWasteModel::ReadSubstance(const QString& fkko, int customId, bool isCustom,
                                                        bool warn) const
{
    // The danger type comes from the organisation's industry, not from the row. It then selects
    // the norm and year, and is empty for any class other than 5.
    TWasteSubstance substance = isCustom ? ReadCustom(customId, warn) : ReadCatalogue(fkko, warn);
    substance.DangerType = IndustryKind(substance.ClassDanger);
    substance.NormPay = GetNormPay(substance.ClassDanger, substance.DangerType);
    substance.Year = GetInflYear(substance.ClassDanger, substance.DangerType);
    return substance;
}

TWasteModel::TWasteSubstance TWasteModel::ReadCustom(int customId, bool warn) const
{
    const auto row = TcDbHelper::Query(
        QStringLiteral("select [fkko], [name], [class_danger] from [custom_fkko] where [id] = ")
        + QString::number(customId));
    TWasteSubstance substance;
    substance.IsCustom = true;
    substance.CustomId = customId;
    substance.Fkko = TcFieldValue::AsString(row->FieldByName(QStringLiteral("fkko")));
    substance.Name = TcFieldValue::AsString(row->FieldByName(QStringLiteral("name")));
    const QVariant classDanger = row->FieldByName(QStringLiteral("class_danger"));
    // A custom waste with no class is treated as class 5; otherwise its stored integer becomes the
    // class text.
    substance.ClassDanger = classDanger.isNull() ? kLastClass : QString::number(TcFieldValue::AsInteger(classDanger));
    if (warn)
        CheckListed(kTable,
                    QStringLiteral("[id_custom_fkko] = ") + QString::number(customId)
                        + QStringLiteral(" and [id_prom] = ") + QString::number(PromId())
                        + QStringLiteral(" and [is_custom] = TRUE"),
                    QStringLiteral("Пользовательское вещество \"") + substance.Name
                        + QStringLiteral("\" уже присутствует в списке"));
    return substance;
}

TWasteModel::TWasteSubstance TWasteModel::ReadCatalogue(const QString& fkko, bool warn) const
{
    TWasteSubstance substance;
    substance.Fkko = fkko;
    substance.Name = TcDbHelper::SprScalarString(QStringLiteral("title"),
                                                 QStringLiteral("select [title] from [fkko] where [fkko] = ")
                                                     + TcSqlLiteral::Text(fkko));
    // The last digit of a catalogue code is the hazard class; 0 means the
    // catalogue leaves it open.
    substance.ClassDanger = fkko.length() == kCatalogueCodeLength ? fkko.right(1) : kLastClass;
    // A class of 0 becomes class 5; the warning about it needs both warn and the setting at 1.
    if (substance.ClassDanger == QLatin1String("0")) {
        substance.ClassDanger = kLastClass;
        if (warn && RowCache().CachedCheckUnknownFkko == 1)
            Warn(QStringLiteral("Класс опасности вещества \"") + substance.Name
                 + QStringLiteral("\" согласно ФККО не определен. Установите класс опасности вручную"));
    }
    // The duplicate search is limited to catalogue rows of this site with the same code.
    if (warn)
        CheckListed(kTable,
                    QStringLiteral("[fkko] = ") + TcSqlLiteral::Text(fkko) + QStringLiteral(" and [id_prom] = ")
                        + QString::number(PromId()) + QStringLiteral(" and [is_custom] = FALSE"),
                    QStringLiteral("Вещество \"") + substance.Name + QStringLiteral("\" уже присутствует в списке"));
    return substance;
}

// The organisation's industry: 3 other kinds, 1 processing, 2 extracting.
QString TWasteModel::IndustryKind(const QString& classDanger) const
{
    if (classDanger != kLastClass)
        return QString();
    // Any other industry value leaves the type empty. FindNorm then finds no class 5 row, so the
    // norm stays 0 until CalculateRow falls back to the first type.
    switch (RowCache().CachedIndustryType) {
    case 3:
        return DangerTypes().at(0);
    case 1:
        return DangerTypes().at(1);
    case 2:
        return DangerTypes().at(2);
    default:
        return QString();
    }
}

bool TWasteModel::Carries(const QString& fkko, int customId, bool isCustom) const
{
    // A record of the other kind never counts as carrying the substance, even when the codes
    // match.
    if (Field(QStringLiteral("is_custom")).AsBoolean() != isCustom)
        return false;
    return isCustom ? Field(QStringLiteral("id_custom_fkko")).AsInteger() == customId
                    : Field(QStringLiteral("fkko")).AsString() == fkko;
}

void TWasteModel::SetSubstance(const TWasteSubstance& substance, long double limit) const
{
    SetValue(QStringLiteral("fkko"), substance.Fkko);
    SetValue(QStringLiteral("name"), substance.Name);
    SetValue(QStringLiteral("unit_measure"), QStringLiteral("тонна"));
    SetClass(substance.ClassDanger);
    SetValue(QStringLiteral("danger_type"), substance.DangerType);
    SetExtended(QStringLiteral("norm_pay"), substance.NormPay);
    SetValue(QStringLiteral("factor_norm_pay"), kAboveLimitFactor);
    SetValue(QStringLiteral("is_custom"), substance.IsCustom);
    // -1 in id_custom_fkko marks a catalogue row.
    SetValue(QStringLiteral("id_custom_fkko"), substance.IsCustom ? substance.CustomId : -1);
    SetExtended(QStringLiteral("lim"), limit);
    // factor_place is read from the site's [prom] row only when a substance is set. A later change
    // to the site reaches a row only when its substance is added or re-chosen.
    SetValue(QStringLiteral("factor_place"), SiteFactorPlace());
}

// [class_danger] holds a number; a class that is none leaves it empty.
void TWasteModel::SetClass(const QString& classDanger) const
{
    bool ok = false;
    const int value = classDanger.toInt(&ok);
    // Text that is not a number, such as the empty class, is stored as null; ClassText reads that
    // null back as empty.
    SetValue(QStringLiteral("class_danger"), ok ? QVariant(value) : QVariant());
}

QString TWasteModel::ClassText() const
{
    const DataField field = Field(QStringLiteral("class_danger"));
    // This turns the stored integer back into the class text that FindNorm and kLastClass compare
    // against.
    return field.IsNull() ? QString() : QString::number(field.AsInteger());
}

double TWasteModel::SiteFactorPlace() const
{
    // The site's placement coefficient is read directly from its [prom] row by id.
    return TcDbHelper::ScalarDouble(QStringLiteral("factor_place"),
                                    QStringLiteral("select [factor_place] from [prom] where [id] = ")
                                        + QString::number(PromId()));
}
