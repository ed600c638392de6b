/*
 * Recounts the permit day counts stored for one site and prints its permit bindings. Run checks
 * the data file and that the id is a site node. TSertificateModel::RecountPromMappings then
 * recounts the site's bindings, and the cert_mappings rows are read back joined with their
 * certificates and handed to TCliValueFormatter. The query runs after the recount, so it shows the
 * new day counts.
 */
#include "cli/TCliMappingsCommand.h"

#include "calc/hierarchy/TcNodeLevel.h"
#include "calc/permits/TSertificateModel.h"
#include "cli/TCliArguments.h"
#include "cli/TCliDatabaseOptions.h"
#include "cli/TCliRecountCommand.h"
#include "cli/TCliValueFormatter.h"
#include "storage/TcDbHelper.h"

namespace {
const QString kSite = QStringLiteral("--site");
}

QString TCliMappingsCommand::Usage() const
{
    return QStringLiteral("  mappings [--dir DIR] --site N\n"
                          "      Recomputes the day counts of the permits bound to site N (the days of its year,\n"
                          "      of the permit's validity in its quarter and in its year) and prints the bindings,\n"
                          "      newest permit first.");
}

int TCliMappingsCommand::Run(const QStringList& args, QTextStream& out, QTextStream&)
{
    const TCliArguments parsed(args, TCliDatabaseOptions::ValueOptions() << kSite, {});
    parsed.RequireNoPositional();
    const int site = parsed.Integer(kSite);

    TCliDatabaseOptions::Apply(parsed);
    TCliDatabaseOptions::RequireData();
    // Reuses the recount command's node check at site level, so a missing site throws TcError
    // before any recount.
    TCliRecountCommand::RequireNode(site, TcNodeLevel::Site);
    TSertificateModel::RecountPromMappings(site);
    // Newest begin date first; the binding id breaks ties, so rows with equal dates print in a
    // stable order.
    const auto bindings = TcDbHelper::Query(
        QStringLiteral("select [cert_mappings].[id], [cert_mappings].[id_cert], [certificate].[number], "
                       "[certificate].[date_begin], [certificate].[date_end], [cert_mappings].[year_days], "
                       "[cert_mappings].[quarter_cross_days], [cert_mappings].[period_cross_days], "
                       "[cert_mappings].[uuid] from [cert_mappings] inner join [certificate] on [certificate].[id] = "
                       "[cert_mappings].[id_cert] where [cert_mappings].[id_prom] = ")
        + QString::number(site)
        + QStringLiteral(" order by [certificate].[date_begin] desc, [cert_mappings].[id] asc"));
    TCliValueFormatter::Print(bindings->Result(), out);
    out.flush();
    return 0;
}
