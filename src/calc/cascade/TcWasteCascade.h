#pragma once

#include "calc/cascade/TWasteCascadeResult.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class DataSet;
class JetRecordset;

// Columns 7 and 8 of the waste form ([fact_lim], [fact_overlim]) are running
// totals over the quarters of the year. Calculate derives them for every
// waste row of one quarterly waste object from the rows of the same kind on
// the same fixed object in the earlier quarters of the year, writes them and
// the split of the quarter's placement into the current rows, checks what the
// earlier quarters store against the running totals and recounts the quarter.
// The rows of other quarters are never changed; every gap and mismatch is a
// warning in the result. Runs synchronously; database errors reach the caller.
class TcWasteCascade
{
public:
    // Lets the interface process pending events while the run goes on; may
    // be empty.
    using ProcessMessages = std::function<void()>;

    void SetProcessMessages(ProcessMessages processMessages) { m_processMessages = std::move(processMessages); }

    // Resets the result for a run on the site ([prom].[id]).
    void Init(int siteId);
    // True when the results are worth showing: a problem was found or the
    // site is not tied to a fixed object (then nothing is written).
    bool Calculate();

    const TWasteCascadeResult& Result() const { return m_result; }

    // "custom_" and the user-defined id, or "fkko_" and the catalogue code.
    static QString WasteKey(bool isCustom, int customId, const QString& fkko);

private:
    // The kind of one current row, as the queries of other quarters need it.
    struct TKind
    {
        int id = 0;
        QString name;
        QString fkko;
        bool isCustom = false;
        int customId = -1;
        QString key;
    };
    // The stored values of a row of one quarter that the totals use.
    struct TStored
    {
        QVariant placed;
        QVariant lim;
        QVariant factLim;
        QVariant factOverlim;
    };
    // The running totals of one row across the quarters.
    struct TTotals
    {
        long double within = 0.0L;
        long double above = 0.0L;
        int previousQuarter = -1;
        long double previousLimit = 0.0L;
    };

    void ReadPeriod();
    // False when the site has no fixed object.
    bool ReadHeader();
    void CheckQuarters();
    void CascadeRow(DataSet& rows);
    void CascadeQuarter(DataSet& rows, const TKind& kind, int quarter, TTotals& totals);
    void CheckLimit(TWasteCascadeResult::TSubstance& substance, const TKind& kind, int quarter, const TStored& stored,
                    long double limit, TTotals& totals);
    void Compare(TWasteCascadeResult::TSubstance& substance, const TKind& kind, int quarter, const TStored& stored,
                 long double within, long double above);
    void WriteRow(DataSet& rows, long double within, long double above) const;
    static void LimitToPlacement(DataSet& rows);
    static TTotals Advanced(const TTotals& totals, long double placed, long double limit);

    // " from ... where" the sites of the fixed object in the quarter of the year.
    QString QuarterSites(int quarter) const;
    // The first site of the fixed object in the quarter; -1 when none.
    int SiteOfQuarter(int quarter) const;
    std::unique_ptr<JetRecordset> EarlierRows(int site, const TKind& kind) const;
    int CurrentCount(const TKind& kind) const;
    static TKind KindOf(DataSet& rows);
    static TStored Stored(DataSet& rows);
    static TStored Stored(const JetRecordset& rows);

    void Pump() const;

    TWasteCascadeResult m_result;
    ProcessMessages m_processMessages;
};
