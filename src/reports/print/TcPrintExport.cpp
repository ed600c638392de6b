/*
 * Makes a quarter's calculation as an xlsx workbook and puts it in place of the target file.
 * Perform creates the quarter folder, gets a temporary folder beside the target, and in one data
 * transaction checks the quarter's input, recounts the section totals and builds the workbook;
 * only then does Publish copy it over the target. WriteSheets writes the title sheet, one sheet
 * per section of the quarter and one per print kind, all sharing one page setup.
 */
#include "reports/print/TcPrintExport.h"

#include "base/TcError.h"
#include "base/TcFileStream.h"
#include "calc/recount/TcQuarterInput.h"
#include "calc/recount/TcRecount.h"
#include "model/TOrgModel.h"
#include "model/TYearModel.h"
#include "reports/TcReportTarget.h"
#include "reports/print/TcPrintKindSheet.h"
#include "reports/print/TcPrintSectionSheet.h"
#include "reports/print/TcPrintSetup.h"
#include "reports/print/TcPrintTitleSheet.h"
#include "reports/print/TcXlsxBook.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcLocalConfig.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

#include <QDir>
#include <QFile>

TcPrintExport::TcPrintExport(int quarterId) : TXMLExport(quarterId)
{
    // One step, matching the single DoProgress call in Perform.
    FProgressStepsCount = 1;
    _targetFileName = _quarterDirectory
                      + FileName(_orgInstance->Inn, _orgInstance->Kpp, _yearInstance->Year, _quarterInstance->Quarter);
}

QString TcPrintExport::FileName(const QString& inn, const QString& kpp, int year, int quarter)
{
    // The first arg fills %1 and %2 with the two strings, the next ones fill %3 and %4: "1234",
    // "5678", 2000 and 3 give "Расчет 1234-5678-2000-3 кв.xlsx".
    return QStringLiteral("Расчет %1-%2-%3-%4 кв.xlsx").arg(inn, kpp).arg(year).arg(quarter);
}

bool TcPrintExport::OkatoWanted()
{
    // Only the exact text "1" turns the OKATO columns on; any other stored value leaves them off.
    return TcLocalConfig::GetVal(QStringLiteral("enable_excel_okato")) == QStringLiteral("1");
}

void TcPrintExport::Perform()
{
    RunLogged([this] {
        if (!QDir().mkpath(_quarterDirectory))
            throw TcError(
                QStringLiteral("Не удалось создать папку %1").arg(QDir::toNativeSeparators(_quarterDirectory)));
        DoProgress(1, QString());
        TcReportTarget target(_targetFileName);
        const QString folder = target.NewFolder();
        const QString built = QDir(folder).filePath(QStringLiteral("calculation.xlsx"));
        // The stored section totals are a cache: bring them up to date in the
        // transaction the workbook is read in, so they match its rows.
        TcDataTransaction::Run([&] {
            TcQuarterInput::Require(_quarterInstance->Id);
            TcRecount::QuarterSections(_quarterInstance->Id);
            Build(built, folder);
        });
        // Runs after the transaction has returned, so an exception from the checks, the recount or
        // Build leaves the target untouched.
        Publish(built);
    });
}

// libxlsxwriter writes only to a file: the workbook is made in a temporary
// folder beside the target, with the library's own temporary files.
void TcPrintExport::Build(const QString& path, const QString& folder)
{
    TcXlsxBook book(path, folder);
    WriteSheets(book);
    // libxlsxwriter puts the package together on close, so the file is complete only after this
    // call.
    book.Close();
}

// Copied piece by piece over the target, which changes in one rename.
void TcPrintExport::Publish(const QString& built)
{
    constexpr qint64 kPiece = 1 << 20;
    QFile source(built);
    if (!source.open(QIODevice::ReadOnly))
        throw TcIoError(QDir::toNativeSeparators(built), TcFileWrite::Reason(source));
    TcFileStream target(_targetFileName, m_writeFilter);
    QByteArray piece(kPiece, '\0');
    for (;;) {
        const qint64 read = source.read(piece.data(), kPiece);
        // A read error stops before Commit, so a partial copy is never committed.
        if (read < 0)
            throw TcIoError(QDir::toNativeSeparators(built), TcFileWrite::Reason(source));
        if (read == 0)
            break;
        target.Write(piece.constData(), read);
    }
    target.Commit();
}

void TcPrintExport::WriteSheets(TcXlsxBook& book)
{
    // Read once and handed to every sheet, so all sheets agree on the OKATO columns.
    const bool okato = OkatoWanted();
    const int year = _yearInstance->Year;
    const TcPrintSetup setup(_orgInstance->Title, TcPrintTitleSheet::PeriodText(_quarterInstance->Quarter, year));
    TcPrintTitleSheet(book, okato).Write(*_quarterInstance, year, *_orgInstance, setup);
    // Ordered by id, the section sheets come out in the same order on every export.
    const std::unique_ptr<TcQuery> sections = TcStorage::Query(
        QStringLiteral("select [id_object] from [object] where [id_quarter] = %1 order by "
                       "[id_object] asc")
            .arg(_quarterInstance->Id));
    while (sections->Next())
        TcPrintSectionSheet(book, okato).Write(sections->GetInteger(QStringLiteral("id_object")), setup);
    for (const TcPrintKind& kind : TcPrintKind::All())
        TcPrintKindSheet(book, kind, okato).Write(_quarterInstance->Id, setup);
}
