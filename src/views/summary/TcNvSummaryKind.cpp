/*
 * Holds the fixed texts and column layouts of the three NV summary kinds and turns them into grid
 * columns. Of builds each kind once, as a function-local static, and hands out references that
 * stay valid until exit; that is what lets a panel keep one. Columns maps each ColumnDef's Shown
 * value to visibility, footer sums and money formats, then puts the static sum caption under the
 * kind's footer field. The listed field names must match those of the rows opened for the grid,
 * including the hidden pid the panel groups on.
 */
#include "views/summary/TcNvSummaryKind.h"

#include "calc/hierarchy/TcNvKind.h"

namespace {
// Display and footer format of Money columns.
const QString kMoney = QStringLiteral("0.00");
}

// Texts are UTF-8 literals. footerField is a field name and is read as Latin-1, the same way
// Columns reads column fields, so the comparison in Columns matches.
TcNvSummaryKind::TcNvSummaryKind(int num, const char* caption, const char* addSite, const char* siteView,
                                 const char* whole, const char* bySite, const char* footerField,
                                 QList<ColumnDef> columns)
    : m_num(num), m_caption(QString::fromUtf8(caption)), m_addSite(QString::fromUtf8(addSite)),
      m_siteView(QString::fromUtf8(siteView)), m_whole(QString::fromUtf8(whole)), m_bySite(QString::fromUtf8(bySite)),
      m_footerField(QString::fromLatin1(footerField)), m_columns(std::move(columns))
{
}

const TcNvSummaryKind& TcNvSummaryKind::Of(int num)
{
    // Each kind is built on the first call and shared by every later one. The number column starts
    // at the grouped width, and the panel's LoadRows resets it for each mode.
    static const TcNvSummaryKind air(
        TcNvKind::Air, "Раздел 1. Выбросы загрязняющих веществ в атмосферный воздух стационарными объектами",
        "Добавить промплощадку", "Промплощадка", "По хозяйствующему субъекту в целом", "По производственной территории",
        "atmname",
        {
            {"№ п/п|1", "num", kGroupedNumberWidth, Shown::Plain},
            {"Наименование вещества|2", "atmname", 120, Shown::Plain},
            {"Един. измер.|3", "unit_measure", 60, Shown::Plain},
            {"Установл.|ПДВ|4", "ust_pdv", 60, Shown::Sum},
            {"Установл.|ВСВ|5", "ust_vsv", 40, Shown::Sum},
            {"Факт.выбр. вредн. вещ-ва, всего:|6", "fact_emmision", 70, Shown::Sum},
            {"В том числе|ПДВ|7", "incl_pdv", 40, Shown::Sum},
            {"В том числе|ВСВ|8", "incl_vsv", 40, Shown::Sum},
            {"В том числе|СЛВ|9", "incl_slv", 40, Shown::Sum},
            {"Норматив платы, руб./тонну|ПДВ|10", "norm_pay_pdv", 40, Shown::Plain},
            {"Норматив платы, руб./тонну|ВСВ|11", "norm_pay_vsv", 40, Shown::Plain},
            {"Коэф.к норм-ву платы|12", "factor_norm", 50, Shown::Plain},
            {"Коэф. экол. знач.|13", "factor_ecol", 50, Shown::Plain},
            {"Доп. коэф. 2|14", "addit_factor2", 50, Shown::Plain},
            {"Доп. коэф. 1.2|15", "addit_factor12", 50, Shown::Plain},
            {"Коэф., учит. инфл.|16", "factor_infl", 50, Shown::Plain},
            {"Коэф. ПНГ|K", "factor_gas", 50, Shown::Plain},
            {"Сумма платы за:|ПДВ|17", "pay_pdv", 40, Shown::Money},
            {"Сумма платы за:|ВСВ|18", "pay_vsv", 40, Shown::Money},
            {"Сумма платы за:|СЛВ|19", "pay_slv", 40, Shown::Money},
            {"Сумма платы, всего|20", "total", 55, Shown::Money},
            {"Промплощадка", "pname", 0, Shown::Hidden},
            {"PID", "pid", 0, Shown::Hidden},
        });
    // As with air, WholeChoice becomes the panel's rbHoz text and BySiteChoice its rbProizv text,
    // here with water's own wording.
    static const TcNvSummaryKind water(
        TcNvKind::Water, "Раздел 3. Сбросы загрязняющих веществ в водные объекты", "Добавить выпуск", "Выпуск",
        "По производственной территории", "По каждому выпуску", "watname",
        {
            {"№ п/п|1", "num", kGroupedNumberWidth, Shown::Plain},
            {"Наим. загрязняющего вещества|2", "watname", 100, Shown::Plain},
            {"Установлены, тонн.|ПДС|3", "ust_pds", 60, Shown::Sum},
            {"Установлены, тонн.|ВСС|4", "ust_vss", 49, Shown::Sum},
            {"Факт. сброс загр. вещ-ва в водные объекты, тонн|5", "fact_dump", 70, Shown::Sum},
            {"В том числе, тонн|ПДС|6", "incl_pds", 50, Shown::Sum},
            {"В том числе, тонн|ВСС|7", "incl_vss", 49, Shown::Sum},
            {"В том числе, тонн|СЛС|8", "incl_sls", 51, Shown::Sum},
            {"Норматив платы, руб./тонну|ПДС|9", "norm_pay_pds", 50, Shown::Plain},
            {"Норматив платы, руб./тонну|ВСС|10", "norm_pay_vss", 50, Shown::Plain},
            {"Коэф. к нормативу платы в пред. уст. лимита|11", "factor_norm_pay", 60, Shown::Plain},
            {"Коэф. экол. знач.|12", "factor_ecol", 49, Shown::Plain},
            {"Доп. коэф. 2|13", "addit_factor2", 51, Shown::Plain},
            {"Коэф. для взвешен. веществ|14", "factor_subst", 50, Shown::Plain},
            {"Коэф., учит. инфл.|15", "factor_infl", 50, Shown::Plain},
            {"Сумма платы (руб) за:|ПДС|16", "pay_pds", 50, Shown::Money},
            {"Сумма платы (руб) за:|ВСС|17", "pay_vss", 49, Shown::Money},
            {"Сумма платы (руб) за:|СЛС|18", "pay_sls", 51, Shown::Money},
            {"Сумма платы, всего, руб.|19", "total", 50, Shown::Money},
            {"Промплощадка", "pname", 0, Shown::Hidden},
            {"PID", "pid", 0, Shown::Hidden},
        });
    // Empty whole and by-site captions make StoresGrouping false, so waste panels use the shared
    // check box instead of a choice stored in the section.
    static const TcNvSummaryKind waste(
        TcNvKind::Waste, "Раздел 4. Размещение отходов производства и потребления", "Добавить объект НВ", "Объект НВ",
        "", "", "wasname",
        {
            {"№ п/п|1", "num", kGroupedNumberWidth, Shown::Plain},
            {"Код по ФККО|3", "fkko", 75, Shown::Plain},
            {"Наим-е отхода|2", "wasname", 125, Shown::Plain},
            {"Ед. изм-я|4", "unit_measure", 40, Shown::Plain},
            {"Класс. опас. для окруж. среды|5", "class_danger", 40, Shown::Plain},
            {"Вид промышленности|5\u201D", "danger_type", 100, Shown::Plain},
            {"Устан. лимит на размещение отходов|6", "lim", 60, Shown::Sum},
            {"Факт. масса отходов, кот. размещ. собств. с нач. года нараст-щим итогом в пред. уст. лимита|7",
             "fact_lim", 60, Shown::Sum},
            {"Факт. масса отходов, кот. размещ. собств. с нач. года нараст-щим итогом сверх устан. лимита|8",
             "fact_overlim", 60, Shown::Sum},
            {"Движение отходов, образованных в отчетном периоде|образ-сь за отч. период в собств. произв-ве|9",
             "traff_formed", 50, Shown::Sum},
            {"Движение отходов, образованных в отчетном периоде|поступл. отходов из др. орг-ций, в т.ч. с "
             "переходом права собств-ти в отч. периоде|10",
             "traff_import", 60, Shown::Sum},
            {"Движение отходов, образованных в отчетном периоде|использ. (утил-но) в отч. периоде, в т.ч. с "
             "привл-ем спец. орг-ций|11",
             "traff_used", 60, Shown::Sum},
            {"Движение отходов, образованных в отчетном периоде|обезвр-но в отч. периоде, в т.ч. с привл-ем спец. "
             "орг-ий|12",
             "traff_del", 60, Shown::Sum},
            {"Движение отходов, образованных в отчетном периоде|передано др. орг-ям с переходом права собств-ти|13",
             "traff_export", 60, Shown::Sum},
            {"Движение отходов, образованных в отчетном периоде|передано др. орг-ям для разм-я (при наличии "
             "договора о конеч. размещении отходов)|14",
             "traff_export1", 60, Shown::Sum},
            {"Размещено в отчетном периоде|15", "placed", 60, Shown::Sum},
            {"В том числе:|в пред. устан. лимита|16", "incl_lim", 60, Shown::Sum},
            {"В том числе:|сверх устан. лимита|17", "incl_overlim", 60, Shown::Sum},
            {"Масса отх-в, кот. были факт. исп-ны (утил-ны) в теч. 3 л. с момента размещения в собств. произв. "
             "или перед-х для исп-я|18",
             "mass", 60, Shown::Sum},
            {"Норм-в платы за размеще-ние отходов|19", "norm_pay", 60, Shown::Plain},
            {"Коэф. к норм-ву платы за размещение отходов в пред. устан. лимита|20", "factor_norm_pay", 60,
             Shown::Plain},
            {"Коэф. экол. знач.|21", "factor_ecol", 60, Shown::Plain},
            {"Доп. коэф. 2|22", "addit_factor2", 60, Shown::Plain},
            {"Коэф., учит. инфл.|23", "factor_infl", 60, Shown::Plain},
            {"Коэф. места расп. объекта разм. отходов|24", "factor_place", 60, Shown::Plain},
            {"Сумма платы: за разм. отходов|в пред. устан. лимита|25", "total_lim", 60, Shown::Money},
            {"Сумма платы: за разм. отходов|сверх устан. лимита|26", "total_over_lim", 60, Shown::Money},
            {"Сумма платы, всего:|27", "total", 60, Shown::Money},
            {"Объект НВ", "pname", 0, Shown::Hidden},
            {"PID", "pid", 0, Shown::Hidden},
        });
    // Any number other than water or waste, including air's own, gets air.
    switch (num) {
    case TcNvKind::Water:
        return water;
    case TcNvKind::Waste:
        return waste;
    default:
        return air;
    }
}

QString TcNvSummaryKind::ViewOnlyText() const
{
    // Names the section through TcNvKind::Name and names the site view, each in double quotes, so
    // the message says where data can be entered.
    return QStringLiteral("В таблице раздела \"") + TcNvKind::Name(m_num)
           + QStringLiteral("\" информация представлена только для просмотра. Для ввода данных перейдите в раздел \"")
           + m_siteView + QLatin1Char('"');
}

QString TcNvSummaryKind::GridName() const
{
    // Uses the same quoted section name as ViewOnlyText.
    return QStringLiteral("Сводная таблица раздела \"") + TcNvKind::Name(m_num) + QLatin1Char('"');
}

QList<GridColumn> TcNvSummaryKind::Columns() const
{
    // Built anew on each call from m_columns, keeping their order.
    QList<GridColumn> columns;
    for (const ColumnDef& def : m_columns) {
        GridColumn column;
        column.title = QString::fromUtf8(def.title);
        column.field = QString::fromLatin1(def.field);
        column.width = def.width;
        // Hidden columns are still passed on, but invisible, so fields such as pid stay available
        // to the grid's grouping.
        column.visible = def.shown != Shown::Hidden;
        // Money counts as Sum for the footer. Example: pay_pdv gets a summed footer plus '0.00'
        // for both its cells and its footer, while ust_pdv gets only the summed footer.
        if (def.shown == Shown::Sum || def.shown == Shown::Money)
            column.footer = FooterKind::Sum;
        if (def.shown == Shown::Money) {
            column.displayFormat = kMoney;
            column.footerFormat = kMoney;
        }
        // Checked last, so it overrides any footer set above. Example: air's atmname, a Plain
        // column, ends up with a static footer reading the sum caption instead of no footer.
        if (column.field == m_footerField) {
            column.footer = FooterKind::Static;
            column.footerText = QStringLiteral("СУММА:");
        }
        columns << column;
    }
    return columns;
}
