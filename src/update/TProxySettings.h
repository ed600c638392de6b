#pragma once

#include <QString>

// A proxy server as the settings and the system describe it.
struct TProxySettings
{
    QString Host;
    int Port = 0;
    bool Enabled = false;
};
