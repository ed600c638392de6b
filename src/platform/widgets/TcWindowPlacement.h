#pragma once

#include <QRect>
#include <QString>

class QWidget;

// Remembered placement of a window through TcWindowGeometry, under a
// namespace that defaults to the window's class name. Before showing, Restore
// takes the stored size and, when a position is stored, the stored position
// (otherwise the window keeps its automatic placement), then fits the window
// to the work area of the screen it lands on. On closing, Save stores its
// position and size. Positions are those of the frame, sizes those of the
// client area, as QWidget::pos and QWidget::size give them.
class TcWindowPlacement
{
public:
    static void Restore(QWidget* window, const QString& nameSpace = QString());
    static void Restore(QWidget* window, const QString& nameSpace, const QRect& workArea);
    static void Save(const QWidget* window, const QString& nameSpace = QString());

    // Shrinks and moves the window into the work area.
    static void Fit(QWidget* window, const QRect& workArea);
    // The available geometry of the screen under the window's centre (the
    // window's own screen, or the primary one, when none is).
    static QRect WorkArea(const QWidget* window);

private:
    static QRect WorkAreaAt(const QPoint& point, const QWidget* window);
    static QString NameSpace(const QWidget* window, const QString& nameSpace);
};
