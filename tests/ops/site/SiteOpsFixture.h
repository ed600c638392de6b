#pragma once

#include "calc/RowModelFixture.h"
#include "calc/factors/TcFactors.h"
#include "calc/rows/TAtmosphereModel.h"
#include "calc/rows/TPromplaceCacheModel.h"
#include "calc/rows/TWaterModel.h"
#include "platform/data/DataSet.h"

#include <QStringList>

#include <functional>
#include <memory>

// An air site and a water outlet (report year 2018) whose rows are held as
// their views hold them: the kind's row model on a data set written back to
// the row table, every stored row recomputed by the model first.
class SiteOpsFixture : public RowModelFixture
{
protected:
    // Classifier rows of the generated reference database in both the air
    // and the water classifier (air: nitrogen dioxide and oxide; water:
    // acrylonitrile and aluminium).
    static constexpr int kFirst = 2025001;
    static constexpr int kSecond = 2025002;

    struct SiteRows
    {
        std::unique_ptr<TPromplaceCacheModel> cache;
        std::unique_ptr<TcFactors> factors;
        std::unique_ptr<DataSet> rows;
        std::unique_ptr<TPollutantRowModel> model;
    };

    static QString TableOf(int kind) { return kind == 1 ? QStringLiteral("atmosphere") : QStringLiteral("water"); }
    const Node& SiteOf(int kind) const { return kind == 1 ? airSite : waterSite; }

    using ModelMaker = std::function<std::unique_ptr<TPollutantRowModel>(DataSet* rows, int promId)>;

    // The rows of the site of the kind, read now, with the kind's model or
    // the one made by the maker.
    static SiteRows Open(const Node& site, int kind, const ModelMaker& make = nullptr)
    {
        SiteRows view;
        view.cache = std::make_unique<TPromplaceCacheModel>(site.prom);
        view.factors = TcFactors::Get(site.prom, 5);
        view.rows = std::make_unique<DataSet>();
        if (make)
            view.model = make(view.rows.get(), site.prom);
        else if (kind == 1)
            view.model = std::make_unique<TAtmosphereModel>(view.rows.get(), site.prom);
        else
            view.model = std::make_unique<TWaterModel>(view.rows.get(), site.prom);
        view.model->UpdateCache(view.cache.get(), site.prom);
        view.model->UpdateFactors(view.factors.get());
        OpenRows(*view.rows, *view.model, view.model->GetDataSetString(), TableOf(kind));
        return view;
    }

    // A substance row of the site with the typed amounts (permitted,
    // temporary, actual) and a payment; returns its id.
    static int AddSubstanceRow(const Node& site, int kind, const QString& name, int ordering)
    {
        const QStringList columns = kind == 1 ? QStringList{"name",     "ust_pdv", "ust_vsv", "fact_emmision",
                                                            "incl_pdv", "pay_pdv", "total",   "ordering"}
                                              : QStringList{"name",     "ust_pds", "ust_vss", "fact_dump",
                                                            "incl_pds", "pay_pds", "total",   "ordering"};
        return AddRow(TableOf(kind), site, columns,
                      {TcSqlLiteral::Text(name), "1.5", "0.5", "2", "1.5", "10.25", "12.5", Num(ordering)});
    }

    // Every row of the site: id, name, ordering and the typed actual amount,
    // in the order of their ordering.
    static QStringList Snapshot(const Node& site, int kind)
    {
        const QString actual = kind == 1 ? QStringLiteral("fact_emmision") : QStringLiteral("fact_dump");
        QStringList rows;
        const auto row = TcDbHelper::Query("select [id], [name], [ordering], [" + actual + "], [total] from ["
                                           + TableOf(kind) + "] where [id_prom] = " + Num(site.prom)
                                           + " order by [ordering]");
        while (!row->Eof()) {
            QStringList fields;
            for (const QString& field : {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("ordering"),
                                         actual, QStringLiteral("total")})
                fields << row->FieldByName(field).toString();
            rows << fields.join(QLatin1Char('|'));
            row->Next();
        }
        return rows;
    }

    static QString ClassifierName(int kind, int id)
    {
        return TcDbHelper::SprScalarString("name", QStringLiteral("select [name] from [")
                                                       + (kind == 1 ? "DirAtmosphere" : "DirWater")
                                                       + "] where [id] = " + Num(id));
    }

    static int Count(int kind, const Node& site)
    {
        return TcDbHelper::Count(TableOf(kind), "where [id_prom] = " + Num(site.prom));
    }
};
