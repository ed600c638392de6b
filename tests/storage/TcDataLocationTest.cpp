/*
 * Tests how TcDataLocation picks the data, reference, shared and report folders from the
 * executable's folder, an optional explicit folder, a working folder and a user data folder. Every
 * layout lives under one temporary root. Apply points the database connections at the folders it
 * is given.
 */
#include "storage/TcDataLocation.h"

#include "storage/TcDbHelper.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void Touch(const QString& path)
{
    // Parent folders are made first so that the file can be created; an ASSERT failure here
    // returns only from Touch, not from the calling test.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

// One root holds an installed layout (usr/bin beside usr/share/tundravis),
// a portable copy (app/bin without a share folder), a user's data folder and
// a folder given on the command line.
class TcDataLocationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        // The objects.dll file under usr/share/tundravis is what lets usr/bin count as an
        // installed copy; app/bin has no such share folder.
        Touch(Path("usr/share/tundravis/objects.dll"));
        QDir().mkpath(Path("usr/bin"));
        QDir().mkpath(Path("app/bin"));
        QDir().mkpath(Path("home/data"));
        QDir().mkpath(Path("work"));
    }

    QString Path(const QString& relative) const { return QDir(m_root.path()).filePath(relative); }

    TcDataLocation::Folders Decide(const QString& exe, const QString& dir) const
    {
        // An empty dir becomes a null QString rather than Path(""), which would be the root folder
        // itself.
        return TcDataLocation::Decide(
            {Path(exe), dir.isEmpty() ? QString() : Path(dir), Path(QStringLiteral("work")), Path("home/data")});
    }

    QTemporaryDir m_root;
};

TEST_F(TcDataLocationTest, FoldersByKindOfCopyAndExplicitFolder)
{
    struct Case
    {
        const char* name;
        QString exe, dir;
        bool installed;
        QString data, reference, shared, reports;
    };
    // The table shows that an explicit folder replaces only data and reference; shared and reports
    // stay as for the same kind of copy without it.
    const Case cases[] = {
        {"portable", "app/bin", "", false, "work", "work", "app/bin", "app/bin"},
        {"portable --dir", "app/bin", "other", false, "other", "other", "app/bin", "app/bin"},
        {"installed", "usr/bin", "", true, "home/data", "usr/share/tundravis", "usr/share/tundravis", "home/data"},
        {"installed --dir", "usr/bin", "other", true, "other", "other", "usr/share/tundravis", "home/data"},
    };
    for (const Case& c : cases) {
        const TcDataLocation::Folders folders = Decide(c.exe, c.dir);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(folders.installed, c.installed);
        // Paths are compared after cleanPath so that separators and "." parts do not cause a
        // mismatch.
        EXPECT_EQ(QDir::cleanPath(folders.data), Path(c.data));
        EXPECT_EQ(QDir::cleanPath(folders.reference), Path(c.reference));
        EXPECT_EQ(QDir::cleanPath(folders.shared), Path(c.shared));
        EXPECT_EQ(QDir::cleanPath(folders.reports), Path(c.reports));
    }
}

TEST_F(TcDataLocationTest, AReferenceDatabaseAnUpdatePutIntoTheUsersFolderWins)
{
    // With objects.dll in home/data, an installed copy takes its reference folder from there
    // instead of usr/share/tundravis.
    Touch(Path("home/data/objects.dll"));
    EXPECT_EQ(QDir::cleanPath(Decide("usr/bin", "").reference), Path("home/data"));
    // A portable copy ignores the user's folder.
    EXPECT_EQ(QDir::cleanPath(Decide("app/bin", "").reference), Path("work"));
}

TEST_F(TcDataLocationTest, OnlyABinFolderBesideAnInstalledReferenceCountsAsInstalled)
{
    Touch(Path("opt/share/tundravis/objects.dll"));
    QDir().mkpath(Path("opt/libexec"));
    // opt/libexec is not a bin folder, so it gets no share even though opt/share/tundravis holds
    // objects.dll.
    EXPECT_TRUE(TcDataLocation::InstalledShare(Path("opt/libexec")).isEmpty());
    QDir().mkpath(Path("bare/bin"));
    QDir().mkpath(Path("bare/share/tundravis"));
    // bare/share/tundravis exists but has no objects.dll, so bare/bin is not installed either.
    EXPECT_TRUE(TcDataLocation::InstalledShare(Path("bare/bin")).isEmpty());
    EXPECT_EQ(TcDataLocation::InstalledShare(Path("usr/bin")), Path("usr/share/tundravis"));
}

TEST_F(TcDataLocationTest, ApplyPointsTheConnectionsAtBothFolders)
{
    TcDataLocation::Apply(Decide("usr/bin", ""));
    EXPECT_EQ(QDir::cleanPath(TcDbHelper::DatabaseFolder()), Path("home/data"));
    EXPECT_EQ(QDir::cleanPath(TcDbHelper::ReferenceFolder()), Path("usr/share/tundravis"));
    EXPECT_EQ(QDir::cleanPath(TcDataLocation::Current().reports), Path("home/data"));
    // Setting the database folder alone makes both one again.
    TcDbHelper::SetDatabaseFolder(Path("work"));
    // A single SetDatabaseFolder call leaves the reference folder equal to the database folder.
    EXPECT_EQ(TcDbHelper::ReferenceFolder(), Path("work"));
    // Applying the portable decision again leaves the connections on the work folder instead of
    // home/data.
    TcDataLocation::Apply(Decide("app/bin", ""));
}
