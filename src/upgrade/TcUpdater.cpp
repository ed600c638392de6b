#include "upgrade/TcUpdater.h"

#include "base/TcError.h"
#include "base/log/TErMessage.h"
#include "model/schema/TcDataSchema.h"
#include "storage/TcDbHelper.h"
#include "upgrade/TUpdate34To36.h"
#include "upgrade/TcDataVersion.h"
#include "upgrade/TcUpdate25To30.h"
#include "upgrade/TcUpdate30To34.h"
#include "upgrade/TcUpdate36To393.h"
#include "upgrade/TcUpdateLayout.h"
#include "upgrade/TcUpdateSql.h"
#include "upgrade/TcUpdateStep.h"
#include "upgrade/mdb/TcMdbImport.h"

#include <QDir>

namespace {
using After = TcUpdateStep::After;

// One step of the chain: it runs when the data database is at `from`.
struct ChainStep
{
    const char* from;
    const char* to; // nullptr: the step keeps the version
    After after;
    void (*prepare)(); // outside the step's transaction; may be null
    void (*work)();
};

// In chain order. The waste name refresh of a database found at 3.6 comes
// before the step to 3.6, so a database converted to 3.6 in the same start
// does not run it.
const ChainStep kSteps[] = {
    {"3.0", "3.2", After::Keep, nullptr, TcUpdate30To34::Update30To32},
    {"3.2", "3.3", After::Reopen, nullptr, TcUpdate30To34::Update32To33},
    {"3.3", "3.4", After::Reopen, TcUpdate30To34::Backup34, TcUpdate30To34::Update33To34},
    {"3.6", nullptr, After::Keep, nullptr, TUpdate34To36::RefreshWasteNames},
    {"3.4", "3.6", After::Reopen, nullptr, TUpdate34To36::Update34To36},
    {"3.6", "3.7", After::Reopen, nullptr, TcUpdate36To393::Update36To37},
    {"3.7", "3.7.1", After::Reopen, nullptr, TcUpdate36To393::Update37To371},
    {"3.7.1", "3.7.2", After::Reopen, nullptr, TcUpdate36To393::Nothing},
    {"3.7.2", "3.8", After::Reopen, nullptr, TcUpdate36To393::Update372To38},
    {"3.8", "3.9", After::Reopen, nullptr, TcUpdate36To393::Update38To39},
    {"3.9", "3.9.1", After::Reopen, nullptr, TcUpdate36To393::Nothing},
    {"3.9.1", "3.9.2", After::Reopen, nullptr, TcUpdate36To393::Nothing},
    {"3.9.2", "3.9.3", After::Reopen, nullptr, TcUpdate36To393::Nothing},
};
}

TcUpdater::WaitWindow& TcUpdater::Wait()
{
    static WaitWindow wait;
    return wait;
}

void TcUpdater::SetWaitWindow(WaitWindow wait)
{
    Wait() = std::move(wait);
}

QString TcUpdater::RequiredVersion()
{
    return TcDataSchema::Version();
}

bool TcUpdater::Check()
{
    if (!ReferenceMatches()) {
        TErMessage::Error(QStringLiteral("Прежде, чем работать с программой, необходимо обновить справочник до версии "
                                         "%1. Программа будет закрыта.")
                              .arg(RequiredVersion()));
        return false;
    }
    ConvertAccessFile();
    // Before anything is written to the file.
    const QString problem = DataVersionProblem();
    if (!problem.isEmpty()) {
        TErMessage::Error(problem);
        return false;
    }
    TcUpdateLayout::Run();
    RunChain();
    return true;
}

bool TcUpdater::ReferenceMatches()
{
    if (!TcDbHelper::SprTableExists(QStringLiteral("Version")))
        return false;
    return TcDbHelper::SprScalarString(QStringLiteral("Version"), QStringLiteral("SELECT [Version] from [Version]"))
               .trimmed()
           == RequiredVersion();
}

QStringList TcUpdater::KnownVersions()
{
    QStringList known{RequiredVersion()};
    for (const ChainStep& step : kSteps)
        known.append(QLatin1String(step.from));
    return known;
}

QString TcUpdater::DataVersionProblem()
{
    if (!TcUpdateSql::HasTable(QStringLiteral("local_config")))
        return QString();
    const QString version = TcUpdateStep::Version();
    const TcDataVersion::Verdict verdict = TcDataVersion::Judge(version, KnownVersions(), RequiredVersion());
    return TcDataVersion::Message(verdict, version, RequiredVersion(),
                                  QDir(TcDbHelper::DatabaseFolder()).filePath(TcDbHelper::DataFileName()));
}

void TcUpdater::RequireDataVersion()
{
    const QString problem = DataVersionProblem();
    if (!problem.isEmpty())
        throw TcError(problem);
}

// An old installation's Access data file becomes an SQLite one first, under
// the wait window: a file of years takes a while.
void TcUpdater::ConvertAccessFile()
{
    if (!TcMdbImport::DataFileIsAccess())
        return;
    const WaitWindow& wait = Wait();
    if (wait)
        wait(true);
    try {
        TcMdbImport::ConvertDataFile();
    } catch (...) {
        if (wait)
            wait(false);
        throw;
    }
    if (wait)
        wait(false);
}

void TcUpdater::RunChain()
{
    TcUpdate25To30::CheckAndPerform(Wait());
    for (const ChainStep& step : kSteps) {
        const QString from = QLatin1String(step.from);
        if (TcUpdateStep::Version() != from)
            continue;
        if (step.prepare)
            step.prepare();
        TcUpdateStep::Perform(from, step.to ? QLatin1String(step.to) : QString(), step.after, step.work);
    }
}
