#include "platform/widgets/TcDesktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>

namespace {

constexpr int kQueryTimeoutMs = 3000;

// Whether the desktop names a default application for the address. The
// desktop's launcher starts even when nothing takes the item and then fails
// unseen, so the association is asked first where the desktop can tell
// (xdg-mime); where it cannot, the launcher's own answer stands.
bool HasDefaultApplication(const QUrl& url)
{
#ifdef Q_OS_LINUX
    const QString type = url.isLocalFile() ? QMimeDatabase().mimeTypeForFile(url.toLocalFile()).name()
                                           : QStringLiteral("x-scheme-handler/") + url.scheme();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForFinished(kQueryTimeoutMs) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return true;
    return !query.readAllStandardOutput().trimmed().isEmpty();
#else
    Q_UNUSED(url);
    return true;
#endif
}

bool OpenOnDesktop(const QUrl& url)
{
    return HasDefaultApplication(url) && QDesktopServices::openUrl(url);
}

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
    return opener ? opener(url) : OpenOnDesktop(url);
}

void TcDesktop::SetOpener(Opener opener)
{
    CurrentOpener() = std::move(opener);
}
