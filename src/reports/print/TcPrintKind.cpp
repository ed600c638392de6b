/*
 * Builds the fixed descriptions of the four kinds of negative impact that the printed
 * calculation's kind sheets are written from, and keeps them in one static list. Each kind gives
 * its [type_nv].[num], sheet name, caption, row table, whether its rows hang off sites, and its
 * columns. Each column gives a "|"-separated title, the source field, a width in characters, how
 * the value is written and whether totals sum it. TcPrintKindSheet turns the fields into its
 * select list, the titles into header rows and the sum flags into the totalled columns. The column
 * order here is therefore both the sheet's column order and the order of fields in the query.
 */
#include "reports/print/TcPrintKind.h"

namespace {
using C = TcPrintColumn;

// Kind 1, stationary air emissions, with rows in [atmosphere] under sites. Each column is an
// aggregate {title, field, width, value, sum}; where the fifth member is left out, sum keeps its
// default false. Only masses and amounts are summed, so the rates and coefficients stay blank on
// totals rows. Column 0 is the code, so the default labelColumn 1 puts the totals label under the
// substance name. The title "Коэф. ПНГ|K" ends in "K" rather than a form number.
TcPrintKind Air()
{
    // The members are given in declaration order: num, sheet, caption, table, hasSites, columns.
    // labelColumn is left at its default 1.
    return {1,
            QStringLiteral("Раздел 1"),
            QStringLiteral("Раздел 1. Выбросы загрязняющих веществ в атмосферный воздух стационарными объектами"),
            QStringLiteral("atmosphere"),
            true,
            {
                {QStringLiteral("Код|1"), QStringLiteral("code"), 6, C::Text},
                {QStringLiteral("Наименование вещества|2"), QStringLiteral("name"), 24, C::Text},
                {QStringLiteral("Един. измер.|3"), QStringLiteral("unit_measure"), 8, C::Text},
                {QStringLiteral("Установл.|ПДВ|4"), QStringLiteral("ust_pdv"), 10, C::Number, true},
                {QStringLiteral("Установл.|ВСВ|5"), QStringLiteral("ust_vsv"), 10, C::Number, true},
                {QStringLiteral("Факт.выбр. вредн. вещ-ва, всего:|6"), QStringLiteral("fact_emmision"), 11, C::Number,
                 true},
                {QStringLiteral("В том числе|ПДВ|7"), QStringLiteral("incl_pdv"), 10, C::Number, true},
                {QStringLiteral("В том числе|ВСВ|8"), QStringLiteral("incl_vsv"), 10, C::Number, true},
                {QStringLiteral("В том числе|СЛВ|9"), QStringLiteral("incl_slv"), 10, C::Number, true},
                {QStringLiteral("Норматив платы, руб./тонну|ПДВ|10"), QStringLiteral("norm_pay_pdv"), 9, C::Number},
                {QStringLiteral("Норматив платы, руб./тонну|ВСВ|11"), QStringLiteral("norm_pay_vsv"), 9, C::Number},
                {QStringLiteral("Коэф.к норм-ву платы|12"), QStringLiteral("factor_norm"), 8, C::Number},
                {QStringLiteral("Коэф. экол. знач.|13"), QStringLiteral("factor_ecol"), 8, C::Number},
                {QStringLiteral("Доп. коэф. 2|14"), QStringLiteral("addit_factor2"), 7, C::Number},
                {QStringLiteral("Доп. коэф. 1.2|15"), QStringLiteral("addit_factor12"), 7, C::Number},
                {QStringLiteral("Коэф., учит. инфл.|16"), QStringLiteral("factor_infl"), 8, C::Number},
                {QStringLiteral("Коэф. ПНГ|K"), QStringLiteral("factor_gas"), 7, C::Number},
                {QStringLiteral("Сумма платы за:|ПДВ|17"), QStringLiteral("pay_pdv"), 12, C::Money, true},
                {QStringLiteral("Сумма платы за:|ВСВ|18"), QStringLiteral("pay_vsv"), 12, C::Money, true},
                {QStringLiteral("Сумма платы за:|СЛВ|19"), QStringLiteral("pay_slv"), 12, C::Money, true},
                {QStringLiteral("Сумма платы, всего|20"), QStringLiteral("total"), 13, C::Money, true},
            }};
}

// Kind 2 has hasSites false. Its rows are selected from [transport] by [id_type], and each NV
// section of the kind forms one group, headed by its code and region instead of a site. Column 1,
// the fuel kind, receives the totals label. Only the fuel mass and the total amount are summed.
TcPrintKind Transport()
{
    return {2,
            QStringLiteral("Раздел 2"),
            QStringLiteral("Раздел 2. Выбросы загрязняющих веществ в атмосферный воздух передвижными объектами"),
            QStringLiteral("transport"),
            false,
            {
                {QStringLiteral("Код|1"), QStringLiteral("code"), 6, C::Text},
                {QStringLiteral("Вид топлива|2"), QStringLiteral("fuel_kind"), 26, C::Text},
                {QStringLiteral("Фактическое количество израсх. топлива, тонн|3"), QStringLiteral("fuel_fact"), 14,
                 C::Number, true},
                {QStringLiteral("Единица измерения|4"), QStringLiteral("unit_measure"), 16, C::Text},
                {QStringLiteral("Норматив платы, руб./тонну, тыс. куб. метров|5"), QStringLiteral("norm_pay"), 12,
                 C::Number},
                {QStringLiteral("Коэф. экол. знач.|6"), QStringLiteral("factor_ecol"), 9, C::Number},
                {QStringLiteral("Доп. коэф. 2|7"), QStringLiteral("addit_factor2"), 9, C::Number},
                {QStringLiteral("Доп. коэф. 1.2|8"), QStringLiteral("addit_factor12"), 9, C::Number},
                {QStringLiteral("Коэф. учит. инфляцию|9"), QStringLiteral("factor_infl"), 10, C::Number},
                {QStringLiteral("Сумма платы, всего, руб.|10"), QStringLiteral("total"), 14, C::Money, true},
            }};
}

// Kind 3, discharges to water, with rows in [water] under sites. It follows the air layout: code,
// name, then three-level titles for the limits, the masses and the payments.
TcPrintKind Water()
{
    return {3,
            QStringLiteral("Раздел 3"),
            QStringLiteral("Раздел 3. Сбросы загрязняющих веществ в водные объекты"),
            QStringLiteral("water"),
            true,
            {
                {QStringLiteral("Код|1"), QStringLiteral("code"), 6, C::Text},
                {QStringLiteral("Наим. загрязняющего вещества|2"), QStringLiteral("name"), 22, C::Text},
                {QStringLiteral("Установлены, тонн.|ПДС|3"), QStringLiteral("ust_pds"), 10, C::Number, true},
                {QStringLiteral("Установлены, тонн.|ВСС|4"), QStringLiteral("ust_vss"), 10, C::Number, true},
                {QStringLiteral("Факт. сброс загр. вещ-ва в водные объекты, тонн|5"), QStringLiteral("fact_dump"), 11,
                 C::Number, true},
                {QStringLiteral("В том числе, тонн|ПДС|6"), QStringLiteral("incl_pds"), 10, C::Number, true},
                {QStringLiteral("В том числе, тонн|ВСС|7"), QStringLiteral("incl_vss"), 10, C::Number, true},
                {QStringLiteral("В том числе, тонн|СЛС|8"), QStringLiteral("incl_sls"), 10, C::Number, true},
                {QStringLiteral("Норматив платы, руб./тонну|ПДС|9"), QStringLiteral("norm_pay_pds"), 9, C::Number},
                {QStringLiteral("Норматив платы, руб./тонну|ВСС|10"), QStringLiteral("norm_pay_vss"), 9, C::Number},
                {QStringLiteral("Коэф. к нормативу платы в пред. уст. лимита|11"), QStringLiteral("factor_norm_pay"),
                 10, C::Number},
                {QStringLiteral("Коэф. экол. знач.|12"), QStringLiteral("factor_ecol"), 8, C::Number},
                {QStringLiteral("Доп. коэф. 2|13"), QStringLiteral("addit_factor2"), 7, C::Number},
                {QStringLiteral("Коэф. для взвешен. веществ|14"), QStringLiteral("factor_subst"), 10, C::Number},
                {QStringLiteral("Коэф., учит. инфл.|15"), QStringLiteral("factor_infl"), 8, C::Number},
                {QStringLiteral("Сумма платы (руб) за:|ПДС|16"), QStringLiteral("pay_pds"), 12, C::Money, true},
                {QStringLiteral("Сумма платы (руб) за:|ВСС|17"), QStringLiteral("pay_vss"), 12, C::Money, true},
                {QStringLiteral("Сумма платы (руб) за:|СЛС|18"), QStringLiteral("pay_sls"), 12, C::Money, true},
                {QStringLiteral("Сумма платы, всего, руб.|19"), QStringLiteral("total"), 13, C::Money, true},
            }};
}

// Kept apart from Waste() so the long list can share the prefix `traffic`. This table has no code
// column: index 0 is the name, and the form numbers begin at 2.
QList<TcPrintColumn> WasteColumns()
{
    // The trailing "|" lets each appended title become its own levels. For example, traffic +
    // "передано др. орг-ям с переходом права собств-ти|13" gives the levels "Движение отходов,
    // образованных в отчетном периоде", "передано др. орг-ям с переходом права собств-ти" and
    // "13".
    const QString traffic = QStringLiteral("Движение отходов, образованных в отчетном периоде|");
    return {
        {QStringLiteral("Наим-е отхода|2"), QStringLiteral("name"), 22, C::Text},
        {QStringLiteral("Код по ФККО|3"), QStringLiteral("fkko"), 11, C::Text},
        {QStringLiteral("Ед. изм-я|4"), QStringLiteral("unit_measure"), 6, C::Text},
        {QStringLiteral("Класс. опас. для окруж. среды|5"), QStringLiteral("class_danger"), 6, C::Text},
        {QStringLiteral("Вид промышленности|5\""), QStringLiteral("danger_type"), 14, C::Text},
        {QStringLiteral("Устан. лимит на размещение отходов|6"), QStringLiteral("lim"), 9, C::Number, true},
        {QStringLiteral("Факт. масса отходов, кот. размещ. собств. с нач. года нараст-щим итогом в пред. уст. "
                        "лимита|7"),
         QStringLiteral("fact_lim"), 9, C::Number, true},
        {QStringLiteral("Факт. масса отходов, кот. размещ. собств. с нач. года нараст-щим итогом сверх устан. "
                        "лимита|8"),
         QStringLiteral("fact_overlim"), 9, C::Number, true},
        {traffic + QStringLiteral("образ-сь за отч. период в собств. произв-ве|9"), QStringLiteral("traff_formed"), 9,
         C::Number, true},
        {traffic
             + QStringLiteral("поступл. отходов из др. орг-ций, в т.ч. с переходом права собств-ти в отч. периоде|10"),
         QStringLiteral("traff_import"), 9, C::Number, true},
        {traffic + QStringLiteral("использ. (утил-но) в отч. периоде, в т.ч. с привл-ем спец. орг-ций|11"),
         QStringLiteral("traff_used"), 9, C::Number, true},
        {traffic + QStringLiteral("обезвр-но в отч. периоде, в т.ч. с привл-ем спец. орг-ий|12"),
         QStringLiteral("traff_del"), 9, C::Number, true},
        {traffic + QStringLiteral("передано др. орг-ям с переходом права собств-ти|13"), QStringLiteral("traff_export"),
         9, C::Number, true},
        {traffic
             + QStringLiteral("передано др. орг-ям для разм-я (при наличии договора о конеч. размещении отходов)|14"),
         QStringLiteral("traff_export1"), 9, C::Number, true},
        {QStringLiteral("Размещено в отчетном периоде|15"), QStringLiteral("placed"), 9, C::Number, true},
        {QStringLiteral("В том числе:|в пред. устан. лимита|16"), QStringLiteral("incl_lim"), 9, C::Number, true},
        {QStringLiteral("В том числе:|сверх устан. лимита|17"), QStringLiteral("incl_overlim"), 9, C::Number, true},
        {QStringLiteral("Масса отх-в, кот. были факт. исп-ны (утил-ны) в теч. 3 л. с момента размещения в собств. "
                        "произв. или перед-х для исп-я|18"),
         QStringLiteral("mass"), 10, C::Number, true},
        {QStringLiteral("Норм-в платы за размеще-ние отходов|19"), QStringLiteral("norm_pay"), 8, C::Number},
        {QStringLiteral("Коэф. к норм-ву платы за размещение отходов в пред. устан. лимита|20"),
         QStringLiteral("factor_norm_pay"), 8, C::Number},
        {QStringLiteral("Коэф. экол. знач.|21"), QStringLiteral("factor_ecol"), 7, C::Number},
        {QStringLiteral("Доп. коэф. 2|22"), QStringLiteral("addit_factor2"), 7, C::Number},
        {QStringLiteral("Коэф., учит. инфл.|23"), QStringLiteral("factor_infl"), 7, C::Number},
        {QStringLiteral("Коэф. места расп. объекта разм. отходов|24"), QStringLiteral("factor_place"), 7, C::Number},
        {QStringLiteral("Сумма платы: за разм. отходов|в пред. устан. лимита|25"), QStringLiteral("total_lim"), 12,
         C::Money, true},
        {QStringLiteral("Сумма платы: за разм. отходов|сверх устан. лимита|26"), QStringLiteral("total_over_lim"), 12,
         C::Money, true},
        {QStringLiteral("Сумма платы, всего:|27"), QStringLiteral("total"), 12, C::Money, true},
    };
}

// Kind 4, with rows in [garbage] under sites. labelColumn is set to 0 because the name is column 0
// here. With the default 1, "СУММА:" would land in the FKKO code column.
TcPrintKind Waste()
{
    return {4,
            QStringLiteral("Раздел 4"),
            QStringLiteral("Раздел 4. Размещение отходов производства и потребления"),
            QStringLiteral("garbage"),
            true,
            WasteColumns(),
            0};
}
}

// The list is built on the first call and lives until the program ends. TcPrintKindSheet keeps a
// reference to one of its entries, and this lifetime keeps that reference valid.
const QList<TcPrintKind>& TcPrintKind::All()
{
    // C++ initialises a function-local static only once. A concurrent first call waits for that
    // initialisation instead of building the list a second time.
    static const QList<TcPrintKind> kinds{Air(), Transport(), Water(), Waste()};
    return kinds;
}
