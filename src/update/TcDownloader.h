#pragma once

#include "update/TProxySettings.h"
#include "update/TcDownloadLimits.h"

#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkProxy;
class QNetworkReply;
class QSaveFile;

// Downloads one address into a file with an HTTP GET, through the proxy of
// the settings or of the system. The call returns when the download is over:
// it runs a local event loop meanwhile, so windows keep repainting and the
// command line needs nothing but a QCoreApplication.
class TcDownloader : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = TcDownloadLimits::kDefaultStallMs;
    static constexpr int kDefaultProxyPort = 3128;

    explicit TcDownloader(QObject* parent = nullptr);

    // How long the server may stay silent before the download is given up.
    void SetTimeout(int milliseconds);
    // The size and time limits; by default those of an archive.
    void SetLimits(const TcDownloadLimits& limits);

    // Writes the whole body to target (nothing on failure); raises
    // TcDownloadError, marked refused when the server answered beyond the
    // limits.
    void DownloadIndy(const QString& url, const QString& target);

    // The address with "?r=" or "&r=" and the number appended.
    static QString CacheBusted(const QString& url, int number);

    // The proxy of the settings when they override the system's, else the
    // system's for an http address.
    static TProxySettings GetProxyServer();
    static TProxySettings GetProxyServerFromConfig();
    // On Linux Qt reads the system's proxy from the environment.
    static TProxySettings GetProxyServerFromRegistry();
    static void SaveProxySettings(const TProxySettings& proxySettings);

Q_SIGNALS:
    // Percent of the body received, when the server announced its length.
    void Progress(int percent);

private:
    static bool OverridesSystem();
    static QNetworkProxy ProxyFor(const QUrl& address);
    static QUrl CheckedAddress(const QString& url);
    void HttpWork(QNetworkReply* reply, qint64 received);
    void Fetch(const QUrl& address, QSaveFile& file);
    QString TooLarge(const QUrl& address) const;

    TcDownloadLimits m_limits = TcDownloadLimits::Archive();
};
