/*
 * Tests TcDisplayFormat: Format renders a value with an empty format in a default form, or with a
 * fixed format of zeros and one point, in the locale passed to it; Decimals reads the decimal
 * count a format asks for.
 */
#include "base/TcDisplayFormat.h"

#include "base/TcError.h"
#include "support/LocaleScope.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDateTime>

TEST(TcDisplayFormatTest, DefaultAndFixedFormsInTheGivenLocale)
{
    const QLocale ru = LocaleScope::Russian();
    const QLocale c = QLocale::c();
    // An empty value gives empty text, -0.001 at two decimals shows no sign, and a long digit
    // string stays text.
    const struct
    {
        QVariant value;
        QString format, russian, plain;
    } cases[] = {
        {1234567.5, "", "1234567,5", "1234567.5"},
        {0.1 + 0.2, "", "0,3", "0.3"},
        {1e-5, "", "1E-5", "1E-5"},
        {42, "", "42", "42"},
        {2.5, "0.00", "2,50", "2.50"},
        {104.795, "0.00", "104,80", "104.80"}, // stored a little below the half
        {-2.675, "0.00", "-2,68", "-2.68"},
        {-0.001, "0.00", "0,00", "0.00"},
        {7, "0", "7", "7"},
        {QVariant(), "0.00", "", ""},
        {QStringLiteral("04811201010016000120"), "", "04811201010016000120", "04811201010016000120"},
    };
    for (const auto& test : cases) {
        // Every row is formatted twice, and the two expectations differ only in the separator.
        EXPECT_EQ(TcDisplayFormat::Format(test.value, test.format, ru), test.russian) << test.russian.toStdString();
        EXPECT_EQ(TcDisplayFormat::Format(test.value, test.format, c), test.plain) << test.plain.toStdString();
    }
}

TEST(TcDisplayFormatTest, OnlyZerosAndOnePointMakeAFormat)
{
    // An empty format gives -1; a format with any sign besides zeros and one point throws TcError.
    EXPECT_EQ(TcDisplayFormat::Decimals(QString()), -1);
    EXPECT_EQ(TcDisplayFormat::Decimals(QStringLiteral("0.00")), 2);
    EXPECT_EQ(TcDisplayFormat::Decimals(QStringLiteral("0")), 0);
    EXPECT_THROW(TcDisplayFormat::Decimals(QStringLiteral("#,##0.00")), TcError);
}
