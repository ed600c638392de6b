#include "upgrade/TcUpdateFiles.h"

#include "base/log/TcLogWriter.h"
#include "support/RecordedMessages.h"
#include "support/SmallDisk.h"
#include "support/StorageFixture.h"

#include <QDir>
#include <QFile>

namespace {

class TcUpdateFilesTest : public StorageFixture
{
protected:
    RecordedMessages messages;
};

} // namespace

TEST_F(TcUpdateFilesTest, TemplatesUnpackBesideTheData)
{
    EXPECT_TRUE(TcUpdateFiles::UnpackTemplates(false));
    const QString templates = TcUpdateFiles::TemplatesFolder();
    EXPECT_TRUE(QFile::exists(QDir(templates).filePath(QStringLiteral("КБК"))));
    EXPECT_FALSE(QFile::exists(QDir(templates).filePath(QStringLiteral("templates.zip"))));
    EXPECT_TRUE(messages->Texts().isEmpty());
}

// The box says the templates failed; the log names the full disk in Russian,
// not a file that went missing afterwards.
TEST_F(TcUpdateFilesTest, AFullDiskIsLoggedAsSuch)
{
    const SmallDisk disk("8k");
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small disk needs root";
    TcDbHelper::SetDatabaseFolder(disk.Path());
    // The log stays on a disk with room.
    TcLogWriter::SetFolder(Path(QString()));
    EXPECT_FALSE(TcUpdateFiles::UnpackTemplates(false));
    EXPECT_EQ(messages->Texts(), QStringList{QStringLiteral("При обновлении шаблонов произошла ошибка.")});
    const QString log = ReadFile(QStringLiteral("error.log"));
    EXPECT_TRUE(log.contains(QStringLiteral("на диске нет свободного места"))) << log.toStdString();
}
