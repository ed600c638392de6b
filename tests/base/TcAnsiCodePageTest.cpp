#include "base/TcAnsiCodePage.h"

#include <gtest/gtest.h>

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
