#include "ops/about/TcAboutReads.h"

#include "calc/CalcFixture.h"

class TcAboutReadsTest : public CalcFixture
{
};

// The reference database's version as its table holds it, trimmed; "1.0"
// for a database older than the table.
TEST_F(TcAboutReadsTest, ReferenceVersion)
{
    if (TcDbHelper::SprTableExists("Version"))
        TcDbHelper::SprExec("drop table [Version]");
    EXPECT_EQ(TcAboutReads::ReferenceVersion(), "1.0");

    TcDbHelper::SprExec("CREATE TABLE [Version] ([Version] TEXT(20))");
    for (const char* stored : {"3.9.3", " 4.1 "}) {
        TcDbHelper::SprExec("delete from [Version]");
        TcDbHelper::SprExec(QStringLiteral("insert into [Version] ([Version]) values (\"") + stored + "\")");
        EXPECT_EQ(TcAboutReads::ReferenceVersion(), QString::fromUtf8(stored).trimmed()) << stored;
    }
}
