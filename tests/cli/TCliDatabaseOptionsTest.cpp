/*
 * Tests that every command which opens the data file refuses a stored `db_version` that is newer
 * or unreadable. Each command must exit with 1, name the version in its error, and leave the file
 * unchanged. The fixture writes the version straight into `object.dll` through `JetDatabase`. It
 * hashes the file with SHA-1 before and after each command to prove nothing was written.
 */
#include "cli/CliDatabaseTest.h"
#include "platform/jet/JetDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace {
class CliDataVersionTest : public CliDatabaseTest
{
protected:
    QString DataPath() const { return QDir(Dir()).filePath(QStringLiteral("object.dll")); }

    // The database object closes at the end of this method, before any command opens the file.
    void SetVersion(const QString& version) const
    {
        JetDatabase db(DataPath());
        db.Exec(QStringLiteral("update [local_config] set [value] = \"%1\" where [key] = \"db_version\"").arg(version));
    }

    QByteArray Hash() const
    {
        QFile file(DataPath());
        // An unopenable file yields an empty hash.
        return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)
                                              : QByteArray();
    }
};
}

// Every command that opens the data refuses a file of a newer program or of
// an unreadable version, names the version, and leaves the file as it was.
TEST_F(CliDataVersionTest, ANewerOrUnreadableVersionIsRefusedByEveryCommand)
{
    // `import-mdb` is given the data file itself as its source.
    const QList<QStringList> commands = {
        {"upgrade", "--dir", Dir()},
        {"sql", "--dir", Dir(), "update [org] set [name] = \"x\""},
        {"recount", "--dir", Dir(), "--level", "0", "--id", "1"},
        {"export", "--dir", Dir(), "--quarter", "1", "--format", "xml"},
        {"import-mdb", "--dir", Dir(), QDir(Dir()).filePath("object.dll")},
    };
    const struct
    {
        const char* version;
        const char* says;
    } cases[] = {
        {"4.0.0", "создан более новой версией программы: версия файла 4.0.0, а эта программа работает с версией 3.9.3"},
        {"abc", "Не удалось определить версию файла данных"},
        {"-1", "записано «-1»"},
        {"", "версия не записана"},
    };
    for (const auto& c : cases) {
        SetVersion(QLatin1String(c.version));
        // Hashed after the version is set, so only writes made by the commands show up as a
        // change.
        const QByteArray before = Hash();
        for (const QStringList& command : commands) {
            const CliRun run = Cli(command);
            EXPECT_EQ(run.exitCode, 1) << c.version << ' ' << command.first().toStdString();
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says)))
                << c.version << ' ' << command.first().toStdString() << ": " << run.err.toStdString();
            EXPECT_EQ(Hash(), before) << c.version << ' ' << command.first().toStdString();
        }
    }
}
