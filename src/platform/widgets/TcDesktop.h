#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Hands folders, files and addresses to the desktop's default application
// (file browser, viewer, web browser, mail program). Each call returns false
// when the item is missing or nothing on the desktop takes it (on Linux: no
// default application for its type, or no launcher); an application that
// starts and then fails is not seen.
class TcDesktop
{
public:
    // Opens an address; tests replace it to record instead of opening.
    using Opener = std::function<bool(const QUrl& url)>;

    static bool OpenFolder(const QString& path);
    static bool OpenFile(const QString& path);
    static bool OpenUrl(const QUrl& url);

    // An empty opener puts back the desktop's own.
    static void SetOpener(Opener opener);
};
