#include "update/TcDownloader.h"

#include "storage/TcLocalConfig.h"
#include "support/DataSchemaFixture.h"
#include "support/SmallDisk.h"
#include "support/TestHttpServer.h"
#include "update/ProxyEnvironment.h"
#include "update/TcDownloadError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

using Mode = TestHttpServer::Mode;

class TcDownloaderTest : public DataSchemaFixture
{
protected:
    // Downloads path from the server into "target.bin", recording the
    // progress; returns the file's content.
    QByteArray Download(const QString& url)
    {
        TcDownloader downloader;
        if (m_limits.maxBytes > 0)
            downloader.SetLimits(m_limits);
        downloader.SetTimeout(m_timeout);
        QObject::connect(&downloader, &TcDownloader::Progress, [this](int percent) { m_percents << percent; });
        downloader.DownloadIndy(url, Path(QStringLiteral("target.bin")));
        QFile file(Path(QStringLiteral("target.bin")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray Body() { return QByteArray(200000, 'a') + QByteArray(1000, 'b'); }

    void UseConfiguredProxy(bool enabled, quint16 port)
    {
        TcLocalConfig::SetVal(QStringLiteral("http_proxy_override_system"), QStringLiteral("1"));
        TcLocalConfig::SetVal(QStringLiteral("http_proxy_enabled"),
                              enabled ? QStringLiteral("1") : QStringLiteral("0"));
        TcLocalConfig::SetVal(QStringLiteral("http_proxy_host"), QStringLiteral("127.0.0.1"));
        TcLocalConfig::SetVal(QStringLiteral("http_proxy_port"), QString::number(port));
    }

    const ProxyEnvironment m_environment;
    TestHttpServer m_server;
    QList<int> m_percents;
    int m_timeout = TcDownloader::kDefaultTimeoutMs;
    TcDownloadLimits m_limits;
};

} // namespace

TEST_F(TcDownloaderTest, BodyOfKnownLengthWithProgress)
{
    m_server.Serve(QStringLiteral("/files/a.zip"), Body());
    EXPECT_EQ(Download(m_server.Base() + QStringLiteral("files/a.zip")), Body());
    ASSERT_FALSE(m_percents.isEmpty());
    EXPECT_EQ(m_percents.last(), 100);
    for (qsizetype i = 1; i < m_percents.size(); ++i)
        EXPECT_LE(m_percents[i - 1], m_percents[i]);
    ASSERT_EQ(m_server.Requests().size(), 1);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^/files/a\\.zip\\?r=\\d{1,4}$")).match(m_server.Requests()[0]).hasMatch())
        << m_server.Requests()[0].toStdString();
}

TEST_F(TcDownloaderTest, BodyWithoutLengthMovesNoProgress)
{
    for (const Mode mode : {Mode::Chunked, Mode::NoLength}) {
        m_percents.clear();
        m_server.Serve(QStringLiteral("/b.zip"), Body(), mode);
        EXPECT_EQ(Download(m_server.Base() + QStringLiteral("b.zip")), Body());
        EXPECT_TRUE(m_percents.isEmpty()) << int(mode);
    }
}

TEST_F(TcDownloaderTest, CacheBustingParameter)
{
    EXPECT_EQ(TcDownloader::CacheBusted(QStringLiteral("http://h/u.ini"), 42), QStringLiteral("http://h/u.ini?r=42"));
    EXPECT_EQ(TcDownloader::CacheBusted(QStringLiteral("http://h/get?f=u.ini"), 9999),
              QStringLiteral("http://h/get?f=u.ini&r=9999"));
    m_server.Serve(QStringLiteral("/get"), "x");
    Download(m_server.Base() + QStringLiteral("get?f=u.ini"));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^/get\\?f=u\\.ini&r=\\d{1,4}$")).match(m_server.Requests()[0]).hasMatch());
}

TEST_F(TcDownloaderTest, FailuresRaiseTheDownloadErrorAndWriteNothing)
{
    m_server.Serve(QStringLiteral("/stall"), "part of the body", Mode::Stall);
    QString unreachable;
    {
        TestHttpServer closed;
        unreachable = closed.Base() + QStringLiteral("updates.ini");
    }
    m_timeout = 300;
    const QString urls[] = {unreachable, m_server.Base() + QStringLiteral("missing"),
                            m_server.Base() + QStringLiteral("stall"), QStringLiteral("ftp://127.0.0.1/x"),
                            QStringLiteral("not an address")};
    for (const QString& url : urls) {
        try {
            Download(url);
            ADD_FAILURE() << url.toStdString();
        } catch (const TcDownloadError& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("Не удается загрузить обновления. Проверьте соединение с интернетом."));
            EXPECT_FALSE(e.Reason().isEmpty());
        }
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("target.bin")))) << url.toStdString();
    }
}

TEST_F(TcDownloaderTest, StalledServerNamesTheTimeout)
{
    m_server.Serve(QStringLiteral("/stall"), "part", Mode::Stall);
    m_timeout = 200;
    try {
        Download(m_server.Base() + QStringLiteral("stall"));
        ADD_FAILURE();
    } catch (const TcDownloadError& e) {
        EXPECT_TRUE(e.Reason().startsWith(QStringLiteral("Сервер не отвечает более 0.2 с")))
            << e.Reason().toStdString();
    }
}

// An endless body fills no disk: whatever the server announces, no more
// than the limit is taken, and the refusal names the cause.
TEST_F(TcDownloaderTest, BodyBeyondTheSizeLimitIsRefused)
{
    m_limits = {1000, m_timeout, 60000};
    for (const Mode mode : {Mode::Length, Mode::Chunked, Mode::NoLength}) {
        m_server.Serve(QStringLiteral("/big"), QByteArray(1001, 'x'), mode);
        m_server.Serve(QStringLiteral("/fits"), QByteArray(1000, 'x'), mode);
        EXPECT_EQ(Download(m_server.Base() + QStringLiteral("fits")).size(), 1000) << int(mode);
        QFile::remove(Path(QStringLiteral("target.bin")));
        try {
            Download(m_server.Base() + QStringLiteral("big"));
            ADD_FAILURE() << int(mode);
        } catch (const TcDownloadError& e) {
            EXPECT_TRUE(e.Refused());
            EXPECT_TRUE(e.Reason().contains(QStringLiteral("больше допустимых 1000 байт"))) << e.Reason().toStdString();
        }
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("target.bin")))) << int(mode);
    }
}

// A server that never stays silent long enough for the stall limit is
// still stopped by the limit of the whole download.
TEST_F(TcDownloaderTest, SlowBodyIsRefusedAfterTheTotalTime)
{
    m_server.Serve(QStringLiteral("/slow"), Body(), Mode::Paced);
    m_limits = {TcDownloadLimits::Archive().maxBytes, 5000, 100};
    try {
        Download(m_server.Base() + QStringLiteral("slow"));
        ADD_FAILURE();
    } catch (const TcDownloadError& e) {
        EXPECT_TRUE(e.Refused());
        EXPECT_TRUE(e.Reason().endsWith(QStringLiteral("не завершилась за 0.1 с"))) << e.Reason().toStdString();
    }
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("target.bin"))));
}

TEST_F(TcDownloaderTest, ConfiguredProxySeesTheRequest)
{
    TestHttpServer proxy;
    proxy.Serve(QStringLiteral("/a.zip"), "through the proxy");
    UseConfiguredProxy(true, proxy.Port());
    EXPECT_EQ(Download(m_server.Base() + QStringLiteral("a.zip")), QByteArray("through the proxy"));
    EXPECT_TRUE(m_server.Requests().isEmpty());
    ASSERT_EQ(proxy.Requests().size(), 1);
    EXPECT_TRUE(proxy.Requests()[0].startsWith(m_server.Base() + QStringLiteral("a.zip?r=")))
        << proxy.Requests()[0].toStdString();
}

TEST_F(TcDownloaderTest, DisabledConfiguredProxyOverridesTheSystemOne)
{
    TestHttpServer proxy;
    qputenv("http_proxy", proxy.Base().toUtf8());
    UseConfiguredProxy(false, proxy.Port());
    m_server.Serve(QStringLiteral("/a.zip"), "direct");
    EXPECT_EQ(Download(m_server.Base() + QStringLiteral("a.zip")), QByteArray("direct"));
    EXPECT_TRUE(proxy.Requests().isEmpty());
}

TEST_F(TcDownloaderTest, SystemProxyFromTheEnvironmentSeesTheRequest)
{
    TestHttpServer proxy;
    proxy.Serve(QStringLiteral("/a.zip"), "through the system proxy");
    qputenv("http_proxy", proxy.Base().toUtf8());
    EXPECT_EQ(Download(m_server.Base() + QStringLiteral("a.zip")), QByteArray("through the system proxy"));
    EXPECT_TRUE(m_server.Requests().isEmpty());
    ASSERT_EQ(proxy.Requests().size(), 1);
    EXPECT_TRUE(proxy.Requests()[0].startsWith(m_server.Base()));
}

TEST_F(TcDownloaderTest, ProxySettingsRoundTrip)
{
    TcDownloader::SaveProxySettings({QStringLiteral("gate.local"), 0, true});
    EXPECT_EQ(TcLocalConfig::GetVal(QStringLiteral("http_proxy_port")), QStringLiteral("3128"));
    EXPECT_EQ(TcLocalConfig::GetVal(QStringLiteral("http_proxy_enabled")), QStringLiteral("1"));
    TcLocalConfig::SetVal(QStringLiteral("http_proxy_override_system"), QStringLiteral("1"));
    const TProxySettings configured = TcDownloader::GetProxyServer();
    EXPECT_TRUE(configured.Enabled);
    EXPECT_EQ(configured.Host, QStringLiteral("gate.local"));
    EXPECT_EQ(configured.Port, 3128);

    TcLocalConfig::SetVal(QStringLiteral("http_proxy_override_system"), QStringLiteral("0"));
    EXPECT_FALSE(TcDownloader::GetProxyServer().Enabled);
    qputenv("http_proxy", "http://sys.local:8081");
    const TProxySettings system = TcDownloader::GetProxyServer();
    EXPECT_TRUE(system.Enabled);
    EXPECT_EQ(system.Host, QStringLiteral("sys.local"));
    EXPECT_EQ(system.Port, 8081);
    qputenv("http_proxy", "http://sys.local");
    EXPECT_EQ(TcDownloader::GetProxyServer().Port, 3128);
}

// A download that fills the disk says so in Russian and leaves no file.
TEST_F(TcDownloaderTest, AFullDiskIsNamedAsSuch)
{
    const SmallDisk disk("64k");
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small disk needs root";
    m_server.Serve(QStringLiteral("/big.zip"), Body());
    const QString target = QDir(disk.Path()).filePath(QStringLiteral("big.zip"));
    TcDownloader downloader;
    try {
        downloader.DownloadIndy(m_server.Base() + QStringLiteral("big.zip"), target);
        ADD_FAILURE() << "the download went through";
    } catch (const TcDownloadError& e) {
        EXPECT_TRUE(e.Reason().contains(QStringLiteral("на диске нет свободного места"))) << e.Reason().toStdString();
    }
    EXPECT_FALSE(QFile::exists(target));
}
