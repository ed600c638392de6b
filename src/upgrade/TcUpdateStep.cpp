/*
 * Gates each migration step on the stored version, then runs its work and the version write in one
 * transaction on the shared data connection, closing that connection afterwards when asked.
 */
#include "upgrade/TcUpdateStep.h"

#include "platform/jet/JetTransaction.h"
#include "storage/TcDbHelper.h"
#include "storage/TcLocalConfig.h"
#include "upgrade/TcUpdateSql.h"

namespace {
const QString kVersionKey = QStringLiteral("db_version");
}

QString TcUpdateStep::Version()
{
    // A file older than 3.0 has no settings table, so it reports an empty version instead of
    // reading the setting.
    if (!TcUpdateSql::HasTable(QStringLiteral("local_config")))
        return QString();
    return TcLocalConfig::GetVal(kVersionKey).trimmed();
}

bool TcUpdateStep::Perform(const QString& from, const QString& to, After after, const Work& work)
{
    if (Version() != from)
        return false;
    Run(to, after, work);
    return true;
}

void TcUpdateStep::Run(const QString& to, After after, const Work& work)
{
    // The version is written after the work, inside the same transaction, so both stand or fall
    // together.
    JetTransaction::Run(*TcDbHelper::GetConnection(), [&] {
        work();
        if (!to.isEmpty())
            TcLocalConfig::SetVal(kVersionKey, to);
    });
    if (after == After::Reopen)
        Reopen();
}

void TcUpdateStep::Reopen()
{
    TcDbHelper::Close();
}
