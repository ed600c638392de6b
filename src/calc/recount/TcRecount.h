#pragma once

#include <QString>

// Set-based recomputation in SQL on the data database. Recount recomputes
// the split amounts and payments of every substance row below one node;
// Okato recomputes the stored totals of one OKTMO section from its rows
// (the totals are a cache that is current only after Okato ran). Each call
// is one transaction (nested in the caller's one): a value the statements
// cannot compute (TcRecountInput) or a failing statement raises the error
// and leaves every row as it was.
class TcRecount
{
public:
    // Every [atmosphere], [transport], [water] and [garbage] row whose key
    // column of the level (0 organisation .. 5 site) equals id.
    static void Recount(int id, int level);

    // The rows of one table where [field] = id.
    static void Atmosphere(int id, const QString& field);
    static void Transport(int id, const QString& field);
    static void Water(int id, const QString& field);
    static void Waste(int id, const QString& field);

    // The totals of the OKTMO section [id_object] = id, then OkatoPrivelege.
    static void Okato(int id);
    // Okato for every OKTMO section of the quarter, as every export does
    // before it reads the totals.
    static void QuarterSections(int quarterId);
    // [total] of the section: [sum_noprivelege] less the three reliefs, 0 at
    // least; a negative relief raises TcError and changes nothing.
    static void OkatoPrivelege(int id);

private:
    static void AtmosphereStatements(int id, const QString& field);
    static void TransportStatements(int id, const QString& field);
    static void WaterStatements(int id, const QString& field);
    static void WasteStatements(int id, const QString& field);
    static void Exec(const QString& sql, int id, const QString& field);
    static void Clamp(const QString& table, const QString& column, int id, const QString& field);
};
