/*
 * Checks that TcUpdateIni turns an update description into named sections, each read through
 * Section() as an entry with Present, Version, Url and Hash, and that Read throws TcError for a
 * file that does not exist.
 */
#include "update/TcUpdateIni.h"

#include "base/TcError.h"

#include <gtest/gtest.h>

TEST(TcUpdateIni, ReadsTheThreeSections)
{
    // The text has a leading ';' line, CRLF line ends, a key the entry does not keep, a lower-case
    // section name and lower-case keys with spaces around '='. The expectations below therefore
    // show that section and key names match regardless of case, that values are trimmed, and that
    // placeholders such as %exever% and commas in a Url pass through unchanged.
    const TcUpdateIni ini = TcUpdateIni::Parse(QStringLiteral("; served by the update server\r\n"
                                                              "[Executable]\r\n"
                                                              "Version=3.9.4\r\n"
                                                              "Url=http://h/p/tundravis.zip?v=%exever%,1\r\n"
                                                              "Hash=ABCDEF\r\n"
                                                              "Other=ignored\r\n"
                                                              "[dictionary]\r\n"
                                                              "version = 3.9.5\r\n"
                                                              "url = http://h/dictionary.zip\r\n"));
    const TcUpdateEntry executable = ini.Section(QStringLiteral("Executable"));
    EXPECT_TRUE(executable.Present);
    EXPECT_EQ(executable.Version, QStringLiteral("3.9.4"));
    EXPECT_EQ(executable.Url, QStringLiteral("http://h/p/tundravis.zip?v=%exever%,1"));
    EXPECT_EQ(executable.Hash, QStringLiteral("ABCDEF"));
    const TcUpdateEntry dictionary = ini.Section(QStringLiteral("Dictionary"));
    EXPECT_EQ(dictionary.Version, QStringLiteral("3.9.5"));
    EXPECT_EQ(dictionary.Url, QStringLiteral("http://h/dictionary.zip"));
    // A section without a Hash line gives an empty Hash rather than failing.
    EXPECT_TRUE(dictionary.Hash.isEmpty());
    // A section missing from the text is reported by Present being false, not by an exception.
    EXPECT_FALSE(ini.Section(QStringLiteral("Help")).Present);
}

TEST(TcUpdateIni, MissingFileRaises)
{
    EXPECT_THROW(TcUpdateIni::Read(QStringLiteral("/nonexistent/updates.ini")), TcError);
}
