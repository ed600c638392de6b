/*
 * Runs the "update" command. It sets up the folder and requires both the data and the reference
 * database, then asks TcUpdateManager::Check what is newer. The status from Check decides whether
 * the command goes on: each failing status writes a message, plus the manager's reason if it has
 * one, to err and exits with 1. On success one tab-separated line per component is printed. Only
 * without --check, and only when some component is needed, does Update run; its failure is
 * reported in the same way.
 */
#include "cli/TCliUpdateCommand.h"

#include "cli/TCliArguments.h"
#include "cli/TCliDatabaseOptions.h"
#include "update/TcUpdateManager.h"

#include <QCoreApplication>

namespace {
const QString kDir = QStringLiteral("--dir");
const QString kCheck = QStringLiteral("--check");

// Names the component in the first output column; Help, and any kind the switch does not list,
// fall through to "manual".
QString ComponentName(TcUpdateComponent::Kind kind)
{
    switch (kind) {
    case TcUpdateComponent::Kind::Executable:
        return QStringLiteral("program");
    case TcUpdateComponent::Kind::Dictionary:
        return QStringLiteral("reference");
    case TcUpdateComponent::Kind::Help:
        break;
    }
    return QStringLiteral("manual");
}
} // namespace

QString TCliUpdateCommand::Usage() const
{
    return QStringLiteral(
        "  update [--dir DIR] [--check]\n"
        "      Asks the update server (setting update_srv_1) for newer versions and prints one line per\n"
        "      component: name (program, reference, manual), installed version, offered version (\"-\": none),\n"
        "      tab-separated. Without --check installs a newer objects.dll and help.pdf in DIR (keeping\n"
        "      objects.bak) and downloads a newer program into DIR/.updates for tundravis-updater.");
}

int TCliUpdateCommand::Run(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const TCliArguments parsed(args, {kDir}, {kCheck});
    parsed.RequireNoPositional();
    TCliDatabaseOptions::Apply(parsed);
    TCliDatabaseOptions::RequireData();
    TCliDatabaseOptions::RequireReference();

    TcUpdateManager manager;
    // The program folder is where this executable lives, which need not be the DIR given by --dir.
    manager.SetProgramFolder(QCoreApplication::applicationDirPath());
    manager.SetStartUpdater(false);
    // Newer and Current both continue to the listing; every other status ends the command with
    // exit code 1.
    switch (manager.Check()) {
    case TcUpdateManager::Status::Newer:
    case TcUpdateManager::Status::Current:
        break;
    case TcUpdateManager::Status::NoServer:
        return Failure(QStringLiteral("Не задан сервер обновлений: настройка update_srv_1 пуста"), QString(), err);
    case TcUpdateManager::Status::NoFolder:
        return Failure(QStringLiteral("Не удается получить доступ к временному каталогу"), manager.Reason(), err);
    case TcUpdateManager::Status::Unavailable:
        return Failure(QStringLiteral("Сервер обновления недоступен. Проверьте соединение с интернетом"),
                       manager.Reason(), err);
    case TcUpdateManager::Status::BadDescription:
        return Failure(QStringLiteral("Не удалось прочитать описание обновлений"), manager.Reason(), err);
    case TcUpdateManager::Status::Refused:
        return Failure(QStringLiteral("Описание обновлений отклонено"), manager.Reason(), err);
    }
    Print(manager, out);
    // With --check the command stops after the listing, and it also stops when nothing is needed;
    // both cases return 0.
    if (parsed.Has(kCheck) || !(manager.NeedExecutable() || manager.NeedDictionary() || manager.NeedHelp()))
        return 0;
    // Flushing here makes the listing appear before anything that Update or Failure writes.
    out.flush();
    return manager.Update() ? 0 : Failure(QStringLiteral("Обновление не выполнено"), manager.Reason(), err);
}

void TCliUpdateCommand::Print(const TcUpdateManager& manager, QTextStream& out)
{
    for (const TcUpdateComponent& component : manager.Components()) {
        // An empty offered version prints as "-", giving a line like "manual<TAB>installed<TAB>-".
        out << ComponentName(component.kind) << '\t' << component.installed << '\t'
            << (component.offered.isEmpty() ? QStringLiteral("-") : component.offered) << Qt::endl;
    }
}

// Writes "text: reason", or only "text" when the reason is empty, as one line. It always returns
// 1, so callers can return its result directly as the exit code.
int TCliUpdateCommand::Failure(const QString& text, const QString& reason, QTextStream& err)
{
    err << text;
    if (!reason.isEmpty())
        err << ": " << reason;
    err << Qt::endl;
    return 1;
}
