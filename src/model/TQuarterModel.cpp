/*
 * Maps a [quarter] row to a read-only model. Get and GetByQuarter differ only in their WHERE
 * clause and share Read, which turns null signature dates into NoDate and the stored "N кв" text
 * into a number. The year and organisation models are loaded lazily from the stored ids and
 * dropped when an id changes. SetYearInstance, SetOrgInstance and Save throw TcError.
 */
#include "model/TQuarterModel.h"

#include "base/TcError.h"
#include "base/TcSqlLiteral.h"
#include "base/log/TcLogWriter.h"
#include "storage/TcStorage.h"

#include <algorithm>

namespace {
[[noreturn]] void NotImplemented()
{
    throw TcError(QStringLiteral("Not implemented"));
}

// A null column is tested before GetDateTime, so an absent date becomes NoDate.
QDate DateOrNone(const TcQuery& query, const QString& field)
{
    if (query.GetValue(field).isNull())
        return TQuarterModel::NoDate();
    return query.GetDateTime(field).date();
}
}

TQuarterModel::TQuarterModel() : TModel(QStringLiteral("quarter"), QStringLiteral("id_quarter"))
{
}

void TQuarterModel::SetIdOrg(int idOrg)
{
    // The same id keeps the cached organisation; a different id resets it, so the next
    // GetOrgInstance reads the new one.
    if (idOrg == m_idOrg)
        return;
    m_idOrg = idOrg;
    m_org.reset();
}

void TQuarterModel::SetIdYear(int idYear)
{
    if (idYear == m_idYear)
        return;
    m_idYear = idYear;
    m_year.reset();
}

TYearModel* TQuarterModel::GetYearInstance()
{
    if (!m_year)
        m_year = TYearModel::Get(m_idYear);
    return m_year.get();
}

TOrgModel* TQuarterModel::GetOrgInstance()
{
    if (!m_org)
        m_org = TOrgModel::Get(m_idOrg);
    return m_org.get();
}

void TQuarterModel::SetYearInstance(TYearModel*)
{
    NotImplemented();
}

void TQuarterModel::SetOrgInstance(TOrgModel*)
{
    NotImplemented();
}

void TQuarterModel::Save()
{
    NotImplemented();
}

QString TQuarterModel::DateString(const QDate& date)
{
    // IsNoDate also treats an invalid QDate as no date, so both give the empty text.
    return IsNoDate(date) ? QString() : TcLogWriter::DateText(date.startOfDay());
}

QString TQuarterModel::GetDirectorSignDateString() const
{
    return DateString(DirectorSignDate);
}

QString TQuarterModel::GetBookerSignDateString() const
{
    return DateString(BookerSignDate);
}

QString TQuarterModel::QuarterText(int quarter)
{
    return QString::number(quarter) + QStringLiteral(" кв");
}

int TQuarterModel::QuarterNumber(const QString& text)
{
    // digitValue gives -1 for a non-digit, which is raised to 0; for example, "3 кв" gives 3 and
    // "кв" gives 0.
    return text.isEmpty() ? 0 : std::max(0, text.at(0).digitValue());
}

std::unique_ptr<TQuarterModel> TQuarterModel::Get(int id)
{
    return Read(QStringLiteral("SELECT * FROM [quarter] WHERE [id_quarter] = ") + QString::number(id));
}

std::unique_ptr<TQuarterModel> TQuarterModel::GetByQuarter(int yearId, int quarter)
{
    // The [quarter] column holds the text form, so quarter 2 is looked up as the quoted text "2
    // кв".
    return Read(QStringLiteral("SELECT * FROM [quarter] WHERE [id_year] = ") + QString::number(yearId)
                + QStringLiteral(" AND [quarter] = ") + TcSqlLiteral::Text(QuarterText(quarter)));
}

// The first row, unchecked: no row reads as zeros, empty texts and no dates.
std::unique_ptr<TQuarterModel> TQuarterModel::Read(const QString& sql)
{
    const std::unique_ptr<TcQuery> query = TcStorage::Query(sql);
    auto model = std::make_unique<TQuarterModel>();
    // The ids are set directly rather than through the setters, because a fresh model has no
    // cached instances to drop.
    model->m_isNew = false;
    model->Id = query->GetInteger(QStringLiteral("id_quarter"));
    model->m_idOrg = query->GetInteger(QStringLiteral("id_org"));
    model->m_idYear = query->GetInteger(QStringLiteral("id_year"));
    model->Quarter = QuarterNumber(query->GetString(QStringLiteral("quarter")));
    model->DirectorName = query->GetString(QStringLiteral("director"));
    model->DirectorSignDate = DateOrNone(*query, QStringLiteral("date_dir"));
    model->BookerName = query->GetString(QStringLiteral("gl_buh"));
    model->BookerSignDate = DateOrNone(*query, QStringLiteral("date_gl_buh"));
    model->PagesCount = query->GetInteger(QStringLiteral("pages"));
    model->IsCorrection = query->GetBoolean(QStringLiteral("perv_corr"));
    model->CorrectionIndex = query->GetInteger(QStringLiteral("num_corr"));
    model->Expanded = query->GetBoolean(QStringLiteral("expanded"));
    return model;
}
