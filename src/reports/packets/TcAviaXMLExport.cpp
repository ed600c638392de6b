#include "reports/packets/TcAviaXMLExport.h"

#include "archive/TZLBStreamWriter.h"
#include "base/TcError.h"
#include "base/TcFileReplace.h"
#include "base/TcFileStream.h"
#include "calc/recount/TcQuarterInput.h"
#include "calc/recount/TcRecount.h"
#include "model/TOrgModel.h"
#include "model/TYearModel.h"
#include "reports/TcReportTarget.h"
#include "reports/packets/TcPacketCatalog.h"
#include "reports/packets/TcPacketRows.h"
#include "reports/packets/TcPacketStream.h"
#include "reports/packets/TcPacketTableList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kTableList = QStringLiteral("TableList.inf");
// A packet of at least this many rows reports progress within its step,
// every kProgressRows rows.
constexpr qint64 kLargePacket = 4096;
constexpr qint64 kProgressRows = 256;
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
    return TcPacketStream::Encode(lines);
}

// The set is made complete under a name of its own beside the target, then
// takes the target's place, so a failed export leaves the previous report.
void TcAviaXMLExport::Perform()
{
    // The recount of the section totals shares the transaction the packets
    // are read in, so the totals match the rows the packets show.
    RunSnapshot([this] {
        TcQuarterInput::Require(_quarterInstance->Id);
        TcRecount::QuarterSections(_quarterInstance->Id);
        if (_toArchive)
            PerformArchive();
        else
            PerformDirectory();
    });
}

// The archive is written beside its name and takes its place on Commit.
void TcAviaXMLExport::PerformArchive()
{
    try {
        archive = std::make_unique<TZLBStreamWriter>(_targetFileName, fcDefault, m_writeFilter);
        WriteAll();
        archive->Commit();
        archive.reset();
    } catch (...) {
        archive.reset();
        throw;
    }
}

// Exports of the same folder take turns, and each builds its set in a
// folder of its own, so two runs never mix their files.
void TcAviaXMLExport::PerformDirectory()
{
    TcReportTarget target(_targetDirectory);
    _buildingDirectory = target.NewFolder() + QLatin1Char('/');
    WriteAll();
    SwapDirectory(target, QDir::cleanPath(_buildingDirectory), QDir::cleanPath(_targetDirectory));
}

// The two folders change places in one step where the system can do that,
// so the target is always one whole report; the old one is then removed
// with the temporary folder it now stands in. Elsewhere the old folder is
// moved aside, the new one in, and the old one removed; when the new one
// cannot be moved in, the old one goes back.
void TcAviaXMLExport::SwapDirectory(TcReportTarget& place, const QString& built, const QString& target)
{
    const bool hadOld = QFileInfo::exists(target);
    if (hadOld && TcFileReplace::Exchange(built, target))
        return;
    const QString old = QDir(place.NewFolder()).filePath(QStringLiteral("old"));
    if (hadOld)
        TcFileWrite::Replace(target, old);
    try {
        TcFileWrite::Replace(built, target);
    } catch (...) {
        if (hadOld)
            TcFileWrite::Replace(old, target);
        throw;
    }
}

void TcAviaXMLExport::WriteAll()
{
    WriteFile(kTableList, [this](TcPacketStream& text) {
        text.Lines(TcPacketTableList::Lines(_orgInstance->Inn, _orgInstance->Title, _yearInstance->Year));
    });
    DoProgress(1, QStringLiteral("Идет формирование отчета. Пожалуйста, подождите."));
    // One row source for the whole set: what it looks up is asked once.
    const TcPacketRows rows(*_quarterInstance, *_yearInstance, *_orgInstance);
    int step = 1;
    for (const TcPacketDef& packet : TcPacketCatalog::All()) {
        WritePacket(packet, rows, step + 1);
        DoProgress(++step, QString());
    }
}

void TcAviaXMLExport::WritePacket(const TcPacketDef& packet, const TcPacketRows& rows, int step)
{
    const QString name = QLatin1String(packet.fileName);
    const qint64 expected = rows.ExpectedRows(name);
    WriteFile(name, [&](TcPacketStream& text) {
        text.Lines(packet.MetadataLines());
        text.Line(QStringLiteral("<ROWDATA>"));
        qint64 done = 0;
        rows.Write(name, [&](const QString& row) {
            text.Line(row);
            if (expected >= kLargePacket && ++done % kProgressRows == 0)
                DoStepProgress(step, done, expected);
        });
        text.Line(QStringLiteral("</ROWDATA>"));
        text.Line(QStringLiteral("</DATAPACKET>"));
    });
}

void TcAviaXMLExport::WriteFile(const QString& name, const std::function<void(TcPacketStream& text)>& body)
{
    if (_toArchive) {
        archive->BeginEntry(name);
        TcPacketStream text([this](const QByteArray& bytes) { archive->Write(bytes); });
        body(text);
        text.Flush();
        archive->EndEntry();
        return;
    }
    TcFileStream file(_buildingDirectory + name, m_writeFilter);
    TcPacketStream text([&file](const QByteArray& bytes) { file.Write(bytes); });
    body(text);
    text.Flush();
    file.Commit();
}
