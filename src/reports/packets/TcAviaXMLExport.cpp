#include "reports/packets/TcAviaXMLExport.h"

#include "calc/recount/TcRecount.h"
#include "model/TOrgModel.h"
#include "model/TYearModel.h"
#include "reports/packets/TcPacketCatalog.h"
#include "reports/packets/TcPacketRows.h"
#include "reports/packets/TcPacketTableList.h"
#include "base/TcError.h"
#include "base/log/TcLogger.h"
#include "archive/TZLBArchive.h"
#include "base/TcAnsiCodePage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

namespace {
const QString kTableList = QStringLiteral("TableList.inf");
}

TcAviaXMLExport::TcAviaXMLExport(int quarterId, TReportType reportType)
    : TXMLExport(quarterId), _toArchive(reportType == rtAviaArchive)
{
    FProgressStepsCount = 23;
    const QString owner = _orgInstance->Inn + QLatin1Char('-') + _orgInstance->Kpp;
    if (_toArchive) {
        _targetFileName = _quarterDirectory + QStringLiteral("НВОС ") + owner + QLatin1Char('-')
            + QString::number(_yearInstance->Year) + QLatin1Char('-') + QString::number(_quarterInstance->Quarter)
            + QStringLiteral(" кв") + Suffix() + QStringLiteral(".tdv");
        QFile::remove(_targetFileName);
    } else {
        _targetDirectory = _quarterDirectory + QStringLiteral("XML ") + owner + Suffix() + QLatin1Char('/');
        QDir().mkpath(_targetDirectory);
    }
}

TcAviaXMLExport::~TcAviaXMLExport() = default;

QString TcAviaXMLExport::Suffix() const
{
    return _quarterInstance->IsCorrection ? QStringLiteral("-1-") + QString::number(_quarterInstance->CorrectionIndex)
                                          : QStringLiteral("-0");
}

QString TcAviaXMLExport::GetDirectory() const
{
    return _toArchive ? _quarterDirectory : _targetDirectory;
}

QString TcAviaXMLExport::GetTargetPath() const
{
    return _toArchive ? _targetFileName : _targetDirectory;
}

QStringList TcAviaXMLExport::PacketNames()
{
    QStringList names;
    for (const TcPacketDef& packet : TcPacketCatalog::All())
        names << QLatin1String(packet.fileName);
    return names;
}

QByteArray TcAviaXMLExport::Encode(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return TcAnsiCodePage::Encode(text);
}

void TcAviaXMLExport::Perform()
{
    RunLogged([this] {
        if (_toArchive) {
            archive = std::make_unique<TZLBArchive>();
            archive->fOnErrorLog = [](const QString& message) { TcLogger::Error(message); };
            archive->CreateArchive(_targetFileName);
        }
        TcRecount::QuarterSections(_quarterInstance->Id);
        WriteAll();
    });
}

void TcAviaXMLExport::WriteAll()
{
    Write(kTableList, TcPacketTableList::Lines(_orgInstance->Inn, _orgInstance->Title, _yearInstance->Year));
    DoProgress(1, QStringLiteral("Идет формирование отчета. Пожалуйста, подождите."));
    int step = 1;
    for (const TcPacketDef& packet : TcPacketCatalog::All()) {
        Write(QLatin1String(packet.fileName), PacketLines(packet));
        DoProgress(++step, QString());
    }
}

QStringList TcAviaXMLExport::PacketLines(const TcPacketDef& packet) const
{
    QStringList lines = packet.MetadataLines();
    lines << QStringLiteral("<ROWDATA>");
    lines << TcPacketRows(*_quarterInstance, *_yearInstance, *_orgInstance).Rows(QLatin1String(packet.fileName));
    lines << QStringLiteral("</ROWDATA>") << QStringLiteral("</DATAPACKET>");
    return lines;
}

void TcAviaXMLExport::Write(const QString& name, const QStringList& lines)
{
    QByteArray bytes = Encode(lines);
    if (!_toArchive) {
        WriteFile(_targetDirectory + name, bytes);
        return;
    }
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    archive->AddStream(name, stream);
}

void TcAviaXMLExport::WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw TcIoError(path, file.errorString());
}
