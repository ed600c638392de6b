/*
 * Writes one quarter's report in a chosen format from the command line. Formats builds the table
 * that maps each name to a factory making a TXMLExport for a quarter id; FindFormat looks names up
 * in it, and Usage lists them. Run validates its arguments before it touches any data. It then
 * checks the folders, the quarter, the codes, the calculation and the exporter's own Check in
 * turn, stopping at the first non-empty message. Only when all of them are empty does it run the
 * export on a TExportThread and print the target path.
 */
#include "cli/TCliExportCommand.h"

#include "base/TcError.h"
#include "cli/TCliArguments.h"
#include "cli/TCliDatabaseOptions.h"
#include "cli/TCliUsageError.h"
#include "model/TQuarterModel.h"
#include "reports/TExportThread.h"
#include "reports/TcExportCheck.h"
#include "reports/kbk/TKBKExcelExport.h"
#include "reports/packets/TcAviaXMLExport.h"
#include "reports/portal/TcAdicomXMLExport.h"
#include "reports/print/TcPrintExport.h"
#include "storage/TcStorage.h"

#include <QDir>
#include <QStringList>

namespace {
const QString kQuarter = QStringLiteral("--quarter");
const QString kFormat = QStringLiteral("--format");
const QString kReports = QStringLiteral("--reports");

// Joins the names in table order, giving "xml, tdv, dir, kbk, print".
QString FormatNames(const std::vector<TCliExportCommand::Format>& formats)
{
    QStringList names;
    for (const auto& format : formats)
        names << format.name;
    return names.join(QStringLiteral(", "));
}
}

// The table is built once per command object, so Usage and FindFormat see the same list.
TCliExportCommand::TCliExportCommand() : m_formats(Formats())
{
}

std::vector<TCliExportCommand::Format> TCliExportCommand::Formats()
{
    // tdv and dir both make a TcAviaXMLExport and differ only in the second constructor argument.
    return {
        {QStringLiteral("xml"), [](int quarterId) { return std::make_unique<TcAdicomXMLExport>(quarterId); }},
        {QStringLiteral("tdv"),
         [](int quarterId) { return std::make_unique<TcAviaXMLExport>(quarterId, rtAviaArchive); }},
        {QStringLiteral("dir"),
         [](int quarterId) { return std::make_unique<TcAviaXMLExport>(quarterId, rtAviaDirectory); }},
        {QStringLiteral("kbk"), [](int quarterId) { return std::make_unique<TKBKExcelExport>(quarterId); }},
        {QStringLiteral("print"), [](int quarterId) { return std::make_unique<TcPrintExport>(quarterId); }},
    };
}

QString TCliExportCommand::Usage() const
{
    return QStringLiteral(
               "  export [--dir DIR] --quarter N --format F [--reports OUTDIR]\n"
               "      Writes the report of quarter N in format F (%1) into the folder\n"
               "      OUTDIR/Отчеты/<year>/<q> кв/ (OUTDIR: beside the executable unless given) and prints the\n"
               "      path of the written file. A report that cannot be written gives its message and exit code 1.")
        .arg(FormatNames(m_formats));
}

int TCliExportCommand::Run(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const TCliArguments parsed(args, TCliDatabaseOptions::ValueOptions() << kQuarter << kFormat << kReports, {});
    parsed.RequireNoPositional();
    const int quarterId = parsed.Integer(kQuarter);
    // A missing --format is a usage error (exit 2), raised before any database work.
    if (!parsed.Has(kFormat))
        throw TCliUsageError(QStringLiteral("Не указан параметр %1").arg(kFormat));
    // An unknown name throws from FindFormat; the reference points into m_formats, which outlives
    // Run.
    const Format& format = FindFormat(parsed.Value(kFormat));

    TCliDatabaseOptions::Apply(parsed);
    TCliDatabaseOptions::RequireData();
    TCliDatabaseOptions::RequireReference();
    TcStorage::Init();
    // Checked before TQuarterModel::Get, so a wrong id gives a plain message.
    RequireQuarter(quarterId);
    // Without --reports, SetBaseFolder is not called and the exporter's base folder stays as it
    // was.
    if (parsed.Has(kReports))
        TXMLExport::SetBaseFolder(QDir(parsed.Value(kReports)).absolutePath());

    const std::unique_ptr<TQuarterModel> quarter = TQuarterModel::Get(quarterId);
    // Each later step runs only while message is still empty, so the first failing check's text is
    // the one reported.
    QString message = TcExportCheck::CheckCodes(*quarter);
    if (message.isEmpty())
        message = TcExportCheck::CheckCalculation(*quarter);
    // exporter is made only once both checks have passed, and it is used only under the same
    // empty-message condition.
    std::unique_ptr<TXMLExport> exporter;
    if (message.isEmpty()) {
        exporter = format.make(quarterId);
        message = exporter->Check();
        // A script cannot answer: the warning goes to stderr, the report is written.
        if (message.isEmpty() && !exporter->Warning().isEmpty())
            err << exporter->Warning() << Qt::endl;
    }
    if (message.isEmpty()) {
        RunExport(*exporter);
        // After the thread finishes, an error from inside the export is read back through
        // LastError.
        message = exporter->LastError();
    }
    if (!message.isEmpty()) {
        err << message << Qt::endl;
        // A failed check or export gives exit code 1, not the usage code 2.
        return 1;
    }
    out << QDir::toNativeSeparators(exporter->GetTargetPath()) << Qt::endl;
    return 0;
}

const TCliExportCommand::Format& TCliExportCommand::FindFormat(const QString& name) const
{
    for (const Format& format : m_formats) {
        if (format.name == name)
            return format;
    }
    throw TCliUsageError(QStringLiteral("Неизвестный формат %1 (известны: %2)").arg(name, FormatNames(m_formats)));
}

void TCliExportCommand::RequireQuarter(int id)
{
    // count(*) always yields one row, so a missing quarter reads as 0 rather than as no value.
    const QVariant count = TcStorage::Scalar(
        QStringLiteral("cnt"),
        QStringLiteral("select count(*) as cnt from [quarter] where [id_quarter] = ") + QString::number(id));
    if (count.toInt() == 0)
        throw TcError(QStringLiteral("Квартал с ключом %1 не найден").arg(id));
}

void TCliExportCommand::RunExport(TXMLExport& exporter)
{
    // start followed by wait makes the export synchronous; exporter stays alive past the wait.
    TExportThread thread(&exporter);
    thread.start();
    thread.wait();
}
