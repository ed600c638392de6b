#pragma once

#include <QString>

// One section of the description file "updates.ini": the component's
// version, the address of its archive and, when the server gives it, the
// archive's SHA-256 in hexadecimal.
struct TcUpdateEntry
{
    bool Present = false;
    QString Version;
    QString Url;
    QString Hash;
};
