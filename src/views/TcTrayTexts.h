#pragma once

#include <QString>

// The three texts of the status bar for a node within an OKTMO section: the
// period ("Отчет за 1 кв. 2016 г."), the code ("ОКТМО: 71701000") and the
// territory's name.
struct TcTrayTexts
{
    QString period;
    QString oktmo;
    QString region;

    static QString Period(const QString& quarter, const QString& year);
    // The section, quarter and year named by one row of a table below the
    // section ([type_nv] by [id_type], [prom] by [id]); empty texts for a row
    // that is gone.
    static TcTrayTexts OfRow(const QString& table, const QString& key, int id);
};
