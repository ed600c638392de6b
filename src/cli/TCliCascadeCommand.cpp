/*
 * Runs the waste cascade for one site from the command line. Run parses --dir and --site, points
 * storage at the chosen folder, checks the data file and that the id names a prom row of the waste
 * type, then has TcWasteCascade initialise, calculate and hand back a result tree. Print writes
 * that tree to out; it is static and public, so any TWasteCascadeResult can be printed the same
 * way. The exit code is 0 whatever the problems flag says, and failures leave Run as exceptions.
 */
#include "cli/TCliCascadeCommand.h"

#include "base/TcError.h"
#include "calc/cascade/TcWasteCascade.h"
#include "cli/TCliArguments.h"
#include "cli/TCliDatabaseOptions.h"
#include "storage/TcDbHelper.h"
#include "storage/TcStorage.h"

namespace {
const QString kSite = QStringLiteral("--site");
// The [type_nv].[num] value that RequireWasteSite accepts as a waste site.
constexpr int kWasteKind = 4;
}

QString TCliCascadeCommand::Usage() const
{
    return QStringLiteral(
        "  cascade [--dir DIR] --site N\n"
        "      Computes columns 7 and 8 of the rows of waste site N from the earlier quarters of its\n"
        "      fixed object, checks what those quarters store and recounts the site's quarter. Prints\n"
        "      the header, each quarter's and each waste's messages and \"problems: yes\" or \"problems: no\".");
}

int TCliCascadeCommand::Run(const QStringList& args, QTextStream& out, QTextStream&)
{
    // Only --dir and --site take values and no flags are accepted; positional arguments are
    // refused on the next line.
    const TCliArguments parsed(args, TCliDatabaseOptions::ValueOptions() << kSite, {});
    parsed.RequireNoPositional();
    const int site = parsed.Integer(kSite);
    // Apply comes before the checks so that they look in the folder chosen by --dir.
    TCliDatabaseOptions::Apply(parsed);
    TCliDatabaseOptions::RequireData();
    // The quarter and organisation models read through the storage facade.
    TcStorage::Init();
    // Checked after TcStorage::Init and before the cascade, so an id that is not a waste site
    // stops with TcError before Init runs on it.
    RequireWasteSite(site);

    TcWasteCascade cascade;
    cascade.Init(site);
    cascade.Calculate();
    Print(cascade.Result(), out);
    return 0;
}

void TCliCascadeCommand::Print(const TWasteCascadeResult& result, QTextStream& out)
{
    // An error line replaces the two caption lines; the quarter tree is printed either way and may
    // be empty.
    if (!result.ErrorLine.isEmpty())
        out << result.ErrorLine << '\n';
    else
        out << result.ObjectCaption << '\n' << result.SiteCaption << '\n';
    // Quarters are the top level and waste nodes sit one level below; messages are indented two
    // spaces deeper than their node's text, so a waste message gets four spaces.
    for (const TWasteCascadeResult::TNode& quarter : result.Tree) {
        out << quarter.Text << '\n';
        for (const QString& message : quarter.Messages)
            out << "  " << message << '\n';
        for (const TWasteCascadeResult::TNode& waste : quarter.Children) {
            out << "  " << waste.Text << '\n';
            for (const QString& message : waste.Messages)
                out << "    " << message << '\n';
        }
    }
    // Qt::endl flushes out, so every line above reaches the stream before Run returns 0.
    out << "problems: " << (result.Problems ? "yes" : "no") << Qt::endl;
}

void TCliCascadeCommand::RequireWasteSite(int id)
{
    // Reads the type number of the prom row through its id_type; the id is an int formatted into
    // the SQL, so no quoting is needed.
    const int kind = TcDbHelper::ScalarInteger(
        QStringLiteral("num"), QStringLiteral("select [type_nv].[num] from [prom] inner join [type_nv] on "
                                              "[type_nv].[id_type] = [prom].[id_type] where [prom].[id] = ")
                                   + QString::number(id));
    // Any other kind, including a site of a different type, ends the command with TcError naming
    // the id.
    if (kind != kWasteKind)
        throw TcError(QStringLiteral("Объект размещения отходов с ключом %1 не найден").arg(id));
}
