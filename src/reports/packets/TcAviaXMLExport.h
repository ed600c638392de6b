#pragma once

#include "reports/TReportType.h"
#include "reports/TXMLExport.h"

#include <QByteArray>
#include <QStringList>
#include <memory>

class TZLBArchive;
struct TcPacketDef;

enum TcAviaXMLExportOutputMode { omFile, omDirectory };

// The DATAPACKET report set of one quarter: the descriptor TableList.inf
// and 22 packets, as Windows-1251 texts with CR LF line ends. Archive mode
// writes them as entries of one file
// "НВОС <INN>-<KPP>-<year>-<q> кв<suffix>.tdv" in the quarter folder (an
// older file of that name is deleted when the exporter is made); folder mode
// writes them as files into "XML <INN>-<KPP><suffix>" in the quarter folder.
// The suffix is "-0" for a primary report and "-1-<n>" for correction n.
// An error stops the export; what was written before it stays.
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
    void WriteAll();
    QStringList PacketLines(const TcPacketDef& packet) const;
    void Write(const QString& name, const QStringList& lines);
    void WriteFile(const QString& name, const QByteArray& bytes);

    bool _toArchive = false;
    std::unique_ptr<TZLBArchive> archive;
    QString _targetDirectory;
    QString _targetFileName;
};
