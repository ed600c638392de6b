#pragma once

#include <QRect>
#include <QString>

// Remembered geometry of the reference selection windows, kept in TAppCache
// under the window's class name with the keys "left", "top", "width" and
// "height" (decimal text). A window on opening: if HasStoredPosition, it
// switches to stored placement; it takes Load (each value defaulting to its
// current one) and then Fit to the screen's work area. On closing it calls
// Store.
class TcWindowGeometry
{
public:
    static bool HasStoredPosition(const QString& nameSpace);
    static QRect Load(const QString& nameSpace, const QRect& current);
    static void Store(const QString& nameSpace, const QRect& geometry);

    // Shrinks the window to the work area where it is larger, moves it to the
    // work area's left or top edge where it starts before it, then moves it
    // left or up until its right and bottom edges are inside.
    static QRect Fit(const QRect& window, const QRect& workArea);

private:
    static int LoadValue(const QString& nameSpace, const QString& key, int current);
};
