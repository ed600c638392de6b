/*
 * Checks how an OKTMO code is shown with its region from the [oktmo] reference table, which SetUp
 * creates with one row.
 */
#include "model/TcOktmoText.h"

#include "model/ModelFixture.h"
#include "storage/TcDbHelper.h"

#include <gtest/gtest.h>

class TcOktmoTextTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        TcDbHelper::SprExec(QStringLiteral("CREATE TABLE [oktmo] ([oktmo] TEXT(11), [okato] TEXT(11), [region] TEXT)"));
        TcDbHelper::SprExec(
            QStringLiteral("insert into [oktmo] ([oktmo], [region]) values (\"45382000\", \"Хамовники\")"));
    }
};

TEST_F(TcOktmoTextTest, CodeInBracketsAndRegion)
{
    EXPECT_EQ(TcOktmoText::Display(QStringLiteral("45382000")), QStringLiteral("[45382000] Хамовники"));
    EXPECT_EQ(TcOktmoText::Display(QString()), QString());
    // An unknown code keeps its brackets and a trailing space, with an empty region; an empty code
    // gives an empty string.
    EXPECT_EQ(TcOktmoText::Display(QStringLiteral("11111111")), QStringLiteral("[11111111] "));
    // A quote in a typed code stays inside the literal.
    EXPECT_EQ(TcOktmoText::Region(QStringLiteral("1\" or \"1\" = \"1")), QString());
}
