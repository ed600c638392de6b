#pragma once

#include "calc/rows/TSiteRowModel.h"

#include <QString>
#include <QStringList>

// Rows of [garbage], the kinds of waste placed on one waste object. A kind is
// a code of the federal catalogue (reference table [fkko]) or a user-defined
// one ([custom_fkko]). CalculateRow balances the waste movement of the
// quarter into the placed amount, splits it at the limit (an above-limit
// amount already recognised since the start of the year takes precedence),
// finds the norm from the hazard class and, for class 5, the kind of
// industry, and prices both parts. Limits come from the site's permits. See
// TSubstanceRowModel for what the model expects of its view.
class TWasteModel : public TSiteRowModel
{
public:
    struct TWasteSubstance
    {
        int CustomId = -1;
        bool IsCustom = false;
        QString Fkko;
        QString Name;
        QString ClassDanger;
        QString DangerType;
        long double NormPay = 0.0L;
        QString Year;
    };

    // The kinds of industry of class 5, in the order of the organisation's
    // choice: other kinds, processing industry, extracting industry.
    static const QStringList& DangerTypes();

    // The amounts of a row the user types: the limit, columns 7 and 8 and
    // the waste movement (columns 6 to 14).
    static const QStringList& TypedAmounts();

    TWasteModel(DataSet* grid, int promId);

    void CalculateRow() override;

    // Before a typed record is stored: an empty or negative amount becomes
    // 0, and so does an empty used mass. Returns the amounts that were
    // negative, for the view to tell.
    QStringList ClearAmounts() const;

    // A catalogue code, a user-defined code, or either: appends, fills and
    // stores a row. A non-zero silentMode skips the duplicate and hazard
    // class warnings (rows filled from permits).
    void AddSubstance(const QString& fkko, int silentMode);
    void AddSubstance(int customId, int silentMode);
    void AddSubstance(const QString& fkko, int customId, bool isCustom, int silentMode);

    // Puts another kind on the current record and stores it; nothing when the
    // record already carries it. The waste movement, the used mass, columns 7
    // and 8, the coefficients and the order stay.
    void EditSubstance(const QString& fkko);
    void EditSubstance(int customId);
    void EditSubstance(const QString& fkko, int customId, bool isCustom);

    // Sums over the site's permits of the kind's annual limit, prorated by
    // the days of each permit's validity in the quarter (Fact) or in the
    // report year (Limit) over those in its year; 0 without permits.
    long double GetFkkoSubstanceFact(const QString& fkko) const;
    long double GetFkkoSubstanceLimit(const QString& fkko) const;
    long double GetCustomSubstanceFact(int customId) const;
    long double GetCustomSubstanceLimit(int customId) const;

    // Roubles per tonne and the year of the norm ("2003", "2005"), by hazard
    // class and, for class "5", kind of industry; 0 and empty otherwise.
    static long double GetNormPay(const QString& classDanger, const QString& typeDanger);
    static QString GetInflYear(const QString& classDanger, const QString& typeDanger);

    QString GetWasteDataSetString() const;

private:
    // The condition on [waste_cert] that picks the kind.
    static QString FkkoCondition(const QString& fkko);
    static QString CustomCondition(int customId);
    long double PermitSum(const QString& kindCondition, const QString& daysColumn) const;
    long double Limit(const TWasteSubstance& substance) const;

    // The kind with its class, industry and norm; warnings unless silent.
    TWasteSubstance ReadSubstance(const QString& fkko, int customId, bool isCustom, bool warn) const;
    TWasteSubstance ReadCustom(int customId, bool warn) const;
    TWasteSubstance ReadCatalogue(const QString& fkko, bool warn) const;
    // The kind of industry of the organisation, for class "5" only.
    QString IndustryKind(const QString& classDanger) const;
    bool Carries(const QString& fkko, int customId, bool isCustom) const;

    // The fields that adding and changing a kind both set.
    void SetSubstance(const TWasteSubstance& substance, long double limit) const;
    void SetClass(const QString& classDanger) const;
    QString ClassText() const;
    double SiteFactorPlace() const;
};
