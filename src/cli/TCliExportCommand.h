#pragma once

#include "cli/TCliCommand.h"

#include <functional>
#include <memory>
#include <vector>

class TXMLExport;

// export [--dir DIR] --quarter N --format F [--reports OUTDIR]: writes the
// report of quarter N in format F into the quarter folder
// "OUTDIR/Отчеты/<year>/<q> кв/" (OUTDIR defaults to the executable's folder)
// and prints the path of what it wrote. The checks are those of the export
// dialog; a check that fails prints its message and gives exit code 1, as
// does an export that stops on an error. Each format is one entry of the
// format table: a name and the exporter it makes.
class TCliExportCommand : public TCliCommand
{
public:
    using Factory = std::function<std::unique_ptr<TXMLExport>(int quarterId)>;
    struct Format
    {
        QString name;
        Factory make;
    };

    TCliExportCommand();

    QString Name() const override { return QStringLiteral("export"); }
    QString Usage() const override;
    int Run(const QStringList& args, QTextStream& out, QTextStream& err) override;

    // The formats the command knows, in the order of the usage text.
    static std::vector<Format> Formats();

private:
    const Format& FindFormat(const QString& name) const;
    static void RequireQuarter(int id);
    // Runs Perform on the export thread and waits for it.
    static void RunExport(TXMLExport& exporter);

    std::vector<Format> m_formats;
};
