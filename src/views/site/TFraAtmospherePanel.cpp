/*
 * Atmosphere variant of the site panel. It gives TFraSitePanel the section's captions, table,
 * typed amount fields, factor fields and normalizer passes, along with its grid columns, cell
 * colours, row model and dialogs. The base class calls these overrides from Initialize, Update and
 * its command handlers. Only the associated-gas coefficient gets special handling: PrepareGrid
 * makes it editable only in associated-gas rows and passes every value entered there through
 * TakeGasFactor. TakeGasFactor forces 1 outside such rows and otherwise accepts only the allowed
 * coefficients.
 */
#include "views/site/TFraAtmospherePanel.h"

#include "base/TcDecimalInput.h"
#include "base/TcFieldValue.h"
#include "base/log/TErMessage.h"
#include "calc/rows/TAtmosphereModel.h"
#include "catalog/TFrmAtmosphereData.h"
#include "ops/site/TcSiteReads.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "views/site/TFrmEditAtmosphere.h"

#include <QLocale>

namespace {
const QString kGas = QStringLiteral("factor_gas");
const QString kAssociatedGas = QStringLiteral("is_associated_gas");

// A data set without the is_associated_gas field counts as having no associated gas. Otherwise the
// field is read as a boolean.
bool IsAssociatedGas(const DataSet& rows, int row)
{
    const int field = rows.FieldIndex(kAssociatedGas);
    return field >= 0 && TcFieldValue::AsBoolean(rows.Value(row, field));
}
}

TFraAtmospherePanel::TFraAtmospherePanel(QWidget* parent) : TFraSitePanel(AirKind(), parent)
{
    setObjectName(QStringLiteral("TFraAtmospherePanel"));
}

const TFraSitePanel::TSiteKind& TFraAtmospherePanel::AirKind()
{
    // Built on the first call and shared afterwards. The constructor hands it to the base class,
    // which copies it into its own member. The positional values go, in order, to caption, grid
    // name, accessible grid name, name hint, remove-site text, remove-site question, remove-all
    // question, table, typed amount fields, factor fields and normalizer passes.
    static const TSiteKind kind{
        QStringLiteral("Раздел 1. Выбросы загрязняющих веществ в атмосферный воздух стационарными объектами"),
        QStringLiteral("atmosphereGrid"),
        QStringLiteral("Выбросы веществ промплощадки"),
        QStringLiteral("Наименование производственной территории"),
        QStringLiteral("Удалить промплощадку"),
        QStringLiteral("Удалить промплощадку?"),
        QStringLiteral("Удалить все вещества промплощадки?"),
        QStringLiteral("atmosphere"),
        {QStringLiteral("ust_pdv"), QStringLiteral("ust_vsv"), QStringLiteral("fact_emmision")},
        {QStringLiteral("factor_ecol"), QStringLiteral("addit_factor2"), QStringLiteral("addit_factor12")},
        TcDecimalInput::AirPasses,
    };
    return kind;
}

bool TFraAtmospherePanel::IsGasFactor(double value)
{
    return TAtmosphereModel::IsGasFactor(value);
}

QList<GridColumn> TFraAtmospherePanel::Columns() const
{
    // Starts as a read-only column and is then opened up. Whether a given row may edit it is still
    // decided by the callback set in PrepareGrid.
    GridColumn gas = ReadColumn("factor_gas", "Коэф. ПНГ|K", 50);
    gas.readOnly = false;
    gas.editor = EditorKind::PickList;
    // The pick list offers the coefficients from the reference, with entries up to 20 characters.
    gas.pickList = TcSiteReads::GasFactors();
    gas.maxLength = 20;
    // The last segment of each '|'-separated title is a column number from 1 to 20, and the gas
    // coefficient column has none. The hidden columns keep keys and flags such as
    // is_associated_gas and ordering in the grid's field list.
    return QList<GridColumn>{
               ReadColumn("code", "Код|1", 40),
               NameColumn("Наименование вещества|2", 120),
               ReadColumn("unit_measure", "Един. измер.|3", 60),
               TypedColumn("ust_pdv", "Установл.|ПДВ|4", 60),
               TypedColumn("ust_vsv", "Установл.|ВСВ|5", 40),
               TypedColumn("fact_emmision", "Факт.выбр. вредн. вещ-ва, всего:|6", 70),
               SumColumn("incl_pdv", "В том числе|ПДВ|7", 40),
               SumColumn("incl_vsv", "В том числе|ВСВ|8", 40),
               SumColumn("incl_slv", "В том числе|СЛВ|9", 40),
               ReadColumn("norm_pay_pdv", "Норматив платы, руб./тонну|ПДВ|10", 40),
               ReadColumn("norm_pay_vsv", "Норматив платы, руб./тонну|ВСВ|11", 40),
               ReadColumn("factor_norm", "Коэф.к норм-ву платы|12", 50),
               ReadColumn("factor_ecol", "Коэф. экол. знач.|13", 50),
               ReadColumn("addit_factor2", "Доп. коэф. 2|14", 50),
               ReadColumn("addit_factor12", "Доп. коэф. 1.2|15", 50),
               ReadColumn("factor_infl", "Коэф., учит. инфл.|16", 50),
               gas,
               MoneyColumn("pay_pdv", "Сумма платы за:|ПДВ|17", 40),
               MoneyColumn("pay_vsv", "Сумма платы за:|ВСВ|18", 40),
               MoneyColumn("pay_slv", "Сумма платы за:|СЛВ|19", 40),
               MoneyColumn("total", "Сумма платы, всего|20", 55),
           }
           + HiddenColumns({"id_prom", "id_type", "id_obj", "id_quarter", "id_year", "id_org", "id", "year_v",
                            "is_associated_gas", "ordering", "id_substance"});
}

CellLook TFraAtmospherePanel::CellTint(const DataSet& rows, int row, const QString& field, bool current) const
{
    static const QStringList green{QStringLiteral("ust_pdv"), QStringLiteral("ust_vsv")};
    static const QStringList yellow{QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("factor_ecol"),
                                    QStringLiteral("addit_factor2"), QStringLiteral("addit_factor12")};
    // Order matters: fact_emmision is white before any list check, the typed limits are green, the
    // reference values are yellow, the gas coefficient is yellow only in rows where it can be
    // edited, and everything else is blue.
    if (field == QLatin1String("fact_emmision"))
        return Look(Tint::White, current);
    if (green.contains(field))
        return Look(Tint::Green, current);
    if (yellow.contains(field) || (field == kGas && IsAssociatedGas(rows, row)))
        return Look(Tint::Yellow, current);
    return Look(Tint::Blue, current);
}

void TFraAtmospherePanel::PrepareGrid()
{
    // This callback restricts only factor_gas, and only to associated-gas rows. It lets every
    // other field through.
    Grid()->setCellEditable(
        [](const DataSet& rows, int row, const QString& field) { return field != kGas || IsAssociatedGas(rows, row); });
    // Each value entered into factor_gas passes through TakeGasFactor first. Its boolean result
    // decides whether the value is taken.
    Grid()->setValueTaken(kGas, [this](DataSet& rows, QVariant& value) { return TakeGasFactor(rows, value); });
}

// Outside associated gas the coefficient is always 1; inside it, one of the
// values the rules allow, read in the user's number format.
bool TFraAtmospherePanel::TakeGasFactor(DataSet& rows, QVariant& value)
{
    // Checks the current row, the one being edited. Outside associated gas the entry is replaced
    // with 1 whatever was typed.
    if (!IsAssociatedGas(rows, rows.CurrentRow())) {
        value = 1;
        return true;
    }
    bool ok = false;
    const double number = value.metaType().id() == QMetaType::QString
                              ? QLocale().toDouble(value.toString().trimmed(), &ok)
                              : value.toDouble(&ok);
    // Both a parse failure and a value outside the allowed set end in the warning, and the value
    // is refused.
    if (ok && IsGasFactor(number)) {
        value = number;
        return true;
    }
    TErMessage::Warning(QStringLiteral("Введенное Вами значение коэффициента ПНГ некорректно."), this);
    return false;
}

std::unique_ptr<TPollutantRowModel> TFraAtmospherePanel::CreateRowModel(DataSet* rows, int promId) const
{
    return std::make_unique<TAtmosphereModel>(rows, promId);
}

int TFraAtmospherePanel::ChooseSubstance(int currentId)
{
    TFrmAtmosphereData dialog(this, currentId);
    // Returns -1 on cancel. The base class treats a negative id as no choice.
    return dialog.exec() == QDialog::Accepted ? dialog.SelectedId() : -1;
}

void TFraAtmospherePanel::ExecEditDialog()
{
    // Edits the current site's name and address. The base class emits the node refresh and reloads
    // everything afterwards.
    TFrmEditAtmosphere dialog(this, PromId());
    dialog.exec();
}
