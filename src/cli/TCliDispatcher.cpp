/*
 * Routes a command line to one of the registered commands and turns anything it throws into text
 * on err and an exit code. Add takes ownership of the commands in order; Find picks the first one
 * whose Name matches the first argument, and PrintUsage lists every Usage text in that same order.
 * A command's own return value passes through; otherwise help gives 0, an empty, unknown or
 * misused command line gives 2, and any other caught error gives 1.
 */
#include "cli/TCliDispatcher.h"

#include "base/TcIoReason.h"
#include "cli/TCliUsageError.h"
#include "platform/jet/JetError.h"
#include "storage/TcDbFailure.h"

#include <exception>

namespace {
bool IsHelp(const QString& arg)
{
    return arg == QStringLiteral("--help") || arg == QStringLiteral("-h") || arg == QStringLiteral("help");
}
}

void TCliDispatcher::Add(std::unique_ptr<TCliCommand> command)
{
    m_commands.push_back(std::move(command));
}

int TCliDispatcher::Run(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.isEmpty() || IsHelp(args.first())) {
        PrintUsage(args.isEmpty() ? err : out);
        // With no arguments the usage goes to err with code 2; when help is asked for, it goes to
        // out with code 0.
        return args.isEmpty() ? 2 : 0;
    }
    TCliCommand* command = Find(args.first());
    if (!command) {
        err << QStringLiteral("Неизвестная команда: %1").arg(args.first()) << Qt::endl;
        PrintUsage(err);
        return 2;
    }
    try {
        // The command sees only what follows its name, e.g. "export --quarter 3" gives it
        // ["--quarter", "3"].
        return command->Run(args.mid(1), out, err);
    } catch (const TCliUsageError& e) {
        // out is flushed before each error text, so output the command already wrote is not left
        // behind in the buffer.
        out.flush();
        err << e.Message() << Qt::endl << command->Usage() << Qt::endl;
        return 2;
    } catch (const TcDbError& e) {
        // Scripts need the engine's reason, not only the fixed text.
        out.flush();
        err << e.Message() << ": " << TcIoReason::OfText(e.Reason()) << Qt::endl;
    } catch (const TcError& e) {
        out.flush();
        err << e.Message() << Qt::endl;
    } catch (const JetError& e) {
        // A statement the command ran itself (sql): the script's author needs it.
        TcDbFailure::Logged(e, e.Statement());
        out.flush();
        err << e.Message() << Qt::endl;
    } catch (...) {
        // A library's error: a fixed text, its own words in the error log.
        out.flush();
        err << TcDbFailure::Report(std::current_exception()) << Qt::endl;
    }
    return 1;
}

TCliCommand* TCliDispatcher::Find(const QString& name) const
{
    for (const auto& command : m_commands) {
        // If two commands share a name, the first one added wins.
        if (command->Name() == name)
            return command.get();
    }
    return nullptr;
}

void TCliDispatcher::PrintUsage(QTextStream& stream) const
{
    stream << "Usage: tundravis-cli COMMAND [OPTIONS] [ARGUMENTS]\n\nCommands:\n";
    for (const auto& command : m_commands)
        stream << command->Usage() << '\n';
    stream << "\n--dir DIR: the folder of object.dll and objects.dll (default: beside the executable).\n";
    stream.flush();
}
