#include "update/TcSystemProxy.h"

#include "update/ProxyEnvironment.h"

#include <gtest/gtest.h>

TEST(TcSystemProxy, EmptyWithoutSystemProxy)
{
    const ProxyEnvironment environment;
    EXPECT_EQ(TcSystemProxy::Describe(), QString());
}

TEST(TcSystemProxy, HostAndPortOfTheSystemProxy)
{
    struct Case
    {
        const char* variable;
        const char* expected;
    };
    const Case cases[] = {
        {"http://proxy.local:3128", "proxy.local:3128"},
        {"http://10.0.0.7:8080/", "10.0.0.7:8080"},
        {"http://user:secret@gate.local:3129", "gate.local:3129"},
        {"http://gate.local", "gate.local:3128"},
    };
    for (const Case& c : cases) {
        const ProxyEnvironment environment;
        qputenv("http_proxy", c.variable);
        EXPECT_EQ(TcSystemProxy::Describe(), QString::fromLatin1(c.expected)) << c.variable;
    }
}

TEST(TcSystemProxy, AddressExcludedByNoProxyHasNone)
{
    const ProxyEnvironment environment;
    qputenv("http_proxy", "http://proxy.local:3128");
    qputenv("no_proxy", "updates.local");
    EXPECT_EQ(TcSystemProxy::Describe(QUrl(QStringLiteral("http://updates.local/nvos/"))), QString());
    EXPECT_EQ(TcSystemProxy::Describe(QUrl(QStringLiteral("http://other.local/"))), QStringLiteral("proxy.local:3128"));
}
