#pragma once

#include "reports/TReportType.h"
#include "reports/TXMLExport.h"

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>

class TcPacketRows;
class TcPacketStream;
class TcReportTarget;
class TZLBStreamWriter;
struct TcPacketDef;

enum TcAviaXMLExportOutputMode { omFile, omDirectory };

// The DATAPACKET report set of one quarter: the descriptor TableList.inf
// and 22 packets, as Windows-1251 texts with CR LF line ends. Archive mode
// writes them as entries of one file
// "НВОС <INN>-<KPP>-<year>-<q> кв<suffix>.tdv" in the quarter folder; folder
// mode writes them as files into "XML <INN>-<KPP><suffix>" in the quarter
// folder. The suffix is "-0" for a primary report and "-1-<n>" for
// correction n. The new set is built beside the old one (a temporary file
// beside the archive, a temporary folder beside the folder, TcReportTarget)
// and replaces it only when complete: an error stops the export and leaves
// the previous report as it was; exports of one folder take turns. Rows go to the files or the archive as they are made, so the memory
// an export takes does not grow with the quarter; a large packet reports
// its progress within its step (OnStepProgress).
class TcAviaXMLExport : public TXMLExport
{
    Q_OBJECT

public:
    TcAviaXMLExport(int quarterId, TReportType reportType);
    ~TcAviaXMLExport() override;

    void Perform() override;
    QString GetDirectory() const override;
    QString Check() override { return QString(); }
    // The archive file, or the target folder.
    QString GetTargetPath() const override;

    TcAviaXMLExportOutputMode OutputMode() const { return _toArchive ? omFile : omDirectory; }

    // The 22 packet names in the order they are written.
    static QStringList PacketNames();
    // The lines as Windows-1251 text, each ended by CR LF.
    static QByteArray Encode(const QStringList& lines);

private:
    QString Suffix() const;
    void PerformArchive();
    void PerformDirectory();
    static void SwapDirectory(TcReportTarget& place, const QString& built, const QString& target);
    void WriteAll();
    void WritePacket(const TcPacketDef& packet, const TcPacketRows& rows, int step);
    // Writes one file of the set (an archive entry or a file of the folder)
    // with the text the body puts into the stream.
    void WriteFile(const QString& name, const std::function<void(TcPacketStream& text)>& body);

    bool _toArchive = false;
    std::unique_ptr<TZLBStreamWriter> archive;
    QString _targetDirectory;
    QString _buildingDirectory;
    QString _targetFileName;
};
