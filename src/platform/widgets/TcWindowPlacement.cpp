/*
 * Restores and saves window geometry through TcWindowGeometry, under a name that falls back to the
 * window's class name. The one-argument Restore loads the stored rectangle only to find the screen
 * its centre lands on. It then passes that screen's available geometry to the full Restore. The
 * full Restore applies the size and, when one is stored, the position, then fits the window into
 * the work area. WorkAreaAt falls back from the screen at a point to the window's own screen, then
 * to the primary screen.
 */
#include "platform/widgets/TcWindowPlacement.h"

#include "storage/TcWindowGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void TcWindowPlacement::Restore(QWidget* window, const QString& nameSpace)
{
    const QString name = NameSpace(window, nameSpace);
    // The screen is the one the window lands on.
    const QRect landing = TcWindowGeometry::Load(name, QRect(window->pos(), window->size()));
    Restore(window, name, WorkAreaAt(landing.center(), window));
}

void TcWindowPlacement::Restore(QWidget* window, const QString& nameSpace, const QRect& workArea)
{
    const QString name = NameSpace(window, nameSpace);
    // The loaded rectangle gives the size; its position is used only when HasStoredPosition says
    // one was stored.
    const QRect stored = TcWindowGeometry::Load(name, QRect(window->pos(), window->size()));
    const bool storedPosition = TcWindowGeometry::HasStoredPosition(name);
    window->resize(stored.size());
    if (storedPosition)
        window->move(stored.topLeft());
    // An invalid work area, when no screen was found, leaves the loaded geometry unfitted.
    if (!workArea.isValid())
        return;
    if (storedPosition)
        Fit(window, workArea);
    else // automatic placement stays; only the size must fit the work area
        window->resize(std::min(window->width(), workArea.width()), std::min(window->height(), workArea.height()));
}

void TcWindowPlacement::Save(const QWidget* window, const QString& nameSpace)
{
    TcWindowGeometry::Store(NameSpace(window, nameSpace), QRect(window->pos(), window->size()));
}

void TcWindowPlacement::Fit(QWidget* window, const QRect& workArea)
{
    const QRect fitted = TcWindowGeometry::Fit(QRect(window->pos(), window->size()), workArea);
    window->resize(fitted.size());
    window->move(fitted.topLeft());
}

QRect TcWindowPlacement::WorkArea(const QWidget* window)
{
    // The centre is taken from geometry, the client area.
    return WorkAreaAt(window->geometry().center(), window);
}

QRect TcWindowPlacement::WorkAreaAt(const QPoint& point, const QWidget* window)
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // An empty QRect when there is no screen at all; Restore treats it as having no work area.
    return screen ? screen->availableGeometry() : QRect();
}

QString TcWindowPlacement::NameSpace(const QWidget* window, const QString& nameSpace)
{
    // The class name comes from the meta-object, so each subclass with Q_OBJECT gets its own key
    // unless a namespace is given.
    return nameSpace.isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : nameSpace;
}
