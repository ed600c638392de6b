#pragma once

#include <QList>
#include <QString>

// Bulk refill of a site's rows from the permits bound to it: the permitted
// amounts (fillLimits) and the actual amounts (fillDump) of every air, water
// or waste row, each the sum over the bindings of the permit's annual amount
// prorated by the binding's day counts. With dumpIsFull the actual amount is
// the annual amount times the quarter's share of the year instead (offered
// only with a single binding). A row without a permit substance gets 0; a
// permit substance without a row is ignored. The payments are left to the
// recount engine, which the caller runs at the site's level afterwards.
// All writes of one site are one transaction.
class TCertRecount
{
public:
    TCertRecount(bool fillLimits, bool fillDump, bool dumpIsFull);

    bool fillLimits;
    bool fillDump;
    bool dumpIsFull;
    // Days of the site's quarter ÷ days of its year, set by RecountProm.
    long double cachedQuarterCoef = 0.0L;

    void RecountProm(int promId);

private:
    struct TMapping
    {
        int certId = 0;
        int yearDays = 0;
        int quarterDays = 0;
        int periodDays = 0;
    };
    // The tables and columns in which air and water differ.
    struct TSubstanceKind
    {
        QString table;
        QString certTable;
        QString permitted; // annual amount column of the permit table
        QString temporary;
        QString rowPermitted; // quarter amount columns of the row table
        QString rowTemporary;
        QString rowActual;
    };
    static const TSubstanceKind& Air();
    static const TSubstanceKind& Water();

    static QList<TMapping> ReadMappings(int promId);
    void RefillSubstances(int promId, const TSubstanceKind& kind, const QList<TMapping>& mappings) const;
    void RefillSubstanceRow(int rowId, const QString& name, const TSubstanceKind& kind,
                            const QList<TMapping>& mappings) const;
    void RefillWaste(int promId, const QList<TMapping>& mappings) const;
    void RefillWasteRow(int rowId, const QString& limitCondition, const QList<TMapping>& mappings) const;
};
