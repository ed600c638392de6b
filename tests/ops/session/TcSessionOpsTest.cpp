#include "ops/session/TcSessionOps.h"

#include "support/StorageFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using TcSessionOpsTest = StorageFixture;

} // namespace

// The files are looked for in the database folder, the reference database
// in its own folder when an installation has one.
TEST_F(TcSessionOpsTest, PathsFollowTheFolders)
{
    TcDbHelper::SetDatabaseFolder(Path("data"));
    TcDbHelper::SetReferenceFolder(Path("share"));
    EXPECT_EQ(TcSessionOps::DataFileName(), QStringLiteral("object.dll"));
    EXPECT_EQ(TcSessionOps::DataPath(), Path("data/object.dll"));
    EXPECT_EQ(TcSessionOps::ReferencePath(), Path("share/objects.dll"));
    TcDbHelper::SetDatabaseFolder(Path(QString()));
    EXPECT_EQ(TcSessionOps::ReferencePath(), Path("objects.dll"));
}

// A run opens the storage and releases it at its end; the next run opens it
// anew.
TEST_F(TcSessionOpsTest, OpenAndClose)
{
    TcSessionOps::Open();
    EXPECT_NO_THROW(TcStorage::Data());
    TcSessionOps::Close();
    EXPECT_THROW(TcStorage::Data(), std::logic_error);
    TcSessionOps::Open();
    EXPECT_NO_THROW(TcStorage::Data());
}
