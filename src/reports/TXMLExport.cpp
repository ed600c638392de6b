#include "reports/TXMLExport.h"

#include "base/TcError.h"
#include "base/TcIoReason.h"
#include "base/log/TcLogger.h"
#include "model/TOrgModel.h"
#include "model/TYearModel.h"
#include "platform/jet/JetError.h"
#include "reports/TcExportCheck.h"
#include "storage/TcDataLocation.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcDbFailure.h"

#include <QDir>

#include <exception>

namespace {
QString& BaseOverride()
{
    static QString folder;
    return folder;
}

// The fixed text alone does not tell the user what to fix: the engine's
// reason follows it, never the statement.
QString WithReason(const TcDbError& error)
{
    return error.Message() + QStringLiteral(": ") + TcIoReason::OfText(error.Reason());
}

// Logging must not turn a swallowed error into one that escapes.
void LogError(const QString& message)
{
    try {
        TcLogger::Error(message);
    } catch (const std::exception&) {
    }
}
}

TXMLExport::TXMLExport(int quarterId) : _quarterInstance(TQuarterModel::Get(quarterId))
{
    _yearInstance = _quarterInstance->GetYearInstance();
    _orgInstance = _yearInstance->GetOrgInstance();
    // The codes become part of the report's path: never write with others.
    const QString codes = TcExportCheck::CheckCodes(_orgInstance->Inn, _orgInstance->Kpp);
    if (!codes.isEmpty())
        throw TcError(codes);
    _quarterDirectory = QuarterFolder(_yearInstance->Year, _quarterInstance->Quarter);
    if (!QDir().mkpath(_quarterDirectory))
        throw TcError(QStringLiteral("Не удалось создать папку %1").arg(QDir::toNativeSeparators(_quarterDirectory)));
}

TXMLExport::~TXMLExport() = default;

QString TXMLExport::BaseFolder()
{
    return BaseOverride().isEmpty() ? TcDataLocation::Current().reports : BaseOverride();
}

void TXMLExport::SetBaseFolder(const QString& folder)
{
    BaseOverride() = folder;
}

QString TXMLExport::QuarterFolder(int year, int quarter)
{
    return QDir(BaseFolder()).filePath(QStringLiteral("Отчеты/")) + QString::number(year) + QLatin1Char('/')
           + TQuarterModel::QuarterText(quarter) + QLatin1Char('/');
}

void TXMLExport::DoProgress(int progress, const QString& text)
{
    Q_EMIT OnProgress(progress, text);
}

void TXMLExport::DoStepProgress(int step, qint64 done, qint64 total)
{
    const int permille = total > 0 ? static_cast<int>(qBound<qint64>(0, done, total) * 1000 / total) : 0;
    if (step == m_stepShown && permille == m_permilleShown)
        return;
    m_stepShown = step;
    m_permilleShown = permille;
    Q_EMIT OnStepProgress(step, permille);
}

void TXMLExport::RunLogged(const std::function<void()>& body)
{
    m_lastError.clear();
    try {
        body();
    } catch (const TcDbError& e) {
        m_lastError = WithReason(e);
        LogError(m_lastError + QStringLiteral("\n") + e.Statement());
    } catch (const JetError& e) {
        // Logged with its statement, told as the storage layer tells it.
        m_lastError = WithReason(TcDbFailure::Logged(e, e.Statement()));
    } catch (const TcError& e) {
        m_lastError = e.Message();
        LogError(m_lastError);
    } catch (const std::exception& e) {
        // A library's English goes to the log, the user is told a fixed text.
        m_lastError = TcDbFailure::Report(e);
    }
}

void TXMLExport::RunSnapshot(const std::function<void()>& body)
{
    RunLogged([&body] { TcDataTransaction::Run(body); });
}
