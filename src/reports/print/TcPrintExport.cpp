#include "reports/print/TcPrintExport.h"

#include "base/TcError.h"
#include "calc/recount/TcRecount.h"
#include "model/TOrgModel.h"
#include "model/TYearModel.h"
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
#include <QTemporaryDir>

TcPrintExport::TcPrintExport(int quarterId) : TXMLExport(quarterId)
{
    FProgressStepsCount = 1;
    _targetFileName = _quarterDirectory
                      + FileName(_orgInstance->Inn, _orgInstance->Kpp, _yearInstance->Year, _quarterInstance->Quarter);
}

QString TcPrintExport::FileName(const QString& inn, const QString& kpp, int year, int quarter)
{
    return QStringLiteral("Расчет %1-%2-%3-%4 кв.xlsx").arg(inn, kpp).arg(year).arg(quarter);
}

bool TcPrintExport::OkatoWanted()
{
    return TcLocalConfig::GetVal(QStringLiteral("enable_excel_okato")) == QStringLiteral("1");
}

void TcPrintExport::Perform()
{
    RunLogged([this] {
        if (!QDir().mkpath(_quarterDirectory))
            throw TcError(
                QStringLiteral("Не удалось создать папку %1").arg(QDir::toNativeSeparators(_quarterDirectory)));
        DoProgress(1, QString());
        QByteArray bytes;
        // The stored section totals are a cache: bring them up to date in the
        // transaction the workbook is read in, so they match its rows.
        TcDataTransaction::Run([&] {
            TcRecount::QuarterSections(_quarterInstance->Id);
            bytes = Build();
        });
        TcFileWrite::Save(_targetFileName, bytes, m_writeFilter);
    });
}

// libxlsxwriter writes only to a file: the workbook is made in a folder of
// its own and read back, so the quarter folder never sees a partial one.
QByteArray TcPrintExport::Build()
{
    QTemporaryDir folder;
    if (!folder.isValid())
        throw TcError(QStringLiteral("Не удалось создать временную папку: %1").arg(folder.errorString()));
    const QString path = folder.filePath(QStringLiteral("calculation.xlsx"));
    {
        TcXlsxBook book(path, folder.path());
        WriteSheets(book);
        book.Close();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TcError(QStringLiteral("Не удалось прочитать файл %1").arg(QDir::toNativeSeparators(path)));
    return file.readAll();
}

void TcPrintExport::WriteSheets(TcXlsxBook& book)
{
    const bool okato = OkatoWanted();
    const int year = _yearInstance->Year;
    const TcPrintSetup setup(_orgInstance->Title, TcPrintTitleSheet::PeriodText(_quarterInstance->Quarter, year));
    TcPrintTitleSheet(book, okato).Write(*_quarterInstance, year, *_orgInstance, setup);
    const std::unique_ptr<TcQuery> sections = TcStorage::Query(
        QStringLiteral("select [id_object] from [object] where [id_quarter] = %1 order by "
                       "[id_object] asc")
            .arg(_quarterInstance->Id));
    while (sections->Next())
        TcPrintSectionSheet(book, okato).Write(sections->GetInteger(QStringLiteral("id_object")), setup);
    for (const TcPrintKind& kind : TcPrintKind::All())
        TcPrintKindSheet(book, kind, okato).Write(_quarterInstance->Id, setup);
}
