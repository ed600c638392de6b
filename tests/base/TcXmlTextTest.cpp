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

} // namespace
