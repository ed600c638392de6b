#pragma once

#include <QString>

#include <optional>

// Where a node below an OKTMO section lies, for the texts of the status bar.
class TcTrayReads
{
public:
    struct TPlace
    {
        QString quarter; // "1 кв"
        QString year;
        // Empty when the section is gone.
        QString oktmo;
        QString region;
    };
    // The section, quarter and year named by one row of a table below the
    // section ([type_nv] by [id_type], [prom] by [id]); none for a row that
    // is gone. The table and key are the caller's names, not user input.
    static std::optional<TPlace> Place(const QString& table, const QString& key, int id);
};
