/*
 * Shows or reads the message in the status bar of the main window that holds a widget. StatusBarOf
 * returns null for a null widget or a top-level window that is not a QMainWindow, and then Show
 * does nothing and Shown returns empty.
 */
#include "platform/widgets/TcStatusLine.h"

#include <QMainWindow>
#include <QStatusBar>

namespace {

QStatusBar* StatusBarOf(const QWidget* from)
{
    auto* main = from ? qobject_cast<QMainWindow*>(from->window()) : nullptr;
    return main ? main->statusBar() : nullptr;
}

} // namespace

void TcStatusLine::Show(const QWidget* from, const QString& text)
{
    if (QStatusBar* bar = StatusBarOf(from))
        bar->showMessage(text, kShownMs);
}

QString TcStatusLine::Shown(const QWidget* from)
{
    const QStatusBar* bar = StatusBarOf(from);
    return bar ? bar->currentMessage() : QString();
}
