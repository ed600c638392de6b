#include "reports/packets/TcAviaXMLExport.h"

#include "archive/TZLBArchive.h"
#include "base/TcAnsiCodePage.h"
#include "base/TcError.h"
#include "base/TcFileReplace.h"
#include "calc/recount/TcRecount.h"
#include "model/TOrgModel.h"
#include "model/TYearModel.h"
#include "reports/packets/TcPacketCatalog.h"
#include "reports/packets/TcPacketRows.h"
#include "reports/packets/TcPacketTableList.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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
                          + QString::number(_yearInstance->Year) + QLatin1Char('-')
                          + QString::number(_quarterInstance->Quarter) + QStringLiteral(" кв") + Suffix()
                          + QStringLiteral(".tdv");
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

// The set is made complete under a name of its own beside the target, then
// takes the target's place, so a failed export leaves the previous report.
void TcAviaXMLExport::Perform()
{
    // The recount of the section totals shares the transaction the packets
    // are read in, so the totals match the rows the packets show.
    RunSnapshot([this] {
        TcRecount::QuarterSections(_quarterInstance->Id);
        if (_toArchive)
            PerformArchive();
        else
            PerformDirectory();
    });
}

void TcAviaXMLExport::PerformArchive()
{
    const QString building = _targetFileName + QStringLiteral(".part");
    QFile::remove(building);
    try {
        archive = std::make_unique<TZLBArchive>();
        archive->fWriteFilter = m_writeFilter;
        archive->CreateArchive(building);
        WriteAll();
        archive.reset();
        TcFileWrite::Replace(building, _targetFileName);
    } catch (...) {
        archive.reset();
        QFile::remove(building);
        throw;
    }
}

void TcAviaXMLExport::PerformDirectory()
{
    const QString target = QDir::cleanPath(_targetDirectory);
    _buildingDirectory = target + QStringLiteral(".new/");
    QDir(_buildingDirectory).removeRecursively();
    try {
        if (!QDir().mkpath(_buildingDirectory))
            throw TcError(
                QStringLiteral("Не удалось создать папку %1").arg(QDir::toNativeSeparators(_buildingDirectory)));
        WriteAll();
        SwapDirectory(QDir::cleanPath(_buildingDirectory), target);
    } catch (...) {
        QDir(_buildingDirectory).removeRecursively();
        throw;
    }
}

// The two folders change places in one step where the system can do that,
// so the target is always one whole report; the old one is then removed.
// Elsewhere the old folder is moved aside, the new one in, and the old one
// removed; when the new one cannot be moved in, the old one goes back.
void TcAviaXMLExport::SwapDirectory(const QString& built, const QString& target)
{
    const bool hadOld = QFileInfo::exists(target);
    if (hadOld && TcFileReplace::Exchange(built, target)) {
        QDir(built).removeRecursively();
        return;
    }
    const QString old = target + QStringLiteral(".old");
    QDir(old).removeRecursively();
    if (hadOld)
        TcFileWrite::Replace(target, old);
    try {
        TcFileWrite::Replace(built, target);
    } catch (...) {
        if (hadOld)
            TcFileWrite::Replace(old, target);
        throw;
    }
    if (hadOld)
        QDir(old).removeRecursively();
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
        TcFileWrite::Save(_buildingDirectory + name, bytes, m_writeFilter);
        return;
    }
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    archive->AddStream(name, stream);
}
