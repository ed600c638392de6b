/*
 * Checks that TcReferenceLiteral::Make turns a cell's text into the Jet SQL literal for its
 * column's type, or refuses it with a non-empty error. Each case is a one-column description built
 * by Column, and the test compares either the literal or only the presence of an error.
 */
#include "model/reference/TcReferenceLiteral.h"

#include <gtest/gtest.h>

namespace {

TcReferenceColumn Column(const char* declared)
{
    TcReferenceColumn column;
    column.name = QStringLiteral("c");
    column.declared = QString::fromLatin1(declared);
    column.type = JetTypeFromDeclared(column.declared);
    // Only "TEXT(5)" gets a width; plain TEXT keeps 0, so "Башкортостан" (12 characters) is
    // refused for TEXT(5) but quoted for TEXT.
    column.width = column.declared == QLatin1String("TEXT(5)") ? 5 : 0;
    return column;
}

} // namespace

TEST(TcReferenceLiteralTest, ValuesBecomeTypedLiterals)
{
    const struct
    {
        const char* type;
        const char* value;
        const char* literal; // nullptr: the value is refused
    } cases[] = {
        {"LONG", "", "NULL"},
        {"TEXT(5)", "", "NULL"},
        {"LONG", "-1", "-1"},
        {"COUNTER", "2025001", "2025001"},
        {"LONG", "1.5", nullptr},
        {"LONG", "abc", nullptr},
        {"DOUBLE", "209.59", "209.59"},
        {"DOUBLE", "1e-3", "1e-3"},
        {"DOUBLE", "209,59", nullptr},
        {"DOUBLE", "1.", nullptr},
        {"YESNO", "1", "-1"},
        {"YESNO", "-1", "-1"},
        {"YESNO", "False", "0"},
        {"YESNO", "да", nullptr},
        {"TEXT(5)", "Уфа", "\"Уфа\""},
        {"TEXT(5)", "a\"b", "\"a\"\"b\""},
        {"TEXT(5)", "Башкортостан", nullptr},
        {"TEXT", "Башкортостан", "\"Башкортостан\""},
    };
    for (const auto& c : cases) {
        // A fresh error per case, so one refusal cannot make a later case look refused.
        QString error;
        const QString literal = TcReferenceLiteral::Make(Column(c.type), QString::fromUtf8(c.value), error);
        if (c.literal) {
            EXPECT_TRUE(error.isEmpty()) << c.type << " " << c.value;
            EXPECT_EQ(literal, QString::fromUtf8(c.literal)) << c.type << " " << c.value;
        } else {
            EXPECT_FALSE(error.isEmpty()) << c.type << " " << c.value;
        }
    }
}
