/*
 * Downloads one HTTP or HTTPS address into a file through a proxy chosen from the local
 * configuration or the system, and reads and writes those proxy settings. DownloadIndy appends a
 * cache-busting number, checks the address, opens a QSaveFile and hands it to Fetch, which runs a
 * local event loop until the reply finishes or one of its own guards aborts it; the file is
 * committed to the target only after a clean fetch. Fetch, its lambdas and TooLarge all read
 * m_limits, so SetLimits or SetTimeout must be called before the download.
 */
#include "update/TcDownloader.h"

#include "base/TcError.h"
#include "base/TcFileWrite.h"
#include "storage/TcLocalConfig.h"
#include "update/TcDownloadError.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTimer>

#include <cerrno>

namespace {
const QString kOverrideSystem = QStringLiteral("http_proxy_override_system");
const QString kProxyEnabled = QStringLiteral("http_proxy_enabled");
const QString kProxyHost = QStringLiteral("http_proxy_host");
const QString kProxyPort = QStringLiteral("http_proxy_port");
const QString kOn = QStringLiteral("1");
constexpr int kCacheBusterRange = 10000;
constexpr int kMillisecondsPerSecond = 1000;
constexpr int kHighestPort = 65535;

QString Seconds(int milliseconds)
{
    // 30000 gives "30"; 1500 gives "1.5".
    return QString::number(double(milliseconds) / kMillisecondsPerSecond);
}

int PortOrDefault(int port)
{
    // 0, a negative number and 70000 all give kDefaultProxyPort.
    return port > 0 && port <= kHighestPort ? port : TcDownloader::kDefaultProxyPort;
}

// The first proxy the system names for the address, its credentials kept.
QNetworkProxy SystemProxy(const QUrl& address)
{
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(address));
    for (const QNetworkProxy& proxy : proxies) {
        // Entries without a host are skipped as well, so an empty list, or one holding only direct
        // entries, means a direct connection.
        if (proxy.type() == QNetworkProxy::NoProxy || proxy.hostName().isEmpty())
            continue;
        QNetworkProxy found = proxy;
        found.setPort(quint16(PortOrDefault(proxy.port())));
        return found;
    }
    return QNetworkProxy(QNetworkProxy::NoProxy);
}
} // namespace

TcDownloader::TcDownloader(QObject* parent) : QObject(parent)
{
}

void TcDownloader::SetTimeout(int milliseconds)
{
    // Only the stall limit changes; a later SetLimits replaces it again.
    m_limits.stallMs = milliseconds;
}

void TcDownloader::SetLimits(const TcDownloadLimits& limits)
{
    m_limits = limits;
}

void TcDownloader::DownloadIndy(const QString& url, const QString& target)
{
    // A random number from 0 to 9999 makes each request a new address, so a cache in between
    // cannot answer with an old copy; the check runs on this final address.
    const QUrl address = CheckedAddress(CacheBusted(url, QRandomGenerator::global()->bounded(kCacheBusterRange)));
    QSaveFile file(target);
    // Cleared so that the reason read after a failed open reflects this call and not an earlier
    // one.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw TcDownloadError(QStringLiteral("Не удалось создать файл %1: %2").arg(target, TcFileWrite::Reason(file)));
    try {
        Fetch(address, file);
    } catch (const TcDownloadError&) {
        // The temporary file is dropped, so the target keeps whatever it held before.
        file.cancelWriting();
        throw;
    }
    // The bytes the file still buffers meet a full disk here, and the reason
    // is taken before the temporary file goes.
    try {
        TcFileWrite::Commit(file, target);
    } catch (const TcIoError& error) {
        throw TcDownloadError(error.Message());
    }
}

QString TcDownloader::CacheBusted(const QString& url, int number)
{
    const QString separator = url.contains(QLatin1Char('?')) ? QStringLiteral("&r=") : QStringLiteral("?r=");
    return url + separator + QString::number(number);
}

QUrl TcDownloader::CheckedAddress(const QString& url)
{
    const QUrl address(url.trimmed());
    const QString scheme = address.scheme().toLower();
    // The scheme is compared lower-cased; the message shows the address as given, before trimming.
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")))
        throw TcDownloadError(QStringLiteral("Неверный адрес: %1").arg(url));
    return address;
}

// Raises TcDownloadError.
void TcDownloader::Fetch(const QUrl& address, QSaveFile& file)
{
    QNetworkAccessManager manager;
    manager.setProxy(ProxyFor(address));
    QNetworkRequest request(address);
    // Redirects are followed, except those leading from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.get(request);

    enum class Stop { None, Stalled, Overtime, TooLarge, WriteFailed };
    Stop stop = Stop::None;
    qint64 written = 0;
    QString writeReason;
    // The first reason wins. abort makes the reply fail and finish, and later calls from other
    // handlers must not overwrite why it stopped.
    const auto abort = [&](Stop why) {
        if (stop == Stop::None)
            stop = why;
        reply->abort();
    };
    const auto take = [&] {
        const QByteArray data = reply->readAll();
        // The limit is tested before anything is written, so the file never grows past maxBytes.
        // With Description's 65536 bytes, 60000 already kept and a chunk of 8000 arriving, the
        // download is aborted.
        if (written + data.size() > m_limits.maxBytes) {
            abort(Stop::TooLarge);
            return;
        }
        written += data.size();
        errno = 0;
        if (file.write(data) != data.size()) {
            // Taken now: the network calls that follow may set errno anew.
            writeReason = TcFileWrite::Reason(file);
            abort(Stop::WriteFailed);
        }
    };

    QEventLoop loop;
    QTimer stall;
    stall.setSingleShot(true);
    QTimer overall;
    overall.setSingleShot(true);
    // Every sign of life restarts the stall timer, while the overall timer runs once from the
    // start. Using reply as the context ties these connections to the reply's lifetime.
    connect(&stall, &QTimer::timeout, reply, [&] { abort(Stop::Stalled); });
    connect(&overall, &QTimer::timeout, reply, [&] { abort(Stop::Overtime); });
    connect(reply, &QNetworkReply::readyRead, reply, [&] {
        stall.start(m_limits.stallMs);
        take();
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64) {
        stall.start(m_limits.stallMs);
        HttpWork(reply, received);
    });
    // An announced length beyond the limit is refused before the body comes.
    connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        stall.start(m_limits.stallMs);
        // A missing length header reads as 0 and passes; an announced 100000 bytes against a 65536
        // limit aborts at once.
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > m_limits.maxBytes)
            abort(Stop::TooLarge);
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    stall.start(m_limits.stallMs);
    overall.start(m_limits.totalMs);
    // A reply that has already finished would never emit finished again, and the loop would wait
    // for ever.
    if (!reply->isFinished())
        loop.exec();
    stall.stop();
    overall.stop();
    // Bytes that arrived after the last readyRead are still in the reply. They are taken here
    // under the same size limit, and a TooLarge raised here is reported below.
    if (stop == Stop::None && reply->error() == QNetworkReply::NoError)
        take();
    // Read before deleteLater, which frees the reply once control returns to an event loop.
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    reply->deleteLater();

    // A reason set by the lambdas takes precedence over the reply's error, which after abort only
    // says the operation was cancelled. Overtime and TooLarge are marked refused; a stall and a
    // write failure are not.
    switch (stop) {
    case Stop::Stalled:
        throw TcDownloadError(QStringLiteral("Сервер не отвечает более %1 с: %2")
                                  .arg(Seconds(m_limits.stallMs), address.toDisplayString()));
    case Stop::Overtime:
        throw TcDownloadError(QStringLiteral("Загрузка %1 не завершилась за %2 с")
                                  .arg(address.toDisplayString(), Seconds(m_limits.totalMs)),
                              true);
    case Stop::TooLarge:
        throw TcDownloadError(TooLarge(address), true);
    case Stop::WriteFailed:
        throw TcDownloadError(QStringLiteral("Не удалось записать файл %1: %2").arg(file.fileName(), writeReason));
    case Stop::None:
        break;
    }
    if (error != QNetworkReply::NoError)
        throw TcDownloadError(errorText);
}

QString TcDownloader::TooLarge(const QUrl& address) const
{
    return QStringLiteral("Файл %1 больше допустимых %2 байт")
        .arg(address.toDisplayString(), QString::number(m_limits.maxBytes));
}

// Only a body of announced length moves the progress: a chunked one has no
// total to measure against.
void TcDownloader::HttpWork(QNetworkReply* reply, qint64 received)
{
    if (reply->rawHeader("Transfer-Encoding").toLower().contains("chunked"))
        return;
    bool ok = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    if (!ok || length <= 0)
        return;
    // Example: 512 of 2048 bytes gives 25; the product is formed in 64 bits before the division.
    Q_EMIT Progress(int(received * 100 / length));
}

bool TcDownloader::OverridesSystem()
{
    // Only the exact text "1" turns the override on; anything else, an empty value included,
    // leaves the system's proxy in charge.
    return TcLocalConfig::GetVal(kOverrideSystem) == kOn;
}

// The proxy a download of the address goes through.
QNetworkProxy TcDownloader::ProxyFor(const QUrl& address)
{
    if (!OverridesSystem())
        return SystemProxy(address);
    const TProxySettings settings = GetProxyServerFromConfig();
    // When the settings override the system but name no usable proxy, the download goes direct
    // rather than through the system's proxy.
    if (!settings.Enabled || settings.Host.isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    return QNetworkProxy(QNetworkProxy::HttpProxy, settings.Host, quint16(settings.Port));
}

TProxySettings TcDownloader::GetProxyServer()
{
    return OverridesSystem() ? GetProxyServerFromConfig() : GetProxyServerFromRegistry();
}

TProxySettings TcDownloader::GetProxyServerFromConfig()
{
    TProxySettings settings;
    settings.Enabled = TcLocalConfig::GetVal(kProxyEnabled) == kOn;
    settings.Host = TcLocalConfig::GetVal(kProxyHost).trimmed();
    // An empty or non-numeric port parses as 0 and becomes kDefaultProxyPort.
    settings.Port = PortOrDefault(TcLocalConfig::GetVal(kProxyPort).trimmed().toInt());
    return settings;
}

TProxySettings TcDownloader::GetProxyServerFromRegistry()
{
    // Any http address will do: the proxy rarely depends on the host.
    const QNetworkProxy proxy = SystemProxy(QUrl(QStringLiteral("http://example.com/")));
    TProxySettings settings;
    settings.Enabled = proxy.type() != QNetworkProxy::NoProxy;
    settings.Host = proxy.hostName();
    // SystemProxy has already replaced a missing port with the default; a direct connection
    // reports an empty host and the default port.
    settings.Port = settings.Enabled ? int(proxy.port()) : kDefaultProxyPort;
    return settings;
}

void TcDownloader::SaveProxySettings(const TProxySettings& proxySettings)
{
    TcLocalConfig::SetVal(kProxyEnabled, proxySettings.Enabled ? kOn : QStringLiteral("0"));
    TcLocalConfig::SetVal(kProxyHost, proxySettings.Host);
    // Written as given, as the settings dialog's field holds it; reading
    // falls back to the usual port for one out of range.
    const int port = proxySettings.Port > 0 ? proxySettings.Port : kDefaultProxyPort;
    TcLocalConfig::SetVal(kProxyPort, QString::number(port));
}
