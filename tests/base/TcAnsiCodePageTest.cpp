#include "base/TcAnsiCodePage.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

// The output grows past several allocation sizes (the report files of a
// large quarter do): a growth between two conversion steps must not be taken
// for a character that has no code in the code page.
TEST(TcAnsiCodePage, ALongTextKeepsEveryCharacter)
{
    QString text;
    for (int i = 0; i < 1200000; ++i)
        text += QStringLiteral("A_Ж%1\r\n").arg(i % 10);
    const QByteArray encoded = TcAnsiCodePage::Encode(text);
    ASSERT_EQ(encoded.size(), text.size());
    EXPECT_EQ(encoded.indexOf('?'), -1);
    EXPECT_EQ(encoded.mid(encoded.size() - 6), QByteArray("A_\xc6"
                                                          "9\r\n"));
}

TEST(TcAnsiCodePage, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(TcAnsiCodePage::Encode(QStringLiteral("a€ж中b")), QByteArray("a\x88\xe6?b"));
    EXPECT_EQ(TcAnsiCodePage::Decode(QByteArray("a\xe6")), QStringLiteral("aж"));
}
