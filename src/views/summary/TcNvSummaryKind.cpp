#include "views/summary/TcNvSummaryKind.h"

#include "calc/hierarchy/TcNvKind.h"

namespace {
const QString kMoney = QStringLiteral("0.00");
}

TcNvSummaryKind::TcNvSummaryKind(int num, const char* caption, const char* table, const char* alias,
                                 const char* addSite, const char* siteView, const char* whole, const char* bySite,
                                 const char* selectList, const char* orderBy, const char* footerField,
                                 QList<ColumnDef> columns)
    : m_num(num), m_caption(QString::fromUtf8(caption)), m_table(QString::fromLatin1(table)),
      m_alias(QString::fromLatin1(alias)), m_addSite(QString::fromUtf8(addSite)),
      m_siteView(QString::fromUtf8(siteView)), m_whole(QString::fromUtf8(whole)), m_bySite(QString::fromUtf8(bySite)),
      m_selectList(QString::fromLatin1(selectList)), m_orderBy(QString::fromLatin1(orderBy)),
      m_footerField(QString::fromLatin1(footerField)), m_columns(std::move(columns))
{
}

const TcNvSummaryKind& TcNvSummaryKind::Of(int num)
{
    static const TcNvSummaryKind air(
        TcNvKind::Air, "Раздел 1. Выбросы загрязняющих веществ в атмосферный воздух стационарными объектами",
        "atmosphere", "atm", "Добавить промплощадку", "Промплощадка", "По хозяйствующему субъекту в целом",
        "По производственной территории",
        "[atm2].[name] as atmname, [unit_measure], [ust_pdv], [ust_vsv], "
        "[fact_emmision], [incl_pdv], [incl_vsv], [incl_slv], "
        "[norm_pay_pdv], [norm_pay_vsv], [factor_gas], [factor_norm], [factor_ecol], "
        "[addit_factor2], [addit_factor12], [factor_infl], "
        "[pay_pdv], [pay_vsv], [pay_slv], [total], [prm2].[name] as pname, [prm2].[id] as pid ",
        "order by [prm2].[id] asc, [atm2].[ordering] asc", "atmname",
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
    static const TcNvSummaryKind water(
        TcNvKind::Water, "Раздел 3. Сбросы загрязняющих веществ в водные объекты", "water", "wat", "Добавить выпуск",
        "Выпуск", "По производственной территории", "По каждому выпуску",
        "[wat2].[name] as watname, [ust_pds], [ust_vss], [fact_dump], "
        "[incl_pds], [incl_vss], [incl_sls], "
        "[norm_pay_pds], [norm_pay_vss], [factor_norm_pay], [factor_ecol], "
        "[addit_factor2], [factor_subst], [factor_infl], "
        "[pay_pds], [pay_vss], [pay_sls], [total], [prm2].[name] as pname, [prm2].[id] as pid ",
        "order by [prm2].[name] asc, [wat2].[ordering] asc", "watname",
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
    static const TcNvSummaryKind waste(
        TcNvKind::Waste, "Раздел 4. Размещение отходов производства и потребления", "garbage", "was",
        "Добавить объект НВ", "Объект НВ", "", "",
        "[was2].[name] as wasname, [fkko], [unit_measure], [class_danger], "
        "[danger_type], [lim], [fact_lim], [fact_overlim], "
        "[traff_formed], [traff_import], [traff_used], [traff_del], "
        "[traff_export], [traff_export1], [placed], [incl_lim], "
        "[incl_overlim], [mass], [norm_pay], [factor_norm_pay], "
        "[factor_ecol], [addit_factor2], [factor_infl], [was2].[factor_place], "
        "[total_lim], [total_over_lim], [total], [prm2].[name] as pname, [prm2].[id] as pid ",
        "order by [prm2].[id] asc, [was2].[ordering] asc", "wasname",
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
    return QStringLiteral("В таблице раздела \"") + TcNvKind::Name(m_num)
           + QStringLiteral("\" информация представлена только для просмотра. Для ввода данных перейдите в раздел \"")
           + m_siteView + QLatin1Char('"');
}

QString TcNvSummaryKind::GridName() const
{
    return QStringLiteral("Сводная таблица раздела \"") + TcNvKind::Name(m_num) + QLatin1Char('"');
}

// The rows of the section up to this one by ordering, on this row's site.
QString TcNvSummaryKind::CountOwnSite(const QString& n) const
{
    const QString row1 = m_alias + QLatin1Char('1');
    const QString row2 = m_alias + QLatin1Char('2');
    return QStringLiteral("select count(*) from [") + m_table + QStringLiteral("] as ") + row1
           + QStringLiteral(" inner join [prom] as prm1 on [prm1].[id] = [") + row1
           + QStringLiteral("].[id_prom] where [") + row1 + QStringLiteral("].[ordering] <= [") + row2
           + QStringLiteral("].[ordering] and [") + row1 + QStringLiteral("].[id_type] = ") + n
           + QStringLiteral(" and ") + QStringLiteral("[prm1].[id] = [prm2].[id]");
}

// The rows of the section on sites with a smaller id.
QString TcNvSummaryKind::CountSmallerSites(const QString& n) const
{
    const QString row1 = m_alias + QLatin1Char('1');
    return QStringLiteral("select count(*) from [") + m_table + QStringLiteral("] as ") + row1 + QLatin1Char(' ')
           + QStringLiteral("inner join [prom] as prm1 on [prm1].[id] = [") + row1 + QStringLiteral("].[id_prom] ")
           + QStringLiteral("where [") + row1 + QStringLiteral("].[id_type] = ") + n + QStringLiteral(" and ")
           + QStringLiteral("[prm1].[id] < [prm2].[id]");
}

QString TcNvSummaryKind::Statement(int nvId, bool grouped) const
{
    const QString n = QString::number(nvId);
    const QString row2 = m_alias + QLatin1Char('2');
    const QString number = grouped ? QStringLiteral("select (") + CountOwnSite(n) + QStringLiteral(") as num, ")
                                   : QStringLiteral("select (CInt((") + CountOwnSite(n) + QStringLiteral(")) + CInt((")
                                         + CountSmallerSites(n) + QStringLiteral("))) as num, ");
    return number + m_selectList + QStringLiteral("from [") + m_table + QStringLiteral("] as ") + row2
           + QLatin1Char(' ') + QStringLiteral("inner join [prom] as prm2 on [prm2].[id] = [") + row2
           + QStringLiteral("].[id_prom] ") + QStringLiteral("where [") + row2 + QStringLiteral("].[id_type] = ") + n
           + QLatin1Char(' ') + m_orderBy;
}

QList<GridColumn> TcNvSummaryKind::Columns() const
{
    QList<GridColumn> columns;
    for (const ColumnDef& def : m_columns) {
        GridColumn column;
        column.title = QString::fromUtf8(def.title);
        column.field = QString::fromLatin1(def.field);
        column.width = def.width;
        column.visible = def.shown != Shown::Hidden;
        if (def.shown == Shown::Sum || def.shown == Shown::Money)
            column.footer = FooterKind::Sum;
        if (def.shown == Shown::Money) {
            column.displayFormat = kMoney;
            column.footerFormat = kMoney;
        }
        if (column.field == m_footerField) {
            column.footer = FooterKind::Static;
            column.footerText = QStringLiteral("СУММА:");
        }
        columns << column;
    }
    return columns;
}
