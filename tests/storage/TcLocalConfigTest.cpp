/*
 * Tests the key-value settings in local_config. Values and keys with quotes, Cyrillic text or an
 * empty value must round-trip, and a second SetVal must update the one row. A missing key reads as
 * empty, and an optional numeric scope keeps its own value. Remove clears a key in every scope,
 * and a value that is already present must be readable without being written.
 */
#include "storage/TcLocalConfig.h"

#include "support/DataSchemaFixture.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

class TcLocalConfigTest : public DataSchemaFixture
{
};

TEST_F(TcLocalConfigTest, WriteThenReadRoundTrips)
{
    struct Case
    {
        const char* key;
        const char* value;
    };
    // Since any key or value may hold double quotes, storing and lookup must escape them for the
    // SQL text.
    const Case cases[] = {
        {"allow_record_moving", "0"},
        {"http_proxy_host", "proxy.example.ru"},
        {"quoted", "say \"hello\" twice \"\""},     // the values of the table never hold quotes; any value may
        {"ключ_настройки", "значение с пробелами"}, // a Cyrillic key
        {"key \"with\" quotes", "1"},
        {"empty_value", ""},
    };
    // Every key is written before any is read, so a later write must not change an earlier key.
    for (const Case& c : cases)
        TcLocalConfig::SetVal(QString::fromUtf8(c.key), QString::fromUtf8(c.value));
    for (const Case& c : cases) {
        EXPECT_TRUE(TcLocalConfig::Exists(QString::fromUtf8(c.key))) << c.key;
        EXPECT_EQ(TcLocalConfig::GetVal(QString::fromUtf8(c.key)), QString::fromUtf8(c.value)) << c.key;
    }
}

TEST_F(TcLocalConfigTest, SecondSetValUpdatesTheOneRow)
{
    TcLocalConfig::SetVal(QStringLiteral("allow_record_moving"), QStringLiteral("1"));
    TcLocalConfig::SetVal(QStringLiteral("allow_record_moving"), QStringLiteral("0"));
    // The where clause restricts the row count to this key, so other rows in the table do not
    // affect the result.
    EXPECT_EQ(Rows(QStringLiteral("local_config"), QStringLiteral("where [key] = \"allow_record_moving\"")), 1);
    EXPECT_EQ(TcLocalConfig::GetVal(QStringLiteral("allow_record_moving")), QStringLiteral("0"));
}

TEST_F(TcLocalConfigTest, MissingKeyReadsAsEmptyText)
{
    EXPECT_FALSE(TcLocalConfig::Exists(QStringLiteral("no_such_key")));
    EXPECT_EQ(TcLocalConfig::GetVal(QStringLiteral("no_such_key")), QString());
}

TEST_F(TcLocalConfigTest, ScopesAreSeparate)
{
    TcLocalConfig::SetVal(QStringLiteral("org_only"), QStringLiteral("7"), 5);
    // A value written with scope 5 is invisible to the unscoped read and Exists.
    EXPECT_EQ(TcLocalConfig::GetVal(QStringLiteral("org_only")), QString());
    EXPECT_FALSE(TcLocalConfig::Exists(QStringLiteral("org_only")));
    EXPECT_TRUE(TcLocalConfig::Exists(QStringLiteral("org_only"), 5));
    EXPECT_EQ(TcLocalConfig::GetVal(QStringLiteral("org_only"), 5), QStringLiteral("7"));

    TcLocalConfig::SetVal(QStringLiteral("org_only"), QStringLiteral("installation"));
    TcLocalConfig::SetVal(QStringLiteral("org_only"), QStringLiteral("8"), 5);
    // After writes in both scopes, each scope keeps its own value.
    EXPECT_EQ(TcLocalConfig::GetVal(QStringLiteral("org_only")), QStringLiteral("installation"));
    EXPECT_EQ(TcLocalConfig::GetVal(QStringLiteral("org_only"), 5), QStringLiteral("8"));
}

TEST_F(TcLocalConfigTest, RemoveDeletesEveryScope)
{
    TcLocalConfig::SetVal(QStringLiteral("marker"), QStringLiteral("1"));
    TcLocalConfig::SetVal(QStringLiteral("marker"), QStringLiteral("1"), 3);
    TcLocalConfig::SetVal(QStringLiteral("other"), QStringLiteral("1"));
    // Remove without a scope also deletes the scope 3 row, while other keys stay.
    TcLocalConfig::Remove(QStringLiteral("marker"));
    EXPECT_FALSE(TcLocalConfig::Exists(QStringLiteral("marker")));
    EXPECT_FALSE(TcLocalConfig::Exists(QStringLiteral("marker"), 3));
    EXPECT_TRUE(TcLocalConfig::Exists(QStringLiteral("other")));
}

TEST_F(TcLocalConfigTest, ReadsTheShippedInstallationSettings)
{
    // Nothing in the test writes db_version, so the value must be in the data the fixture starts
    // with.
    EXPECT_EQ(TcLocalConfig::GetVal(QStringLiteral("db_version")), QStringLiteral("3.9.3"));
}
