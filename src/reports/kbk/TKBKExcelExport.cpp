/*
 * Builds the КБК workbook. Write loads the template found by TemplatePath, adds a two-decimal
 * number style to the styles part, and reads the quarter's sections into rows inside one data
 * transaction. It then fills the last sheet from row 6 through TcSheetFiller, saves through
 * TcFileWrite with the write filter, and finally hands the path to the opener. Perform only wraps
 * Write in RunLogged.
 */
#include "reports/kbk/TKBKExcelExport.h"

#include "base/TcError.h"
#include "calc/recount/TcQuarterInput.h"
#include "model/TOrgModel.h"
#include "reports/TcReportFormat.h"
#include "reports/kbk/TcXlsxStyles.h"
#include "reports/kbk/TcXlsxWorkbook.h"
#include "storage/TcDataLocation.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {
const QString kTemplate = QStringLiteral("templates/КБК");
// Template rows above row 6 are copied unchanged. A template row at 6 or below has its first six
// cells replaced and keeps its cells from column G on.
constexpr int kFirstRow = 6;

// Empty until SetTemplateFolders is given a list. Setting an empty list brings back the default
// search.
QStringList& FolderOverride()
{
    static QStringList folders;
    return folders;
}
}

TKBKExcelExport::TKBKExcelExport(int quarterId, Opener opener) : TXMLExport(quarterId), _opener(std::move(opener))
{
    FProgressStepsCount = 1;
    _targetFileName = _quarterDirectory + QStringLiteral("КБК ") + _orgInstance->Inn + QLatin1Char('-')
                      + _orgInstance->Kpp + QStringLiteral(".xlsx");
}

QStringList TKBKExcelExport::TemplateFolders()
{
    if (!FolderOverride().isEmpty())
        return FolderOverride();
    // The working directory comes before the executable's folder, so a template there wins. The
    // shared folder is appended last, and only when it is neither of the two.
    QStringList folders{QDir::currentPath(), QCoreApplication::applicationDirPath()};
    // An installed program keeps its templates in the installation.
    const QString shared = TcDataLocation::Current().shared;
    if (!folders.contains(shared))
        folders << shared;
    return folders;
}

void TKBKExcelExport::SetTemplateFolders(const QStringList& folders)
{
    FolderOverride() = folders;
}

QString TKBKExcelExport::TemplatePath()
{
    QStringList tried;
    for (const QString& folder : TemplateFolders()) {
        const QString path = QDir(folder).filePath(kTemplate);
        if (QFile::exists(path))
            return path;
        // Each path that was missing is collected, so the error names every place that was looked
        // at.
        tried << QDir::toNativeSeparators(path);
    }
    throw TcError(QStringLiteral("Не найден шаблон отчета «%1». Файл отсутствует: %2")
                      .arg(QDir::toNativeSeparators(kTemplate), tried.join(QStringLiteral(", "))));
}

QString TKBKExcelExport::Amount(double value)
{
    return TcReportFormat::Fixed(value, 2);
}

void TKBKExcelExport::Perform()
{
    RunLogged([this] { Write(); });
}

void TKBKExcelExport::Write()
{
    TcXlsxWorkbook workbook = TcXlsxWorkbook::FromFile(TemplatePath());
    // mkpath succeeds when the folder already exists. It fails only when the folder, made by the
    // constructor, has to be made again and cannot be.
    if (!QDir().mkpath(_quarterDirectory))
        throw TcError(QStringLiteral("Не удалось создать папку %1").arg(QDir::toNativeSeparators(_quarterDirectory)));
    DoProgress(1, QString());
    const QString sheet = workbook.LastSheet();
    // Amounts are numbers shown as "0.00": the readers sum them.
    const QString stylesPart = workbook.StylesPart();
    QByteArray styles = workbook.Read(stylesPart);
    // The returned style index is what the amount cells reference with s=. The changed styles part
    // must replace the old one before Save, or the cells would point at a style the workbook
    // lacks.
    const int amountStyle = TcXlsxStyles::AddNumberFormat(styles, TcXlsxStyles::kTwoDecimals);
    workbook.Replace(stylesPart, styles);
    QList<TcSheetFiller::Row> rows;
    TcDataTransaction::Run([&] {
        // The check runs inside the same transaction as SectionRows, so the check and the row
        // reading see the same database state.
        TcQuarterInput::Require(_quarterInstance->Id);
        rows = SectionRows(amountStyle);
    });
    workbook.Replace(sheet, TcSheetFiller::Fill(workbook.Read(sheet), kFirstRow, rows));
    // Written beside the workbook and moved over it whole: a failed export
    // leaves the previous workbook.
    TcFileWrite::Save(_targetFileName, workbook.Save(), m_writeFilter);
    if (_opener)
        _opener(_targetFileName);
}

QList<TcSheetFiller::Row> TKBKExcelExport::SectionRows(int amountStyle) const
{
    const std::unique_ptr<TcQuery> query = TcStorage::Query(
        QStringLiteral("SELECT * FROM [object] WHERE [id_quarter] = ") + QString::number(_quarterInstance->Id));
    QList<TcSheetFiller::Row> rows;
    while (query->Next()) {
        // The first cell is the running number (1 for the first section), written as a number cell
        // without the amount style. The second cell is the OKTMO text, written as an inline
        // string.
        TcSheetFiller::Row row{{QString::number(rows.size() + 1), true}, {query->GetString(QStringLiteral("oktmo"))}};
        // The four kbk columns become cells 3 to 6, each rounded to kopecks by Amount. For
        // example, 1234.567 becomes "1234.57".
        for (const char* kbk : {"kbk1", "kbk2", "kbk3", "kbk4"})
            row << TcSheetFiller::Cell{Amount(query->GetDouble(QLatin1String(kbk))), true, amountStyle};
        rows << row;
    }
    return rows;
}
