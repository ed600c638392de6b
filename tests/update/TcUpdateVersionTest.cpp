/*
 * Table tests for TcUpdateVersion. Normalize pads the third part to at least three digits and
 * fills missing parts with zeros. IsNewer compares versions part by part as numbers, and gives the
 * same answer whether or not both sides were normalised first.
 */
#include "update/TcUpdateVersion.h"

#include <gtest/gtest.h>

TEST(TcUpdateVersion, NormalizePadsTheThirdPart)
{
    struct Case
    {
        const char* version;
        const char* expected;
    };
    const Case cases[] = {
        {"3.9.3", "3.9.003"}, {" 1.0 ", "1.0.000"}, {"3.9.12", "3.9.012"},    {"3.10.0", "3.10.000"},
        {"2", "2.0.000"},     {"", "0.0.000"},      {"1.2.1234", "1.2.1234"}, {"3.9.3.1", "3.9.003.1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TcUpdateVersion::Normalize(QString::fromLatin1(c.version)), QString::fromLatin1(c.expected))
            << c.version;
}

TEST(TcUpdateVersion, NewerComparesPartByPartAsNumbers)
{
    struct Case
    {
        const char* offered;
        const char* installed;
        bool newer;
    };
    const Case cases[] = {
        {"3.9.12", "3.9.3", true},     {"3.10.0", "3.9.3", true}, {"3.9.3", "3.9.3", false},
        {"3.9.003", "3.9.3", false},   {"3.9.2", "3.9.3", false}, {"1.0", "1.0.000", false},
        {"1.0.1", "1.0", true},        {"4", "3.9.3", true},      {"3.9.3.1", "3.9.3", true},
        {"3.10.000", "3.9.003", true}, {"", "1.0", false},
    };
    for (const Case& c : cases) {
        const QString offered = QString::fromLatin1(c.offered);
        const QString installed = QString::fromLatin1(c.installed);
        EXPECT_EQ(TcUpdateVersion::IsNewer(offered, installed), c.newer) << c.offered << " vs " << c.installed;
        // The same after normalisation, as the check compares them.
        EXPECT_EQ(TcUpdateVersion::IsNewer(TcUpdateVersion::Normalize(offered), TcUpdateVersion::Normalize(installed)),
                  c.newer)
            << c.offered << " vs " << c.installed;
    }
}
