/*
 * Fills in the water-outlet kind of the shared site panel. WaterKind gives the texts, the table,
 * the three typed amount fields and the coefficient fields. Columns, CellTint, CreateRowModel,
 * ChooseSubstance and ExecEditDialog supply the base panel's virtual hooks. The field names must
 * agree across all of them: the amounts, the tints and the columns name the same fields.
 */
#include "views/site/TFraWaterPanel.h"

#include "base/TcDecimalInput.h"
#include "calc/rows/TWaterModel.h"
#include "catalog/TFrmWaterData.h"
#include "views/site/TFrmEditWater.h"

// The base constructor takes the kind by value, so the panel keeps its own copy and the static
// kind stays unchanged.
TFraWaterPanel::TFraWaterPanel(QWidget* parent) : TFraSitePanel(WaterKind(), parent)
{
    setObjectName(QStringLiteral("TFraWaterPanel"));
}

const TFraSitePanel::TSiteKind& TFraWaterPanel::WaterKind()
{
    // Built once, on the first call. The values follow the declaration order of TSiteKind: the
    // texts, then the table "water", then the amounts (permitted, temporary, actual), then the
    // double-click coefficient fields, then the passes value.
    static const TSiteKind kind{
        QStringLiteral("Раздел 3. Сбросы загрязняющих веществ в водные объекты"),
        QStringLiteral("waterGrid"),
        QStringLiteral("Сбросы веществ выпуска"),
        QStringLiteral("Наименование выпуска"),
        QStringLiteral("Удалить выпуск"),
        QStringLiteral("Удалить выпуск?"),
        QStringLiteral("Удалить все вещества выпуска?"),
        QStringLiteral("water"),
        {QStringLiteral("ust_pds"), QStringLiteral("ust_vss"), QStringLiteral("fact_dump")},
        {QStringLiteral("factor_ecol"), QStringLiteral("addit_factor2"), QStringLiteral("factor_subst")},
        TcDecimalInput::OtherPasses,
    };
    return kind;
}

QList<GridColumn> TFraWaterPanel::Columns() const
{
    // The visible columns come first, in this order. HiddenColumns appends the key fields after
    // them through QList concatenation. Every typed field named in WaterKind's amounts appears
    // here as a TypedColumn.
    return QList<GridColumn>{
               ReadColumn("code", "Код|1", 40),
               NameColumn("Наим. загрязняющего вещества|2", 100),
               TypedColumn("ust_pds", "Установлены, тонн.|ПДС|3", 60),
               TypedColumn("ust_vss", "Установлены, тонн.|ВСС|4", 49),
               TypedColumn("fact_dump", "Факт. сброс загр. вещ-ва в водные объекты, тонн|5", 70),
               SumColumn("incl_pds", "В том числе, тонн|ПДС|6", 50),
               SumColumn("incl_vss", "В том числе, тонн|ВСС|7", 49),
               SumColumn("incl_sls", "В том числе, тонн|СЛС|8", 51),
               ReadColumn("norm_pay_pds", "Норматив платы, руб./тонну|ПДС|9", 50),
               ReadColumn("norm_pay_vss", "Норматив платы, руб./тонну|ВСС|10", 50),
               ReadColumn("factor_norm_pay", "Коэф. к нормативу платы в пред. уст. лимита|11", 60),
               ReadColumn("factor_ecol", "Коэф. экол. знач.|12", 49),
               ReadColumn("addit_factor2", "Доп. коэф. 2|13", 51),
               ReadColumn("factor_subst", "Коэф. для взвешен. веществ|14", 50),
               ReadColumn("factor_infl", "Коэф., учит. инфл.|15", 50),
               MoneyColumn("pay_pds", "Сумма платы (руб) за:|ПДС|16", 50),
               MoneyColumn("pay_vss", "Сумма платы (руб) за:|ВСС|17", 49),
               MoneyColumn("pay_sls", "Сумма платы (руб) за:|СЛС|18", 51),
               MoneyColumn("total", "Сумма платы, всего, руб.|19", 50),
           }
           + HiddenColumns({"year_v", "id", "id_prom", "id_type", "id_obj", "id_quarter", "id_year", "id_org",
                            "ordering", "id_substance"});
}

CellLook TFraWaterPanel::CellTint(const DataSet&, int, const QString& field, bool current) const
{
    // The tint depends only on the field; the data set and the row are ignored. fact_dump (the
    // typed actual amount) is white. The typed permitted amounts are green. Code, name and the
    // coefficient fields are yellow. Any other field, for example incl_pds or total, falls through
    // to blue.
    static const QStringList green{QStringLiteral("ust_pds"), QStringLiteral("ust_vss")};
    static const QStringList yellow{QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("factor_ecol"),
                                    QStringLiteral("addit_factor2"), QStringLiteral("factor_subst")};
    if (field == QLatin1String("fact_dump"))
        return Look(Tint::White, current);
    if (green.contains(field))
        return Look(Tint::Green, current);
    if (yellow.contains(field))
        return Look(Tint::Yellow, current);
    return Look(Tint::Blue, current);
}

std::unique_ptr<TPollutantRowModel> TFraWaterPanel::CreateRowModel(DataSet* rows, int promId) const
{
    return std::make_unique<TWaterModel>(rows, promId);
}

int TFraWaterPanel::ChooseSubstance(int currentId)
{
    // The picker opens standing on currentId. Its choice is returned only on Accepted; a cancel
    // gives -1, as the base contract expects.
    TFrmWaterData dialog(this, currentId);
    return dialog.exec() == QDialog::Accepted ? dialog.SelectedId() : -1;
}

void TFraWaterPanel::ExecEditDialog()
{
    // The dialog's result is ignored here.
    TFrmEditWater dialog(this, PromId());
    dialog.exec();
}
