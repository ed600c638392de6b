/*
 * Entry point of the command-line program. It switches the process to the C numeric format, routes
 * messages to the console, and lets TcMdbImport convert Access files through a TcMdbWorker built
 * from this executable's path. It then registers every command with TCliDispatcher and passes it
 * the arguments after the program name, with stdout and stderr as UTF-8 streams. The dispatcher's
 * return value becomes the exit code.
 */
#include "base/TcNumericLocale.h"
#include "base/log/TErConsoleBackend.h"
#include "base/log/TErMessage.h"
#include "cli/TCliCascadeCommand.h"
#include "cli/TCliConvertMdbCommand.h"
#include "cli/TCliDispatcher.h"
#include "cli/TCliExportCommand.h"
#include "cli/TCliImportMdbCommand.h"
#include "cli/TCliInitCommand.h"
#include "cli/TCliMappingsCommand.h"
#include "cli/TCliRecountCommand.h"
#include "cli/TCliRemoveCommand.h"
#include "cli/TCliSqlCommand.h"
#include "cli/TCliUpdateCommand.h"
#include "cli/TCliUpgradeCommand.h"
#include "upgrade/mdb/TcMdbImport.h"
#include "upgrade/mdb/TcMdbWorker.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Files never follow the user's number format; QLocale still shows it.
    TcNumericLocale::UseCForProcess();
    // With no window, messages from TErMessage are written to the console.
    TErMessage::SetBackend(std::make_shared<TErConsoleBackend>());
    // An Access file is converted by a worker of this program under limits.
    const TcMdbWorker worker = TcMdbWorker::CommandLine(QCoreApplication::applicationFilePath());
    // The lambda holds its own copy of worker, so the converter does not depend on this local's
    // lifetime.
    TcMdbImport::SetConverter(
        [worker](const QString& access, const QString& target) { return worker.Convert(access, target); });

    TCliDispatcher dispatcher;
    dispatcher.Add(std::make_unique<TCliInitCommand>());
    dispatcher.Add(std::make_unique<TCliSqlCommand>());
    dispatcher.Add(std::make_unique<TCliRecountCommand>());
    dispatcher.Add(std::make_unique<TCliMappingsCommand>());
    dispatcher.Add(std::make_unique<TCliRemoveCommand>());
    dispatcher.Add(std::make_unique<TCliExportCommand>());
    dispatcher.Add(std::make_unique<TCliCascadeCommand>());
    dispatcher.Add(std::make_unique<TCliUpdateCommand>());
    dispatcher.Add(std::make_unique<TCliUpgradeCommand>());
    dispatcher.Add(std::make_unique<TCliImportMdbCommand>());
    dispatcher.Add(std::make_unique<TCliConvertMdbCommand>());

    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    // mid(1) drops the program path, so the first element passed on is the command name.
    const int code = dispatcher.Run(app.arguments().mid(1), out, err);
    // Both streams are flushed before the code is returned, so no buffered output is lost.
    out.flush();
    err.flush();
    return code;
}
