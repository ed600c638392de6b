/*
 * Extends the packet quarter with a table of every report format, keyed by its command-line name,
 * whose factories build an exporter for a quarter id. Snapshot reads all files under a folder, so
 * a test can compare the reports before and after a failed export. SetUp points the KBK template
 * lookup at the build folder, and TearDown clears that lookup before the base fixture tears down.
 */
#pragma once

#include "reports/PacketQuarter.h"
#include "reports/kbk/TKBKExcelExport.h"
#include "reports/packets/TcAviaXMLExport.h"
#include "reports/portal/TcAdicomXMLExport.h"
#include "reports/print/TcPrintExport.h"

#include <QDirIterator>
#include <QMap>

#include <functional>
#include <memory>

// The packet fixture's quarter with the КБК template found, and every report
// format by its command-line name, for tests that run all of them.
class EveryFormatQuarter : public PacketQuarter
{
protected:
    using Make = std::function<std::unique_ptr<TXMLExport>(int quarterId)>;

    struct Format
    {
        const char* format;
        Make make;
    };

    static const std::vector<Format>& Formats()
    {
        // Built once for the whole process; tdv and dir use the same exporter class and differ
        // only in the mode they pass.
        static const std::vector<Format> formats = {
            {"xml", [](int id) { return std::make_unique<TcAdicomXMLExport>(id); }},
            {"tdv", [](int id) { return std::make_unique<TcAviaXMLExport>(id, rtAviaArchive); }},
            {"dir", [](int id) { return std::make_unique<TcAviaXMLExport>(id, rtAviaDirectory); }},
            {"kbk", [](int id) { return std::make_unique<TKBKExcelExport>(id); }},
            {"print", [](int id) { return std::make_unique<TcPrintExport>(id); }},
        };
        return formats;
    }

    // Every file below the folder with its bytes, by relative path.
    static QMap<QString, QByteArray> Snapshot(const QString& folder)
    {
        QMap<QString, QByteArray> files;
        // Hidden files and subfolders are included, so any file an export leaves behind changes
        // the snapshot.
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            // An unreadable file is still recorded, with "?" as its bytes, so it stays in the
            // comparison.
            files[QDir(folder).relativeFilePath(file.fileName())] = file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                                                   : "?";
        }
        return files;
    }

    void SetUp() override
    {
        PacketQuarter::SetUp();
        TKBKExcelExport::SetTemplateFolders({QStringLiteral(TUNDRAVIS_BIN_DIR)});
    }

    void TearDown() override
    {
        // Cleared here so that tests run later do not find the KBK template through this folder.
        TKBKExcelExport::SetTemplateFolders({});
        PacketQuarter::TearDown();
    }
};
