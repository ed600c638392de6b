#include "reports/portal/TcAdicomXMLExport.h"

#include "base/TcError.h"
#include "calc/recount/TcRecount.h"
#include "model/TOrgModel.h"
#include "model/TYearModel.h"
#include "reports/portal/TcPortalDocument.h"
#include "reports/portal/TcPortalWriter.h"
#include "storage/TcDataTransaction.h"

#include <QBuffer>
#include <QDateTime>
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
        return QString();
    return QStringLiteral("Необходимо указать поля ") + missing.join(QStringLiteral(", "))
           + QStringLiteral(" на уровне «Данные по организации»");
}

void TcAdicomXMLExport::Perform()
{
    RunLogged([this] {
        QByteArray xml;
        // The stored section totals are a cache: bring them up to date first,
        // in the transaction the report is read in, so they match its rows.
        TcDataTransaction::Run([&] {
            TcRecount::QuarterSections(_quarterInstance->Id);
            xml = Build();
        });
        Save(xml);
    });
}

QString TcAdicomXMLExport::ExpDate(const QDateTime& local)
{
    return local.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

QByteArray TcAdicomXMLExport::Build()
{
    QByteArray xml;
    QBuffer buffer(&xml);
    buffer.open(QIODevice::WriteOnly);
    TcPortalWriter writer(&buffer);
    TcPortalDocument(writer, *_quarterInstance, *_yearInstance, *_orgInstance)
        .Write(ExpDate(QDateTime::currentDateTime()));
    return xml;
}

// Through a temporary file, so the report appears whole or not at all.
void TcAdicomXMLExport::Save(const QByteArray& xml)
{
    TcFileWrite::Save(_targetFileName, xml, m_writeFilter);
}
