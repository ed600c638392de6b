#include "reports/kbk/TKBKExcelExport.h"

#include "model/TOrgModel.h"
#include "reports/TcReportFormat.h"
#include "reports/kbk/TcXlsxWorkbook.h"
#include "base/TcError.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>

namespace {
const QString kTemplate = QStringLiteral("templates/КБК");
constexpr int kFirstRow = 6;

QStringList& FolderOverride()
{
    static QStringList folders;
    return folders;
}

void Remove(const QString& path)
{
    if (QFile::exists(path) && !QFile::remove(path))
        throw TcError(QStringLiteral("Не удалось удалить файл %1").arg(QDir::toNativeSeparators(path)));
}

void WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw TcIoError(QDir::toNativeSeparators(path), file.errorString());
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
    return {QDir::currentPath(), QCoreApplication::applicationDirPath()};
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
        tried << QDir::toNativeSeparators(path);
    }
    throw TcError(QStringLiteral("Не найден шаблон отчета «%1». Файл отсутствует: %2")
                      .arg(QDir::toNativeSeparators(kTemplate), tried.join(QStringLiteral(", "))));
}

QString TKBKExcelExport::Amount(double value)
{
    QString text = TcReportFormat::Fixed(value, 2);
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

void TKBKExcelExport::Perform()
{
    RunLogged([this] { Write(); });
}

void TKBKExcelExport::Write()
{
    const QString source = TemplatePath();
    const QString workingCopy = _targetFileName + QStringLiteral(".tmp");
    if (!QDir().mkpath(_quarterDirectory))
        throw TcError(QStringLiteral("Не удалось создать папку %1").arg(QDir::toNativeSeparators(_quarterDirectory)));
    Remove(_targetFileName);
    Remove(workingCopy);
    if (!QFile::copy(source, workingCopy))
        throw TcError(QStringLiteral("Не удалось скопировать шаблон %1 в %2")
                          .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(workingCopy)));
    DoProgress(1, QString());
    try {
        Fill(workingCopy);
    } catch (...) {
        QFile::remove(workingCopy);
        throw;
    }
    if (!QFile::rename(workingCopy, _targetFileName))
        throw TcError(QStringLiteral("Не удалось сохранить файл %1").arg(QDir::toNativeSeparators(_targetFileName)));
    if (_opener)
        _opener(_targetFileName);
}

void TKBKExcelExport::Fill(const QString& workingCopy) const
{
    TcXlsxWorkbook workbook = TcXlsxWorkbook::FromFile(workingCopy);
    const QString sheet = workbook.LastSheet();
    workbook.Replace(sheet, TcSheetFiller::Fill(workbook.Read(sheet), kFirstRow, SectionRows()));
    WriteFile(workingCopy, workbook.Save());
}

QList<TcSheetFiller::Row> TKBKExcelExport::SectionRows() const
{
    const std::unique_ptr<TcQuery> query = TcStorage::Query(QStringLiteral("SELECT * FROM [object] WHERE [id_quarter] = ")
                                                            + QString::number(_quarterInstance->Id));
    QList<TcSheetFiller::Row> rows;
    while (query->Next()) {
        TcSheetFiller::Row row{{QString::number(rows.size() + 1), true}, {query->GetString(QStringLiteral("oktmo"))}};
        for (const char* kbk : {"kbk1", "kbk2", "kbk3", "kbk4"})
            row << TcSheetFiller::Cell{Amount(query->GetDouble(QLatin1String(kbk)))};
        rows << row;
    }
    return rows;
}
