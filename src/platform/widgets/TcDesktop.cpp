#include "platform/widgets/TcDesktop.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {

TcDesktop::Opener& CurrentOpener()
{
    static TcDesktop::Opener opener;
    return opener;
}

bool OpenLocal(const QString& path, bool folder)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir() != folder)
        return false;
    return TcDesktop::OpenUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

} // namespace

bool TcDesktop::OpenFolder(const QString& path)
{
    return OpenLocal(path, true);
}

bool TcDesktop::OpenFile(const QString& path)
{
    return OpenLocal(path, false);
}

bool TcDesktop::OpenUrl(const QUrl& url)
{
    if (!url.isValid() || url.isEmpty())
        return false;
    const Opener& opener = CurrentOpener();
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

void TcDesktop::SetOpener(Opener opener)
{
    CurrentOpener() = std::move(opener);
}
