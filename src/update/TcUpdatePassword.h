#pragma once

#include <QByteArray>

// The password of the update archives, shared with whoever publishes them;
// a build setting. Never written to a log or a message.
class TcUpdatePassword
{
public:
    static QByteArray Value();
};
