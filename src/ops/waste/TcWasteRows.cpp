/*
 * Owns a data set on [garbage] sorted by [ordering], plus the cache, coefficient set and
 * TWasteModel that the set's before-post hook relies on. Open must run before Model() is used or a
 * row is posted. It refreshes or creates the cache, fetches the factors, creates the model once,
 * and reopens the set with the model's statement. Each post clears negative amounts, reports them
 * to the listener and recomputes the row.
 */
#include "ops/waste/TcWasteRows.h"

#include "calc/factors/TcFactors.h"
#include "calc/hierarchy/TcNodeLevel.h"
#include "calc/rows/TPromplaceCacheModel.h"
#include "calc/rows/TWasteModel.h"
#include "platform/data/DataSet.h"

namespace {
const QString kKey = QStringLiteral("id");
}

TcWasteRows::TcWasteRows() : m_rows(std::make_unique<DataSet>())
{
    // The shared connection is looked up on each use: the repairs at start
    // reopen it after a view was prepared.
    m_rows->SetConnection(nullptr);
    // Posted rows are written back to [garbage] and found again by their id.
    m_rows->SetTable(QStringLiteral("garbage"), kKey);
    m_rows->SetSortField(QStringLiteral("ordering"));
    m_rows->SetBeforePost([this](DataSet&) { BeforePost(); });
}

TcWasteRows::~TcWasteRows()
{
    // The model goes first, before the set, cache and factors it reads.
    m_model.reset();
}

void TcWasteRows::Open(int promId)
{
    m_promId = promId;
    if (m_cache)
        m_cache->Update(promId);
    else
        m_cache = std::make_unique<TPromplaceCacheModel>(promId);
    // The factors are fetched again for each object and initialised before the model receives
    // them.
    m_factors = TcFactors::Get(promId, TcNodeLevel::Site);
    m_factors->Init();
    if (!m_model)
        m_model = std::make_unique<TWasteModel>(m_rows.get(), promId);
    // A reused model gets the new object's cache and factors on every Open, so it never computes
    // with the previous object's.
    m_model->UpdateCache(m_cache.get(), promId);
    m_model->UpdateFactors(m_factors.get());
    m_rows->Close();
    m_rows->SetCommandText(m_model->GetWasteDataSetString());
    m_rows->Open();
}

void TcWasteRows::Reload()
{
    // The key is taken before closing, because closing drops the rows and the current position.
    const int current = CurrentId();
    m_rows->Close();
    m_rows->Open();
    // Without a previous current row, the set stays on the first row that Open chose.
    if (current >= 0)
        m_rows->Locate(kKey, current);
}

bool TcWasteRows::SmallBusiness() const
{
    // False until a first Open has created the cache.
    return m_cache && m_cache->CachedSmallBusiness;
}

int TcWasteRows::CurrentId() const
{
    if (!m_rows->Active() || m_rows->IsEmpty() || m_rows->CurrentRow() < 0)
        return -1;
    return m_rows->Value(m_rows->CurrentRow(), m_rows->FieldIndex(kKey)).toInt();
}

void TcWasteRows::BeforePost()
{
    // Amounts are cleared before the row is recomputed, so the calculation never sees the negative
    // values.
    const QStringList cleared = m_model->ClearAmounts();
    if (m_cleared)
        m_cleared(cleared);
    m_model->CalculateRow();
}
