#pragma once

#include <QString>
#include <QUrl>

// The proxy the operating system sets for web addresses, as the settings
// dialog shows it. On Linux Qt takes it from the environment (http_proxy,
// no_proxy).
class TcSystemProxy
{
public:
    // "host:port" of the system's proxy for an http address, or the empty
    // text when the system has none.
    static QString Describe();
    static QString Describe(const QUrl& address);
};
