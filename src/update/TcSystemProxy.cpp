#include "update/TcSystemProxy.h"

#include "update/TcDownloader.h"

#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>

QString TcSystemProxy::Describe()
{
    // Any http address will do: no update address is known before the
    // settings are read, and the proxy rarely depends on the host.
    return Describe(QUrl(QStringLiteral("http://example.com/")));
}

QString TcSystemProxy::Describe(const QUrl& address)
{
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(address));
    for (const QNetworkProxy& proxy : proxies) {
        if (proxy.type() == QNetworkProxy::NoProxy || proxy.hostName().isEmpty())
            continue;
        // A proxy named without a port listens on the usual one.
        const int port = proxy.port() > 0 ? proxy.port() : TcDownloader::kDefaultProxyPort;
        return proxy.hostName() + QLatin1Char(':') + QString::number(port);
    }
    return QString();
}
