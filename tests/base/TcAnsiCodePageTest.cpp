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

namespace {

// Characters of the code page become their byte; what it lacks (a CJK
// character, one beyond the basic plane, a lone surrogate) becomes one "?".
TEST(TcAnsiCodePageTest, EncodeCharacterByCharacter)
{
    const struct
    {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("ROW & 1.5"), QByteArray("ROW & 1.5")},
        {QStringLiteral("ООО «Тундра» №1 €"), QByteArray("\xCE\xCE\xCE \xAB\xD2\xF3\xED\xE4\xF0\xE0\xBB \xB9"
                                                         "1 \x88")},
        {QStringLiteral("Ёё"), QByteArray("\xA8\xB8")},
        {QStringLiteral("a\u4E2Db"), QByteArray("a?b")},
        {QString::fromUcs4(U"x\U0001F600y"), QByteArray("x?y")},
        {QString(QChar(0xD800)) + QStringLiteral("z"), QByteArray("?z")},
        {QString(QChar(0)) + QStringLiteral("\r\n"), QByteArray("\0\r\n", 3)},
        {QString(), QByteArray()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TcAnsiCodePage::Encode(c.text), c.bytes) << c.text.toStdString();
        if (!c.bytes.contains('?')) {
            EXPECT_EQ(TcAnsiCodePage::Decode(c.bytes), c.text) << c.text.toStdString();
        }
    }
}

} // namespace
