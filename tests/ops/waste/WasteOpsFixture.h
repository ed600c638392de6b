#pragma once

#include "calc/WasteFixture.h"
#include "support/EngineFault.h"

#include <QStringList>

// Waste objects over the calculation's fixture, with the limits bound to an
// object, the stored rows as text to compare whole, and faults injected into
// the engine: a write to [garbage] that fails in the middle of an operation,
// as a full disk or a damaged table would make it fail.
class WasteOpsFixture : public WasteFixture
{
protected:
    // Codes of the generated reference catalogue.
    static QString kManure() { return QStringLiteral("11251001333"); } // class 3
    static QString kSeeds() { return QStringLiteral("11101111494"); }  // class 4

    // A limit of the organisation for the kinds (a code, or "" and a
    // user-defined id), each with its annual amount, bound to the object.
    int BindLimit(const Node& site, const QList<std::tuple<QString, int, double>>& kinds, int quarterDays = 90) const
    {
        const int cert = Insert("certificate", "id", {"id_org", "type"}, {Num(site.org), "4"});
        for (const auto& [fkko, customId, limit] : kinds)
            Insert("waste_cert", "id", {"id_cert", "name", "fkko", "limit", "id_custom_fkko", "is_custom"},
                   {Num(cert), "\"Отход\"", TcSqlLiteral::Text(fkko), Number(limit), Num(customId),
                    customId < 0 ? "0" : "-1"});
        Insert("cert_mappings", "id", {"id_prom", "id_cert", "year_days", "quarter_cross_days", "period_cross_days"},
               {Num(site.prom), Num(cert), "365", Num(quarterDays), quarterDays > 0 ? "365" : "0"});
        return cert;
    }

    int Custom(const QString& name, int classDanger) const
    {
        return Insert("custom_fkko", "id", {"name", "class_danger"}, {TcSqlLiteral::Text(name), Num(classDanger)});
    }

    // Every row of [garbage], every column, in the order of the keys.
    static QStringList Stored()
    {
        const auto rows = TcDbHelper::Query(QStringLiteral("select * from [garbage] order by [id]"));
        QStringList stored;
        for (; !rows->Eof(); rows->Next()) {
            QStringList values;
            for (int i = 0; i < rows->FieldCount(); ++i)
                values << rows->FieldName(i) + '=' + rows->Value(i).toString();
            stored << values.join(QStringLiteral(", "));
        }
        return stored;
    }

    static int Count(const Node& site) { return TcDbHelper::Count("garbage", "where [id_prom] = " + Num(site.prom)); }

    // From now on the engine refuses the event (INSERT, UPDATE) on
    // [garbage] for the rows that meet the condition.
    static void FailWrites(const QString& event, const QString& condition)
    {
        EngineFault::Refuse(QStringLiteral("garbage"), event, condition);
    }
};
