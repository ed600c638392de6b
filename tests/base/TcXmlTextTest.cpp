/*
 * Checks that TcXmlText::WithoutControls drops certain characters and keeps all others in their
 * order. The first test covers the C0 range: NUL and the controls below space go, except tab, CR
 * and LF, while DEL (0x7F) stays. The second test covers non-characters in the basic plane and in
 * the other planes, and surrogates with no pair.
 */
#include "base/TcXmlText.h"

#include <gtest/gtest.h>

namespace {

TEST(TcXmlTextTest, ControlCharactersButTabAndLineBreaksAreLeftOut)
{
    const struct
    {
        QString text;
        QString expected;
    } cases[] = {
        {QStringLiteral("plain «текст»"), QStringLiteral("plain «текст»")},
        {QString(QChar(0))
             + QStringLiteral("a\x01\x08\x0B\x0C\x1F"
                              "b"),
         QStringLiteral("ab")},
        {QStringLiteral("a\tb\r\nc"), QStringLiteral("a\tb\r\nc")},
        {QStringLiteral(" \x7F"), QStringLiteral(" \x7F")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TcXmlText::WithoutControls(c.text), c.expected) << c.text.toStdString();
}

// Non-characters, of the basic plane and of the others, and a surrogate
// without its pair are left out; a character of another plane stays.
TEST(TcXmlTextTest, NonCharactersAndUnpairedSurrogatesAreLeftOut)
{
    const struct
    {
        QString text;
        QString expected;
    } cases[] = {
        {QString::fromUcs4(U"a\uFFFEb\uFFFFc"), QStringLiteral("abc")},
        {QString::fromUcs4(U"\uFDD0x\uFDEF\uFDCF\uFDF0"), QString::fromUcs4(U"x\uFDCF\uFDF0")},
        {QString::fromUcs4(U"1\U0001FFFE2\U0010FFFF3\U0002FFFE"), QStringLiteral("123")},
        {QString::fromUcs4(U"emoji \U0001F600 \uFFFD"), QString::fromUcs4(U"emoji \U0001F600 \uFFFD")},
        {QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDC00), QStringLiteral("ab")},
        {QString(QChar(0xDBFF)), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TcXmlText::WithoutControls(c.text), c.expected) << c.text.toStdString();
}

} // namespace
