#pragma once

#include "platform/data/DataField.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class DataSet;
class JetRecordset;
class QObject;
class TcFactors;
class TRowCacheModel;

// Base of the row models of the substance tables. A row model works on the
// current record of a data set that its view owns and shows, and keeps no row
// state of its own. The view calls CalculateRow from the data set's
// before-post hook, so every stored row has been through it; adding a
// substance and changing it rely on that. The data set, the cache and the
// coefficient set are not owned and must outlive the model; the cache and the
// set are given (UpdateCache, UpdateFactors) before rows are calculated or
// added, otherwise those raise TcError. Warnings go through TErMessage and
// never stop an operation.
class TSubstanceRowModel
{
public:
    virtual ~TSubstanceRowModel() = default;
    TSubstanceRowModel(const TSubstanceRowModel&) = delete;
    TSubstanceRowModel& operator=(const TSubstanceRowModel&) = delete;

    // Recomputes the current record, which is in Edit or Insert.
    virtual void CalculateRow() = 0;

    void UpdateFactors(TcFactors* factors) { m_factors = factors; }

protected:
    // grid (and Grid, m_grid) is the view's data set, not a widget.
    explicit TSubstanceRowModel(DataSet* grid);

    DataSet& Grid() const { return *m_grid; }
    DataField Field(const QString& name) const;
    long double Extended(const QString& name) const;
    void SetExtended(const QString& name, long double value) const;
    void SetValue(const QString& name, const QVariant& value) const;

    const TcFactors& Factors() const;
    const TRowCacheModel& RowCache() const;
    void SetRowCache(const TRowCacheModel* cache) { m_cache = cache; }

    // Raises TcError naming the table, the row and the first of the
    // columns of the current record that holds no finite number (an
    // overflow, an infinite coefficient), so the record is not stored.
    void RequireFinite(const QStringList& columns) const;

    // The inflation coefficient of the current record's norm year.
    long double Inflation() const;
    // The amount, or 0 after a warning when amount × norm × multiplier
    // exceeds 1e11, beyond which the payment of a row cannot be held.
    long double CheckedAmount(long double amount, long double norm, int multiplier) const;

    // The row of the classifier table with the id; null unless exactly one.
    static std::unique_ptr<JetRecordset> ReadClassifier(const QString& table, int id);
    // M of a norm column of a classifier row; 0 for a null.
    static long double Norm(const JetRecordset& row, const QString& column);
    // A column holding an integer as text (a code, a year); 0 when empty.
    static int Number(const JetRecordset& row, const QString& column);

    // When the setting asks for it, warns that the name is already in the
    // owner's list. Only a warning: the caller goes on.
    void CheckDuplicate(const QString& table, const QString& nameColumn, const QString& name,
                        const QString& ownerColumn, int ownerId) const;
    // When the setting asks for it and some row of the table meets the
    // condition ("where" left out), warns with the text.
    void CheckListed(const QString& table, const QString& condition, const QString& warning) const;
    // A warning parented to the view that owns the data set.
    void Warn(const QString& text) const;
    // False when there is no current record or its substance is the id.
    bool CanChangeTo(int substanceId) const;
    // Posts the record just appended, then gives it the ordering of its key.
    void PostNew() const;

private:
    QObject* MessageOwner() const;

    DataSet* m_grid;
    const TcFactors* m_factors = nullptr;
    const TRowCacheModel* m_cache = nullptr;
};
