/*
 * Converts an Access file into a new SQLite file in this process and reports the columns the
 * conversion dropped. Run takes no options and exactly two positional arguments, the source and
 * the target; TcMdbImport::Convert does all the work and returns the dropped column names, each
 * printed on its own line.
 */
#include "cli/TCliConvertMdbCommand.h"

#include "cli/TCliArguments.h"
#include "cli/TCliUsageError.h"
#include "upgrade/mdb/TcMdbImport.h"

QString TCliConvertMdbCommand::Usage() const
{
    return QStringLiteral("  convert-mdb ACCESS TARGET\n"
                          "      Converts the Access file ACCESS into the new SQLite file TARGET, nothing else (the\n"
                          "      worker that import-mdb and the program run under limits of time, memory and\n"
                          "      output). Lists the columns left out.");
}

int TCliConvertMdbCommand::Run(const QStringList& args, QTextStream& out, QTextStream&)
{
    const TCliArguments parsed(args, {}, {});
    if (parsed.Positional().size() != 2)
        throw TCliUsageError(QStringLiteral("Команде convert-mdb нужны файл Access и файл результата"));
    for (const QString& column : TcMdbImport::Convert(parsed.Positional().at(0), parsed.Positional().at(1)))
        out << "Column left out: " << column << Qt::endl;
    return 0;
}
