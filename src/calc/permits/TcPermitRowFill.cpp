/*
 * Decides which rows a site's "fill from permits" adds. The constructor resolves the site's NV
 * kind to a fixed TKind of table names and texts, and every later query is built from it. Check
 * and ReplaceQuestion only count rows to pick a message. RemoveRows deletes the site's rows. Fill
 * reads the permit rows of the bound permits that cover the quarter and calls the adder for each
 * one the site's table does not hold yet. Because it checks for presence just before each call,
 * the adder has to store a row before returning.
 */
#include "calc/permits/TcPermitRowFill.h"

#include "base/TcError.h"
#include "base/TcSqlLiteral.h"
#include "calc/permits/TSertificateModel.h"
#include "storage/TcDbHelper.h"
#include "storage/TcQuery.h"

// The table names are pasted into SQL inside brackets. The message texts are UTF-8 literals, which
// Text converts. FillWaste uses fixed table names and never reads classifier.
struct TcPermitRowFill::TKind
{
    int kind;
    const char* table;
    const char* certTable;
    const char* classifier; // empty for waste
    const char* noPermits;
    const char* noSubstances;
    const char* replaceQuestion;
};

namespace {
QString Num(int value)
{
    return QString::number(value);
}

QString Text(const char* text)
{
    return QString::fromUtf8(text);
}
}

const TcPermitRowFill::TKind& TcPermitRowFill::KindOf(int kind)
{
    // A function-local static array, so the reference returned and the m_tables pointer kept from
    // it stay valid for the whole run.
    static const TKind kinds[] = {
        {1, "atmosphere", "atmosphere_cert", "DirAtmosphere", "Для текущей промплощадки отсутствуют разрешения",
         "Установленные разрешения не содержат ни одного вещества",
         "Промплощадка уже содержит вещества. Они будут удалены. Продолжить?"},
        {3, "water", "water_cert", "DirWater", "Для текущего выпуска отсутствуют разрешения",
         "Установленные разрешения не содержат ни одного вещества",
         "Выпуск уже содержит вещества. Они будут удалены. Продолжить?"},
        {4, "garbage", "waste_cert", "", "Для текущего объекта НВ отсутствуют лимиты",
         "Установленные лимиты не содержат ни одного отхода",
         "Объект НВ уже содержит отходы. Они будут удалены. Продолжить?"},
    };
    for (const TKind& candidate : kinds) {
        if (candidate.kind == kind)
            return candidate;
    }
    // Any kind other than 1, 3 or 4 throws here, and the throw leaves the constructor.
    throw TcError(QStringLiteral("У объектов вида НВ %1 нет разрешений").arg(kind));
}

// Members are initialised in declaration order (m_promId, m_kind, m_tables), so m_kind is set
// before KindOf(m_kind) reads it.
TcPermitRowFill::TcPermitRowFill(int promId)
    : m_promId(promId), m_kind(TSertificateModel::PromKind(promId)), m_tables(&KindOf(m_kind))
{
}

int TcPermitRowFill::Count(const QString& sql)
{
    // Every query passed in must name its count column cnt.
    return TcDbHelper::ScalarInteger(QStringLiteral("cnt"), sql);
}

QString TcPermitRowFill::Check() const
{
    // The first count looks at bindings of any kind. The second looks only at rows in this kind's
    // permit table and does not test quarter_cross_days, so Check can pass even though Fill adds
    // nothing.
    if (Count(QStringLiteral("select count(*) as cnt from [cert_mappings] where [id_prom] = ") + Num(m_promId)) == 0)
        return Text(m_tables->noPermits);
    const QString certTable = Text(m_tables->certTable);
    if (Count(QStringLiteral("select count(*) as cnt from [") + certTable
              + QStringLiteral("] inner join [cert_mappings] on [cert_mappings].[id_cert] = [") + certTable
              + QStringLiteral("].[id_cert] where [cert_mappings].[id_prom] = ") + Num(m_promId))
        == 0)
        return Text(m_tables->noSubstances);
    return QString();
}

QString TcPermitRowFill::ReplaceQuestion() const
{
    const int rows = Count(QStringLiteral("select count(*) as cnt from [") + Text(m_tables->table)
                           + QStringLiteral("] where [id_prom] = ") + Num(m_promId));
    return rows > 0 ? Text(m_tables->replaceQuestion) : QString();
}

void TcPermitRowFill::RemoveRows() const
{
    // This deletes every row of the site in the kind's table, not only the rows that came from
    // permits.
    TcDbHelper::Exec(QStringLiteral("delete from [") + Text(m_tables->table) + QStringLiteral("] where [id_prom] = ")
                     + Num(m_promId));
}

void TcPermitRowFill::Fill(const TAdder& add) const
{
    // Kind 4 is waste. Kinds 1 and 3 share the substance path and differ only in their tables.
    if (m_kind == 4)
        FillWaste(add);
    else
        FillSubstances(add);
}

// Only permits that cover the quarter count, in the order their rows were
// created.
void TcPermitRowFill::FillSubstances(const TAdder& add) const
{
    const QString certTable = Text(m_tables->certTable);
    // Bindings with no day inside the quarter (quarter_cross_days 0) are left out. Rows come in
    // the permit table's id order, which sets the order in which rows are added.
    TcQuery codes(TcDbHelper::Query(QStringLiteral("select [") + certTable + QStringLiteral("].[code], [") + certTable
                                    + QStringLiteral("].[name] from [") + certTable
                                    + QStringLiteral("] inner join [cert_mappings] on [cert_mappings].[id_cert] = [")
                                    + certTable + QStringLiteral("].[id_cert] where [cert_mappings].[id_prom] = ")
                                    + Num(m_promId)
                                    + QStringLiteral(" and [cert_mappings].[quarter_cross_days] > 0 order by [")
                                    + certTable + QStringLiteral("].[id] asc")));
    while (codes.Next()) {
        QString name;
        const int id = ClassifierId(Text(m_tables->classifier), codes.GetString(QStringLiteral("code")),
                                    codes.GetString(QStringLiteral("name")), &name);
        // A permit substance the classifier cannot resolve is skipped silently.
        if (id == 0)
            continue;
        // The presence test uses the classifier's name, not the permit's, and is run again for
        // each permit row. A substance found in two permits is therefore added once, provided the
        // adder has stored the first.
        const int present = Count(QStringLiteral("select count(*) as cnt from [") + Text(m_tables->table)
                                  + QStringLiteral("] where [name] = ") + TcSqlLiteral::Text(name)
                                  + QStringLiteral(" and [id_prom] = ") + Num(m_promId));
        if (present == 0) {
            // Only substanceId is set; fkko, customId and isCustom keep their defaults.
            TPermitSubstance substance;
            substance.substanceId = id;
            add(substance);
        }
    }
}

void TcPermitRowFill::FillWaste(const TAdder& add) const
{
    TcQuery limits(TcDbHelper::Query(
        QStringLiteral("select [waste_cert].[fkko], [waste_cert].[id_custom_fkko], [waste_cert].[is_custom] from "
                       "[waste_cert] inner join [cert_mappings] on [cert_mappings].[id_cert] = [waste_cert].[id_cert] "
                       "where [cert_mappings].[id_prom] = ")
        + Num(m_promId)
        + QStringLiteral(" and [cert_mappings].[quarter_cross_days] > 0 order by [waste_cert].[id] asc")));
    while (limits.Next()) {
        TPermitSubstance waste;
        waste.isCustom = limits.GetBoolean(QStringLiteral("is_custom"));
        const QString own = QStringLiteral(" and [id_prom] = ") + Num(m_promId);
        int present = 0;
        // A user-defined code is matched by its id together with is_custom = -1, which is Jet's
        // true. A catalogue code is matched by its text with is_custom = 0. Each case sets only
        // the fields its own lookup uses.
        if (waste.isCustom) {
            waste.customId = limits.GetInteger(QStringLiteral("id_custom_fkko"));
            present = Count(QStringLiteral("select count(*) as cnt from [garbage] where [is_custom] = -1 and "
                                           "[id_custom_fkko] = ")
                            + Num(waste.customId) + own);
        } else {
            waste.fkko = limits.GetString(QStringLiteral("fkko"));
            present = Count(QStringLiteral("select count(*) as cnt from [garbage] where [is_custom] = 0 and [fkko] = ")
                            + TcSqlLiteral::Text(waste.fkko) + own);
        }
        if (present == 0)
            add(waste);
    }
}

// The reference holds the rates of several years under one code; the rates
// of the site's own report year are the ones its rows must carry.
// Substances the classifier gives no code are kept in a permit with the code
// 0; those are found by their name.
int TcPermitRowFill::ClassifierId(const QString& classifier, const QString& code, const QString& permitName,
                                  QString* name) const
{
    // An empty code, or one that trims to "0" (for example " 0 "), is looked up by the permit's
    // name instead of code1.
    const bool coded = !code.trimmed().isEmpty() && code.trimmed() != QStringLiteral("0");
    const QString select = QStringLiteral("select [id], [name] from [") + classifier + QStringLiteral("] where ")
                           + (coded ? QStringLiteral("[code1] = ") + TcSqlLiteral::Text(code)
                                    : QStringLiteral("[name] = ") + TcSqlLiteral::Text(permitName));
    // The site's report year is compared as a quoted text literal.
    const QString ofYear = select + QStringLiteral(" and [year] = ")
                           + TcSqlLiteral::Text(QString::number(TSertificateModel::PromYear(m_promId)));
    // The report year's row is tried first. If there is none, the lowest id for that code or name
    // in any year is used. The first row found sets *name and returns its id.
    for (const QString& sql : {ofYear, select + QStringLiteral(" order by [id]")}) {
        TcQuery row(TcDbHelper::SprQuery(sql));
        if (row.Next()) {
            *name = row.GetString(QStringLiteral("name"));
            return row.GetInteger(QStringLiteral("id"));
        }
    }
    // Neither query found a row: the result is 0, and *name is left unchanged.
    return 0;
}
