/*
 * Checks TcDataVersion::Judge on a table of version strings, with the known chain given out of
 * order and 3.9.3 as the current version; a failing case prints its input.
 */
#include "upgrade/TcDataVersion.h"

#include <gtest/gtest.h>

TEST(TcDataVersionTest, JudgesAVersionAgainstTheChainAndTheCurrentOne)
{
    using V = TcDataVersion::Verdict;
    const QStringList known = {QStringLiteral("3.9.3"), QStringLiteral("3.0"), QStringLiteral("3.7.1")};
    const struct
    {
        const char* version;
        V verdict;
    } cases[] = {
        {"3.9.3", V::Known},   {"3.7.1", V::Known},         {"4.0.0", V::Newer},   {"3.10", V::Newer},
        {"3.9.3.1", V::Newer}, {"3.9.4", V::Newer},         {"3.5", V::Unknown},   {"3.9.3.0", V::Unknown},
        {"2.5", V::Unknown},   {"abc", V::Unreadable},      {"-1", V::Unreadable}, {"", V::Unreadable},
        {"4.", V::Unreadable}, {"4.0 beta", V::Unreadable}, {"+4", V::Unreadable}, {"99999999999", V::Unreadable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TcDataVersion::Judge(QLatin1String(c.version), known, QStringLiteral("3.9.3")), c.verdict)
            << c.version;
}
