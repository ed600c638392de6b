/*
 * Runs the "sql" command. It picks one database: either a file that this command opens and owns,
 * or the data or reference connection that the shared database options set up for a folder. It
 * then runs each positional statement in order. Statements that look like queries go through Query
 * and have their rows printed by TCliValueFormatter, and all others go through Exec. A flag passed
 * through RunStatement puts a blank line between consecutive printed results.
 */
#include "cli/TCliSqlCommand.h"

#include "base/TcError.h"
#include "cli/TCliArguments.h"
#include "cli/TCliDatabaseOptions.h"
#include "cli/TCliUsageError.h"
#include "cli/TCliValueFormatter.h"
#include "platform/jet/JetDatabase.h"
#include "storage/TcDbHelper.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {
const QString kDb = QStringLiteral("--db");
const QString kRef = QStringLiteral("--ref");

// Statements that produce rows; everything else is executed.
bool ReturnsRows(const QString& statement)
{
    // The choice rests only on how the trimmed text begins: a parenthesis, "select" or "transform"
    // in any case. For example, "  SELECT 1" is a query, while "insert into t ..." is executed.
    const QString text = statement.trimmed();
    return text.startsWith(QLatin1Char('(')) || text.startsWith(QStringLiteral("select"), Qt::CaseInsensitive)
           || text.startsWith(QStringLiteral("transform"), Qt::CaseInsensitive);
}
}

QString TCliSqlCommand::Usage() const
{
    return QStringLiteral("  sql [--db FILE | --dir DIR [--ref]] STATEMENT...\n"
                          "      Runs each Jet-dialect statement on the SQLite file FILE (which must exist),\n"
                          "      on DIR/object.dll, or with --ref on DIR/objects.dll (which must exist). Rows are\n"
                          "      printed as tab-separated values after a header line.");
}

int TCliSqlCommand::Run(const QStringList& args, QTextStream& out, QTextStream&)
{
    const TCliArguments parsed(args, TCliDatabaseOptions::ValueOptions() << kDb, {kRef});
    if (parsed.Positional().isEmpty())
        throw TCliUsageError(QStringLiteral("Не задан ни один оператор SQL"));
    // --db names a file directly, so it cannot be combined with the options that choose a folder.
    if (parsed.Has(kDb) && (parsed.Has(QStringLiteral("--dir")) || parsed.Has(kRef)))
        throw TCliUsageError(QStringLiteral("Параметр --db нельзя указывать вместе с --dir или --ref"));

    // own keeps a file-opened database alive through the loop; the folder connections come from
    // TcDbHelper and are not owned here.
    std::unique_ptr<JetDatabase> own;
    JetDatabase* db = nullptr;
    if (parsed.Has(kDb)) {
        own = OpenFile(parsed.Value(kDb));
        db = own.get();
    } else {
        TCliDatabaseOptions::Apply(parsed);
        parsed.Has(kRef) ? TCliDatabaseOptions::RequireReference() : TCliDatabaseOptions::RequireDataFile();
        db = parsed.Has(kRef) ? TcDbHelper::GetSprConnection() : TcDbHelper::GetConnection();
    }

    bool printed = false;
    for (const QString& statement : parsed.Positional())
        printed = RunStatement(*db, statement, printed, out) || printed;
    out.flush();
    return 0;
}

// A mistyped name must not leave an empty database behind.
std::unique_ptr<JetDatabase> TCliSqlCommand::OpenFile(const QString& path)
{
    // The file is checked before the database is constructed, so a missing path fails here with
    // its name in native form.
    if (!QFileInfo(path).isFile())
        throw TcError(QStringLiteral("База данных %1 не найдена").arg(QDir::toNativeSeparators(path)));
    return std::make_unique<JetDatabase>(path, JetDatabase::OpenMode::MustExist);
}

bool TCliSqlCommand::RunStatement(JetDatabase& db, const QString& statement, bool separate, QTextStream& out)
{
    if (!ReturnsRows(statement)) {
        db.Exec(statement);
        return false;
    }
    const JetResult result = db.Query(statement);
    // A query with no columns prints nothing, not even the separator, and does not count as
    // printed.
    if (result.columns.isEmpty())
        return false;
    if (separate)
        out << '\n';
    TCliValueFormatter::Print(result, out);
    return true;
}
