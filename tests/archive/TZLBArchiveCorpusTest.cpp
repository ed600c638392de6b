#include "archive/ArchiveFixture.h"
#include "archive/ArchiveProbe.h"

#include <QDir>

// The fuzz target's seeds and every input it ever found troublesome: each
// must open and read back consistently or fail with a container error.
// Seeds named "valid-*" were written by an independent implementation of
// the format and must read back completely.

namespace {

QDir CorpusDir()
{
    return QDir(QStringLiteral(TUNDRAVIS_SOURCE_DIR "/tests/archive/fuzz/corpus"));
}

} // namespace

class TZLBArchiveCorpusTest : public ArchiveFixture
{
};

TEST_F(TZLBArchiveCorpusTest, EverySeedReadsBackOrFailsCleanly)
{
    const QStringList seeds = CorpusDir().entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(seeds.isEmpty());
    const ArchiveProbe probe(m_dir.filePath(QStringLiteral("probe")));
    for (const QString& seed : seeds) {
        const QByteArray bytes = ReadAll(CorpusDir().filePath(seed));
        EXPECT_EQ(probe.Check(bytes), QString()) << seed.toStdString();
        EXPECT_EQ(probe.Check(ArchiveProbe::WithMatchingCrc(bytes)), QString()) << seed.toStdString() << " (CRC fixed)";
    }
}

TEST_F(TZLBArchiveCorpusTest, ValidSeedsReadBackCompletely)
{
    const QStringList seeds = CorpusDir().entryList({QStringLiteral("valid-*")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(seeds.isEmpty());
    for (const QString& seed : seeds) {
        TZLBArchive archive;
        ASSERT_TRUE(archive.OpenArchive(CorpusDir().filePath(seed))) << seed.toStdString();
        archive.fCheckCRC = true;
        EXPECT_GT(archive.GetFileCount(), 0) << seed.toStdString();
        for (int i = 0; i < archive.GetFileCount(); ++i)
            EXPECT_EQ(ErrorOf([&] { archive.ExtractStreamByIndex(i); }), QString()) << seed.toStdString() << " " << i;
    }
}
