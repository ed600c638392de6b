#include "upgrade/mdb/TcMdbWorker.h"

#include "base/TcError.h"
#include "support/RecordedMessages.h"
#include "upgrade/OldLayoutFixture.h"
#include "upgrade/TcUpdater.h"
#include "upgrade/mdb/TcMdbImport.h"

#include <QDir>
#include <QFileInfo>

namespace {
// A stand-in worker: a shell script given the Access file as $1 and the
// target as $2.
TcMdbWorker Script(const char* script, const TcMdbWorker::Limits& limits)
{
    return TcMdbWorker(QStringLiteral("/bin/sh"),
                       {QStringLiteral("-c"), QString::fromUtf8(script), QStringLiteral("sh")}, limits);
}

class TcMdbWorkerTest : public OldLayoutFixture
{
protected:
    void TearDown() override
    {
        TcMdbImport::SetConverter({});
        OldLayoutFixture::TearDown();
    }

    QString Target() const { return Path(QStringLiteral("converted")); }

    // The files of the folder, the logs left out.
    QStringList Folder() const
    {
        QStringList files = QDir(Path(QString())).entryList(QDir::Files | QDir::NoDotAndDotDot);
        files.removeIf([](const QString& name) { return name.endsWith(QStringLiteral(".log")); });
        return files;
    }

    // The data file as an Access file of the Jet 4 engine says it is.
    void AccessDataFile() const
    {
        TcDbHelper::Close();
        QFile file(Path(TcDbHelper::DataFileName()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray head(4096, '\0');
        head.replace(4, 16, QByteArray("Standard Jet DB\0", 16));
        head[0x14] = 1;
        file.write(head);
    }
};
}

// Each bound stops the worker with the user's words for it, and nothing of
// the target (nor its journal) is left.
TEST_F(TcMdbWorkerTest, EachBoundStopsTheWorkerAndLeavesNoTarget)
{
    const QString access = QDir::toNativeSeparators(Path(QStringLiteral("old.mdb")));
    const QString stopped = QStringLiteral("Преобразование файла Access %1 прервано: %2 Возможно, файл повреждён. "
                                           "Файл оставлен без изменений.");
    const struct
    {
        const char* name;
        const char* script;
        TcMdbWorker::Limits limits;
        QString message;
    } cases[] = {
        {"loops",
         ": > \"$2\"; : > \"$2-journal\"; while :; do :; done",
         {1, qint64(4) << 30, 0, qint64(64) << 20},
         stopped.arg(access, QStringLiteral("оно длилось дольше 1 с."))},
        {"floods",
         ": > \"$2\"; yes 'WARNING: damaged page' >&2",
         {600, qint64(4) << 30, 0, qint64(1) << 20},
         stopped.arg(access, QStringLiteral("при чтении выдано более 1 МБ предупреждений."))},
        {"grows",
         "exec head -c 4000000 /dev/zero > \"$2\"",
         {600, qint64(4) << 30, qint64(1) << 20, qint64(64) << 20},
         stopped.arg(access, QStringLiteral("преобразованный файл превысил 1 МБ."))},
        {"fails",
         ": > \"$2\"; echo 'WARNING: page 7' >&2; echo 'Не удалось прочитать таблицу [org]' >&2; exit 1",
         {},
         QStringLiteral("Не удалось преобразовать файл Access %1: Не удалось прочитать таблицу [org]").arg(access)},
    };
    for (const auto& c : cases) {
        QString message;
        try {
            Script(c.script, c.limits).Convert(Path(QStringLiteral("old.mdb")), Target());
        } catch (const TcError& error) {
            message = error.Message();
        }
        EXPECT_EQ(message, c.message) << c.name;
        EXPECT_FALSE(QFileInfo::exists(Target())) << c.name;
        EXPECT_FALSE(QFileInfo::exists(Target() + QStringLiteral("-journal"))) << c.name;
    }
    EXPECT_TRUE(ReadFile(QStringLiteral("error.log")).contains(QStringLiteral("WARNING: page 7")));
}

// The worker runs with its address space bounded, and what it left out is
// read from its output.
TEST_F(TcMdbWorkerTest, TheWorkerRunsUnderTheMemoryBoundAndReportsWhatItLeftOut)
{
#if defined(__SANITIZE_ADDRESS__)
    // The worker sets no address bound under AddressSanitizer, which
    // reserves far more than any bound allows.
    GTEST_SKIP() << "no address bound under AddressSanitizer";
#endif
    const TcMdbWorker::Limits limits{600, qint64(512) << 20, 0, qint64(64) << 20};
    const char* script = "echo \"Column left out: MSysAccess.Data\"; echo \"Column left out: memo.$(ulimit -v)\"; "
                         ": > \"$2\"";
    EXPECT_EQ(Script(script, limits).Convert(Path(QStringLiteral("old.mdb")), Target()),
              QStringList({QStringLiteral("MSysAccess.Data"), QStringLiteral("memo.524288")}));
    EXPECT_TRUE(QFileInfo::exists(Target()));
}

TEST_F(TcMdbWorkerTest, AWorkerThatCannotStartIsNamed)
{
    const QString missing = Path(QStringLiteral("no-such-cli"));
    try {
        TcMdbWorker(missing, {}, {}).Convert(Path(QStringLiteral("old.mdb")), Target());
        ADD_FAILURE() << "converted";
    } catch (const TcError& error) {
        EXPECT_TRUE(
            error.Message().startsWith(QStringLiteral("Не удалось запустить программу преобразования файла Access %1: ")
                                           .arg(QDir::toNativeSeparators(missing))))
            << error.Message().toStdString();
    }
}

// A start on an Access data file whose conversion hangs ends with the
// message, and the folder is as it was: the Access file unchanged, no
// converted file or backup, a leftover of an earlier try gone.
TEST_F(TcMdbWorkerTest, AFailedConversionAtTheStartLeavesTheFolderAsItWas)
{
    CreateReference(true);
    AccessDataFile();
    QFile(Path(QStringLiteral("object.dll.converting"))).open(QIODevice::WriteOnly);
    const QStringList folder = Folder();
    const QByteArray access = Hash(TcDbHelper::DataFileName());
    const TcMdbWorker worker = Script(": > \"$2\"; while :; do :; done", {1, qint64(4) << 30, 0, qint64(64) << 20});
    TcMdbImport::SetConverter([worker](const QString& from, const QString& to) { return worker.Convert(from, to); });
    EXPECT_THROW(TcUpdater::Check(), TcError);
    EXPECT_EQ(Hash(TcDbHelper::DataFileName()), access);
    QStringList expected = folder;
    expected.removeOne(QStringLiteral("object.dll.converting"));
    EXPECT_EQ(Folder(), expected);
}
