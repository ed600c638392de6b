#include "reports/portal/TcAdicomXMLExport.h"

#include "base/TcError.h"
#include "base/TcFieldValue.h"
#include "base/TcFileStream.h"
#include "calc/recount/TcQuarterInput.h"
#include "calc/recount/TcRecount.h"
#include "model/TOrgModel.h"
#include "model/TYearModel.h"
#include "reports/portal/TcPortalDocument.h"
#include "reports/portal/TcPortalWriter.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcStorage.h"

#include <QDateTime>
#include <QDir>
#include <QStringList>

TcAdicomXMLExport::TcAdicomXMLExport(int quarterId) : TXMLExport(quarterId)
{
    FProgressStepsCount = 1;
    _targetFileName = _quarterDirectory + FileName();
}

QString TcAdicomXMLExport::FileName() const
{
    const QString suffix = _quarterInstance->IsCorrection
                               ? QStringLiteral("-1-") + QString::number(_quarterInstance->CorrectionIndex)
                               : QStringLiteral("-0");
    return QStringLiteral("РСЧ ") + _orgInstance->Inn + QLatin1Char('-') + _orgInstance->Kpp + QLatin1Char('-')
           + QString::number(_yearInstance->Year) + QLatin1Char('-')
           + TQuarterModel::QuarterText(_quarterInstance->Quarter) + suffix + QStringLiteral(".xml");
}

QString TcAdicomXMLExport::GetDirectory() const
{
    return _quarterDirectory;
}

QString TcAdicomXMLExport::Check()
{
    const std::pair<const QString*, const char*> fields[] = {
        {&_orgInstance->Oktmo, "«ОКТМО»"},
        {&_orgInstance->AddressIndex, "«Индекс»"},
        {&_orgInstance->AddressRegion, "«Район / насел. пункт»"},
        {&_orgInstance->AddressStreet, "«Улица, № дома, корп. (стр.)»"},
    };
    QStringList missing;
    for (const auto& [value, caption] : fields) {
        if (value->isEmpty())
            missing << QString::fromUtf8(caption);
    }
    if (missing.isEmpty())
        return CheckAgency();
    return QStringLiteral("Необходимо указать поля ") + missing.join(QStringLiteral(", "))
           + QStringLiteral(" на уровне «Данные по организации»");
}

// The report names the agency by its code (RPN_TO, RPN_CODE): without an
// agency chosen there is nobody to address, so the report is not written.
QString TcAdicomXMLExport::CheckAgency() const
{
    if (_orgInstance->IdAgency == kAgencyUnknown)
        return QStringLiteral("Не выбран территориальный орган Росприроднадзора. Выберите его кнопкой «Изменить "
                              "данные по организации» на уровне «Данные по организации».");
    if (TcPortalDocument::RpnName(_orgInstance->IdAgency).isEmpty())
        return QStringLiteral("Территориальный орган Росприроднадзора организации не найден в справочнике. "
                              "Выберите его заново на уровне «Данные по организации».");
    return QString();
}

// An agency the reference database has no code for is written as 0: the
// user may still need the file (and can set the code by hand), but is told.
QString TcAdicomXMLExport::Warning()
{
    if (_orgInstance->IdAgency == kAgencyUnknown || TcPortalDocument::RpnCode(_orgInstance->IdAgency) > 0
        || TcPortalDocument::RpnName(_orgInstance->IdAgency).isEmpty())
        return QString();
    return QStringLiteral("В справочнике программы нет кода территориального органа «%1» для электронного отчета: "
                          "в отчете код будет равен 0, и портал может не принять такой отчет. Обновите справочник "
                          "программы или укажите код в отчете вручную.")
        .arg(TcPortalDocument::RpnName(_orgInstance->IdAgency));
}

void TcAdicomXMLExport::Perform()
{
    RunLogged([this] {
        TcFileStream file(_targetFileName, m_writeFilter);
        // The stored section totals are a cache: bring them up to date first,
        // in the transaction the report is read in, so they match its rows.
        TcDataTransaction::Run([&] {
            TcQuarterInput::Require(_quarterInstance->Id);
            TcRecount::QuarterSections(_quarterInstance->Id);
            Build(file);
        });
        file.Commit();
    });
}

QString TcAdicomXMLExport::ExpDate(const QDateTime& local)
{
    return local.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

void TcAdicomXMLExport::Build(TcFileStream& file)
{
    // A report of a few rows is written before anyone could watch it.
    constexpr qint64 kLargeReport = 4096;
    const qint64 total = QuarterRows();
    qint64 done = 0;
    const auto rowWritten = [&] {
        if (total >= kLargeReport)
            DoStepProgress(1, ++done, total);
    };
    TcPortalWriter writer(&file.Device());
    TcPortalDocument(writer, *_quarterInstance, *_yearInstance, *_orgInstance, rowWritten)
        .Write(ExpDate(QDateTime::currentDateTime()));
    if (writer.HasError())
        throw TcIoError(QDir::toNativeSeparators(file.Path()), writer.ErrorReason());
}

// The substance rows of the quarter, which the progress counts.
qint64 TcAdicomXMLExport::QuarterRows() const
{
    qint64 rows = 0;
    for (const char* table : {"atmosphere", "transport", "water", "garbage"}) {
        rows += TcFieldValue::AsInteger(
            TcStorage::Scalar(QStringLiteral("cnt"),
                              QStringLiteral("select count(*) as cnt from [") + QLatin1String(table)
                                  + QStringLiteral("] where [id_quarter] = ") + QString::number(_quarterInstance->Id)));
    }
    return rows;
}
