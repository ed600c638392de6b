/*
 * Checks that TcSqlLiteral::LikeContains and LikePrefix put the text in double quotes with %
 * wildcards. They must escape %, _ and [ by putting each in brackets, double any embedded double
 * quote, and leave apostrophes and Cyrillic text unchanged.
 */
#include "base/TcSqlLiteral.h"

#include <gtest/gtest.h>

TEST(TcSqlLiteral, LikePatternsTakeTheTextAsItIs)
{
    const struct
    {
        const char* text;
        const char* contains;
        const char* prefix;
    } cases[] = {
        {"", "\"%%\"", "\"%\""},
        {"807", "\"%807%\"", "\"807%\""},
        {"Уфа", "\"%Уфа%\"", "\"Уфа%\""},
        {"50%", "\"%50[%]%\"", "\"50[%]%\""},
        {"a_b", "\"%a[_]b%\"", "\"a[_]b%\""},
        {"[x]", "\"%[[]x]%\"", "\"[[]x]%\""},
        {"ООО \"Лес\"", "\"%ООО \"\"Лес\"\"%\"", "\"ООО \"\"Лес\"\"%\""},
        {"д'Арк", "\"%д'Арк%\"", "\"д'Арк%\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TcSqlLiteral::LikeContains(QString::fromUtf8(c.text)), QString::fromUtf8(c.contains)) << c.text;
        EXPECT_EQ(TcSqlLiteral::LikePrefix(QString::fromUtf8(c.text)), QString::fromUtf8(c.prefix)) << c.text;
    }
}
