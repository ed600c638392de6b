// Writes the folder a plain static web server serves as the update server:
// "updates.ini" with the version, address and SHA-256 of each component, and
// the archives "tundravis.zip" (the program and its companion updater),
// "dictionary.zip" (objects.dll) and "help.zip" (help.pdf), protected by the
// update password the build was configured with. Only the components given
// are written.
//
// Usage: tundravis-updpack --out DIR --url BASE [--program FILE [--updater FILE]
//        [--program-version V]] [--reference FILE [--reference-version V]]
//        [--manual FILE --manual-version V]
#include "base/TcError.h"
#include "base/TcVersion.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetError.h"
#include "storage/TcDbHelper.h"
#include "update/TcUpdateArchive.h"
#include "update/TcUpdateManager.h"
#include "update/TcUpdatePassword.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

namespace {

// One section of updates.ini: its name, its version and the archive's file name relative to the
// output folder.
struct Section
{
    QString name;
    QString version;
    QString archive;
};

// Returns the path unchanged, so it can be used inside initializers. It throws for a missing path
// and for a folder.
QString RequireFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw TcError(QStringLiteral("No such file: %1").arg(path));
    return path;
}

// The version the reference database names in its table [Version].
QString ReferenceVersion(const QString& path)
{
    // Only the first row of [Version] is read, with surrounding spaces trimmed. An empty table
    // throws and names the flag that avoids the lookup. Errors from opening the database come out
    // as JetError.
    JetDatabase db(path);
    auto rows = TcDbHelper::Query(db, QStringLiteral("select [Version] from [Version]"));
    if (rows->Eof())
        throw TcError(QStringLiteral("%1 has no version; give --reference-version").arg(path));
    return rows->Value(0).toString().trimmed();
}

// Writes one archive into the output folder, protected by the build's update password, and returns
// the section that describes it.
Section Pack(const QString& out, const QString& name, const QString& version, const QString& archive,
             const TcUpdateArchive::Entries& entries)
{
    TcUpdateArchive::Pack(QDir(out).filePath(archive), entries, TcUpdatePassword::Value());
    return {name, version, archive};
}

void WriteDescription(const QString& out, const QString& url, const QList<Section>& sections)
{
    QString text;
    for (const Section& section : sections) {
        text += QStringLiteral("[%1]\r\nVersion=%2\r\nUrl=%3%4\r\nHash=%5\r\n\r\n")
                    .arg(section.name, section.version, url, section.archive,
                         TcUpdateArchive::Sha256(QDir(out).filePath(section.archive)));
    }
    // QSaveFile replaces updates.ini only on a successful commit, so a failed write leaves any
    // earlier file in place.
    QSaveFile file(QDir(out).filePath(QStringLiteral("updates.ini")));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw TcError(QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString()));
}

// Packs the sections in a fixed order: Executable, Dictionary, then Help, each only when its flag
// is given. --updater is used only together with --program. An exception in a later section leaves
// the archives already written, and no updates.ini is produced.
QList<Section> PackAll(const QCommandLineParser& args, const QString& out)
{
    QList<Section> sections;
    if (args.isSet(QStringLiteral("program"))) {
        TcUpdateArchive::Entries entries{
            {TcUpdateManager::ProgramFileName(), RequireFile(args.value(QStringLiteral("program")))}};
        if (args.isSet(QStringLiteral("updater")))
            entries.append({TcUpdateManager::UpdaterFileName(), RequireFile(args.value(QStringLiteral("updater")))});
        // Without --program-version, the version of this build is written.
        const QString version = args.isSet(QStringLiteral("program-version"))
                                    ? args.value(QStringLiteral("program-version"))
                                    : TcVersion::Program();
        sections << Pack(out, QStringLiteral("Executable"), version, QStringLiteral("tundravis.zip"), entries);
    }
    if (args.isSet(QStringLiteral("reference"))) {
        const QString reference = RequireFile(args.value(QStringLiteral("reference")));
        const QString version = args.isSet(QStringLiteral("reference-version"))
                                    ? args.value(QStringLiteral("reference-version"))
                                    : ReferenceVersion(reference);
        sections << Pack(out, QStringLiteral("Dictionary"), version, QStringLiteral("dictionary.zip"),
                         {{TcDbHelper::ReferenceFileName(), reference}});
    }
    if (args.isSet(QStringLiteral("manual"))) {
        // The manual has no default version, so this flag is required.
        if (!args.isSet(QStringLiteral("manual-version")))
            throw TcError(QStringLiteral("--manual needs --manual-version"));
        sections << Pack(out, QStringLiteral("Help"), args.value(QStringLiteral("manual-version")),
                         QStringLiteral("help.zip"),
                         {{QStringLiteral("help.pdf"), RequireFile(args.value(QStringLiteral("manual")))}});
    }
    return sections;
}

// Every option takes a value; a value-less flag such as "--program" alone is rejected by the
// parser.
void AddOptions(QCommandLineParser& parser)
{
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("out"), QStringLiteral("Folder to write (created if missing)."), QStringLiteral("DIR")},
        {QStringLiteral("url"), QStringLiteral("Address the folder is served at, ending with /."),
         QStringLiteral("BASE")},
        {QStringLiteral("program"), QStringLiteral("The program's executable."), QStringLiteral("FILE")},
        {QStringLiteral("updater"), QStringLiteral("The companion updater's executable."), QStringLiteral("FILE")},
        {QStringLiteral("program-version"), QStringLiteral("Program version (default: this build's)."),
         QStringLiteral("V")},
        {QStringLiteral("reference"), QStringLiteral("The reference database objects.dll."), QStringLiteral("FILE")},
        {QStringLiteral("reference-version"), QStringLiteral("Its version (default: its table [Version])."),
         QStringLiteral("V")},
        {QStringLiteral("manual"), QStringLiteral("The manual help.pdf."), QStringLiteral("FILE")},
        {QStringLiteral("manual-version"), QStringLiteral("The manual's version."), QStringLiteral("V")},
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the folder an update server serves."));
    AddOptions(parser);
    // process() exits the program on --help or on an unknown option or a missing value.
    parser.process(app);
    QTextStream err(stderr);
    const QString out = parser.value(QStringLiteral("out"));
    QString url = parser.value(QStringLiteral("url"));
    if (out.isEmpty() || url.isEmpty()) {
        err << "--out and --url are required" << Qt::endl;
        return 2;
    }
    // A slash is added if missing so that Url lines join base and archive name correctly.
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    try {
        // mkpath also succeeds when the folder already exists.
        if (!QDir().mkpath(out))
            throw TcError(QStringLiteral("Cannot create the folder %1").arg(out));
        const QList<Section> sections = PackAll(parser, out);
        // With no component flags, nothing is packed and no updates.ini is written.
        if (sections.isEmpty())
            throw TcError(QStringLiteral("Nothing to pack: give --program, --reference or --manual"));
        WriteDescription(out, url, sections);
    } catch (const JetError& e) {
        err << QString::fromUtf8(e.what()) << Qt::endl;
        return 1;
    } catch (const TcError& e) {
        err << e.Message() << Qt::endl;
        return 1;
    }
    return 0;
}
