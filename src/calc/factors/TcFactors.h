#pragma once

#include <QString>

#include <memory>

class TcCoefficientColumns;

// The resolved coefficient set of one node of the hierarchy: the eight stored
// columns of the node's row and the numbers derived from them (Init). A
// snapshot: editing the fields changes nothing until Save, which writes the
// set onto the node and everything below it and rewrites the numeric
// coefficients of the substance rows below it (payments are left to the
// recount). The caller owns the sets that Get returns.
class TcFactors
{
public:
    // Stored columns: [atmosphere_factor_id], [water_factor_id], the
    // [id_subject] of the water coefficient row, [cb1], [cb2], [rbK], [cf],
    // [rbk_enabled], [s_dop].
    int AtmosphereFactorId = 8;
    int WaterFactorId = 66;
    int WaterSubjectId = 0;
    int Coef2Index = 0;
    int Coef12Index = 0;
    double rbK = 1.0;
    double cf = 0.25;
    bool rbKEnabled = false;
    double sDop = 0.75;

    // Derived by Init: the air and soil coefficients of the ecological
    // region, the water coefficient of the river basin, the additional
    // coefficients 2 (protected territories) and 1.2 (cities).
    double AtmosphereFactor = 1.0;
    double GroundFactor = 1.0;
    double WaterFactor = 1.0;
    double Factor2 = 1.0;
    double Factor12 = 1.0;

    // The set of the node with the key id at the level (0 organisation .. 5
    // site). Raises TcError for a level outside 0..5 or when the node's row
    // is missing or ambiguous.
    static std::unique_ptr<TcFactors> Get(int id, int level);
    static std::unique_ptr<TcFactors> Get(const QString& table, const QString& keyField, int id);

    // Recomputes the derived coefficients from the stored fields.
    void Init();

    // Writes the set onto the node, every record below it and the numeric
    // coefficients of every substance row below it.
    void Save(int id, int level) const;

    // Descriptive texts for an NV kind (1 air, 2 transport, 3 water, 4 waste),
    // numbers in the user's locale.
    QString GetCoef1String(int typeNv) const;
    QString GetCoef2String(int typeNv) const;
    QString GetCoef3String(int typeNv) const;

private:
    // The eight stored columns as this set holds them.
    TcCoefficientColumns Columns() const;
    void SaveSubstanceRows(const QString& key, int id, bool withTransport) const;
};
