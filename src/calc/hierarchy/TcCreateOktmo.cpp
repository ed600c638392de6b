/*
 * Creates an OKTMO section row in [object] under a quarter and answers the classifier look-ups for
 * its codes. Create reads the quarter row inside one data transaction and copies its organisation,
 * year and coefficient columns. It takes the name from NextName, the place from OkatoPlace and the
 * region from TcOktmoText, and appends a zero for each amount column. It then reads the new key
 * back by OKTMO code and quarter. Classifier look-ups go through the Spr helpers, while section
 * queries use Count and Query.
 */
#include "calc/hierarchy/TcCreateOktmo.h"

#include "base/TcError.h"
#include "base/TcSqlLiteral.h"
#include "model/TcCoefficientColumns.h"
#include "model/TcOktmoText.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcDbHelper.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

#include <QStringList>

namespace {
// Integer to decimal text, for keys written unquoted into SQL.
QString Num(int value)
{
    return QString::number(value);
}

// Shared filter of [object] rows by quarter: Exists appends an and-clause to it, and NextName uses
// it alone.
QString OfQuarter(int quarterId)
{
    return QStringLiteral("where [id_quarter] = ") + Num(quarterId);
}

}

// Built once as a function-local static. Its order fixes both the amount part of the insert's
// column list in Create and the number of zeros appended to its values, so a column added here
// keeps both in step.
const QStringList& TcCreateOktmo::AmountColumns()
{
    static const QStringList columns{QStringLiteral("sum_noprivelege"),
                                     QStringLiteral("pdv"),
                                     QStringLiteral("vsv"),
                                     QStringLiteral("slv"),
                                     QStringLiteral("pay_transport"),
                                     QStringLiteral("pds"),
                                     QStringLiteral("vss"),
                                     QStringLiteral("sls"),
                                     QStringLiteral("garbage_lim"),
                                     QStringLiteral("garbage_overlim"),
                                     QStringLiteral("privelege_mp"),
                                     QStringLiteral("privelege_scb"),
                                     QStringLiteral("privelege_sewage"),
                                     QStringLiteral("total"),
                                     QStringLiteral("kbk1"),
                                     QStringLiteral("kbk2"),
                                     QStringLiteral("kbk3"),
                                     QStringLiteral("kbk4")};
    return columns;
}

bool TcCreateOktmo::OktmoKnown(const QString& oktmo)
{
    // Counts classifier rows with the code, so any count above zero, duplicates included, means
    // known.
    return TcDbHelper::SprCount(QStringLiteral("oktmo"), QStringLiteral("where [oktmo] = ") + TcSqlLiteral::Text(oktmo))
           > 0;
}

QString TcCreateOktmo::OkatoOf(const QString& oktmo)
{
    // Ascending order decides which code comes back when the classifier lists several for one
    // OKTMO code. An empty result falls back to NoOkato.
    const QString okato = TcDbHelper::SprScalarString(
        QStringLiteral("okato"), QStringLiteral("select [okato] from [oktmo] where [oktmo] = ")
                                     + TcSqlLiteral::Text(oktmo) + QStringLiteral(" order by [okato] asc"));
    return okato.isEmpty() ? NoOkato() : okato;
}

bool TcCreateOktmo::OkatoKnown(const QString& okato)
{
    return TcDbHelper::SprCount(QStringLiteral("okato"), QStringLiteral("where [code] = ") + TcSqlLiteral::Text(okato))
           > 0;
}

QString TcCreateOktmo::OkatoPlace(const QString& okato)
{
    // Reads the two text columns of the OKATO row; only the first row Next gives is used.
    TcQuery row(TcDbHelper::SprQuery(QStringLiteral("select [Поле3], [Поле4] from [okato] where [code] = ")
                                     + TcSqlLiteral::Text(okato)));
    // No row for the code yields an empty string, which Create then stores as the place.
    if (!row.Next())
        return QString();
    // Joined with "; ", e.g. columns "A" and "B" give "A; B"; empty columns still leave the
    // separator.
    return row.GetString(QStringLiteral("Поле3")) + QStringLiteral("; ") + row.GetString(QStringLiteral("Поле4"));
}

bool TcCreateOktmo::Exists(int quarterId, const QString& oktmo)
{
    return TcDbHelper::Count(QStringLiteral("object"),
                             OfQuarter(quarterId) + QStringLiteral(" and [oktmo] = ") + TcSqlLiteral::Text(oktmo))
           > 0;
}

QString TcCreateOktmo::NextName(int quarterId)
{
    // The name depends only on how many sections the quarter holds: 0 gives "Объект", 1 existing
    // gives "Объект2", 2 existing give "Объект3".
    const int count = TcDbHelper::Count(QStringLiteral("object"), OfQuarter(quarterId));
    const QString name = QStringLiteral("Объект");
    return count == 0 ? name : name + Num(count + 1);
}

int TcCreateOktmo::Create(int quarterId, const QString& oktmo, const QString& okato)
{
    using L = TcSqlLiteral;
    int id = 0;
    // The quarter read, the insert and the read-back of the key run as one TcDataTransaction unit.
    TcDataTransaction::Run([&] {
        // Selects the inherited keys plus every coefficient column TcCoefficientColumns knows, so
        // the values below can be taken by name.
        TcQuery quarter(TcDbHelper::Query(QStringLiteral("select [id_org], [id_year], ")
                                          + TcCoefficientColumns::SelectList()
                                          + QStringLiteral(" from [quarter] where [id_quarter] = ") + Num(quarterId)));
        if (!quarter.Next())
            throw TcError(QStringLiteral("Квартал с ключом %1 не найден").arg(quarterId));
        // Wraps the quarter row so its coefficient columns can be rendered as SQL literals in a
        // chosen order.
        const TcCoefficientColumns coefficients(quarter);
        // These values pair with the insert's columns one for one: three keys, a new uuid, six
        // coefficients, then name, code, OKATO, OKTMO, place and region, then the last two
        // coefficients and the amounts.
        QStringList values{Num(quarter.GetInteger(QStringLiteral("id_org"))),
                           Num(quarter.GetInteger(QStringLiteral("id_year"))),
                           Num(quarterId),
                           L::Text(TcStorage::GenerateUuid()),
                           coefficients.Values({QStringLiteral("atmosphere_factor_id"),
                                                QStringLiteral("water_factor_id"), QStringLiteral("cb1"),
                                                QStringLiteral("cb2"), QStringLiteral("cf"), QStringLiteral("rbK")}),
                           L::Text(NextName(quarterId)),
                           L::Text(Kbk()),
                           L::Text(okato),
                           L::Text(oktmo),
                           L::Text(OkatoPlace(okato)),
                           L::Text(TcOktmoText::Region(oktmo)),
                           coefficients.Values({QStringLiteral("s_dop"), QStringLiteral("rbk_enabled")})};
        // One literal 0 per amount column, eighteen in all, matching the bracketed names the join
        // below produces.
        for (qsizetype i = 0; i < AmountColumns().size(); ++i)
            values << QStringLiteral("0");
        // The join with "], [" between names, plus the "[" before and the "]" after, brackets
        // every amount column name.
        TcDbHelper::Exec(QStringLiteral("insert into [object] ([id_org], [id_year], [id_quarter], [uuid], "
                                        "[atmosphere_factor_id], [water_factor_id], [cb1], [cb2], [cf], [rbK], "
                                        "[object], [kbk], [okato], [oktmo], [mun_obr], [oktmo_region], [s_dop], "
                                        "[rbk_enabled], [")
                         + AmountColumns().join(QStringLiteral("], [")) + QStringLiteral("]) values (")
                         + values.join(QStringLiteral(", ")) + QLatin1Char(')'));
        // The new key is found by OKTMO code and quarter, which identifies the row only while the
        // quarter has a single section with that code; this is why callers check Exists first.
        id = TcDbHelper::ScalarInteger(QStringLiteral("id_object"),
                                       QStringLiteral("select [id_object] from [object] where [oktmo] = ")
                                           + L::Text(oktmo) + QStringLiteral(" and [id_quarter] = ") + Num(quarterId));
    });
    return id;
}
