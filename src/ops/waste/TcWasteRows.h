#pragma once

#include <QStringList>

#include <functional>
#include <memory>

class DataSet;
class TcFactors;
class TPromplaceCacheModel;
class TWasteModel;

// The rows of one waste object ([garbage] of a [prom]) as its view shows and
// edits them: a data set in the order of the rows, written back row by row,
// each row cleared of negative amounts and recomputed by the waste row model
// before it is stored, with the site's cache and coefficient set that the
// model reads. The view binds the data set to its grid; an operation that
// adds rows opens a set of its own.
class TcWasteRows
{
public:
    // Told the amounts a stored row had negative (and now holds as 0).
    using TCleared = std::function<void(const QStringList& fields)>;

    TcWasteRows();
    ~TcWasteRows();
    TcWasteRows(const TcWasteRows&) = delete;
    TcWasteRows& operator=(const TcWasteRows&) = delete;

    void SetCleared(TCleared cleared) { m_cleared = std::move(cleared); }

    // Reads the object's cache, coefficients and rows.
    void Open(int promId);
    // Reads the rows of the open object again, the current one kept by its key.
    void Reload();

    int PromId() const { return m_promId; }
    bool SmallBusiness() const;
    // The current row's key; -1 without one.
    int CurrentId() const;

    DataSet& Rows() const { return *m_rows; }
    // Valid once a site is open.
    TWasteModel& Model() const { return *m_model; }

private:
    void BeforePost();

    int m_promId = -1;
    TCleared m_cleared;
    std::unique_ptr<DataSet> m_rows;
    std::unique_ptr<TPromplaceCacheModel> m_cache;
    std::unique_ptr<TcFactors> m_factors;
    // Reads the set, the cache and the coefficients: goes first.
    std::unique_ptr<TWasteModel> m_model;
};
