/*
 * Checks the page header and footer texts that TcPrintSetup builds from the organisation name and
 * the period.
 */
#include "reports/print/TcPrintSetup.h"

#include <gtest/gtest.h>

TEST(TcPrintSetup, HeaderDoublesAmpersandsAndStaysWithinTheLimit)
{
    // The ampersand is doubled and the control character \x01 is dropped.
    EXPECT_EQ(TcPrintSetup(QStringLiteral("ООО \"А & Б\"\x01"), QStringLiteral("3 квартал 2016 г.")).HeaderText(),
              QStringLiteral("&LООО \"А && Б\"&R3 квартал 2016 г."));
    // Three hundred ampersands would double to six hundred characters, and three hundred Cyrillic
    // letters take two UTF-8 bytes each, so both names must be shortened to keep the header within
    // 255 bytes, while the period on the right stays whole.
    for (const QString& name : {QString(300, QLatin1Char('&')), QString(300, QChar(0x0416)), QStringLiteral("А")}) {
        const QString header = TcPrintSetup(name, QStringLiteral("3 квартал 2016 г.")).HeaderText();
        EXPECT_LE(header.toUtf8().size(), 255);
        EXPECT_TRUE(header.startsWith(QStringLiteral("&L"))) << header.toStdString();
        EXPECT_TRUE(header.endsWith(QStringLiteral("&R3 квартал 2016 г."))) << header.toStdString();
    }
    EXPECT_EQ(TcPrintSetup::FooterText(), QStringLiteral("&CСтр. &P из &N"));
}
