/*
 * Maps a [year] row to a read-only model. Get and GetByYear differ only in their WHERE clause and
 * share Read. The organisation model is fetched lazily by m_idOrg and dropped when SetIdOrg
 * changes the id. SetOrgInstance and Save throw TcError.
 */
#include "model/TYearModel.h"

#include "base/TcError.h"
#include "storage/TcStorage.h"

TYearModel::TYearModel() : TSolidModel(QStringLiteral("year"), QStringLiteral("id_year"))
{
}

void TYearModel::SetIdOrg(int idOrg)
{
    // The same id keeps the cached organisation model; a different one frees it, so GetOrgInstance
    // reads it again.
    if (idOrg == m_idOrg)
        return;
    m_idOrg = idOrg;
    m_org.reset();
}

TOrgModel* TYearModel::GetOrgInstance()
{
    if (!m_org)
        m_org = TOrgModel::Get(m_idOrg);
    return m_org.get();
}

void TYearModel::SetOrgInstance(TOrgModel*)
{
    throw TcError(QStringLiteral("Not implemented"));
}

void TYearModel::Save()
{
    throw TcError(QStringLiteral("Not implemented"));
}

std::unique_ptr<TYearModel> TYearModel::Get(int id)
{
    return Read(QStringLiteral("SELECT * FROM [year] WHERE [id_year] = ") + QString::number(id));
}

std::unique_ptr<TYearModel> TYearModel::GetByYear(int orgId, int year)
{
    // Both values are numbers, so they are appended unquoted.
    return Read(QStringLiteral("SELECT * FROM [year] WHERE [id_org] = ") + QString::number(orgId)
                + QStringLiteral(" AND [year] = ") + QString::number(year));
}

// The first row, unchecked: no row reads as zeros and false.
std::unique_ptr<TYearModel> TYearModel::Read(const QString& sql)
{
    const std::unique_ptr<TcQuery> query = TcStorage::Query(sql);
    auto model = std::make_unique<TYearModel>();
    // The model counts as not new even when the query found no row.
    model->m_isNew = false;
    model->Id = query->GetInteger(QStringLiteral("id_year"));
    model->Year = query->GetInteger(QStringLiteral("year"));
    model->m_idOrg = query->GetInteger(QStringLiteral("id_org"));
    model->Expanded = query->GetBoolean(QStringLiteral("expanded"));
    return model;
}
