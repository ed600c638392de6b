#include "update/TcSystemProxy.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <map>

namespace {

// Sets or clears proxy variables of the environment for one test and puts
// the previous values back afterwards.
class ProxyEnvironment
{
public:
    ProxyEnvironment()
    {
        for (const char* name : kNames) {
            if (qEnvironmentVariableIsSet(name))
                m_saved[name] = qgetenv(name);
            qunsetenv(name);
        }
    }

    ~ProxyEnvironment()
    {
        for (const char* name : kNames) {
            const auto saved = m_saved.find(name);
            if (saved != m_saved.end())
                qputenv(name, saved->second);
            else
                qunsetenv(name);
        }
    }

    ProxyEnvironment(const ProxyEnvironment&) = delete;
    ProxyEnvironment& operator=(const ProxyEnvironment&) = delete;

private:
    static constexpr const char* kNames[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                             "all_proxy",  "ALL_PROXY",  "no_proxy",    "NO_PROXY"};
    std::map<const char*, QByteArray> m_saved;
};

} // namespace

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
