/*
 * Stores a window's rectangle as four decimal texts in TAppCache under a caller-chosen namespace
 * and reads it back, each missing or unreadable value falling back to the caller's current one.
 * Fit clamps a rectangle into a work area, sizes first and positions second, so FitSpan never
 * receives a span longer than its area.
 */
#include "storage/TcWindowGeometry.h"

#include "storage/TAppCache.h"

#include <algorithm>

namespace {
const QString kLeft = QStringLiteral("left");
const QString kTop = QStringLiteral("top");
const QString kWidth = QStringLiteral("width");
const QString kHeight = QStringLiteral("height");

// The start of a span of the given length moved into [areaStart, areaStart + areaLength).
int FitSpan(int start, int length, int areaStart, int areaLength)
{
    // Example: start 1900, length 400, area starting at 0 with length 1920: the first test leaves
    // 1900, the second gives 1920 − 400 = 1520. A span longer than the area would end up before
    // areaStart, which is why Fit shortens it first.
    if (start < areaStart)
        start = areaStart;
    if (start + length > areaStart + areaLength)
        start = areaStart + areaLength - length;
    return start;
}
}

bool TcWindowGeometry::HasStoredPosition(const QString& nameSpace)
{
    return TAppCache::Exists(nameSpace, kLeft) || TAppCache::Exists(nameSpace, kTop);
}

int TcWindowGeometry::LoadValue(const QString& nameSpace, const QString& key, int current)
{
    bool ok = false;
    // Text that is not an integer, such as an empty or hand-edited value, leaves ok false and the
    // current value stands.
    const int value = TAppCache::GetVal(nameSpace, key, QString::number(current)).trimmed().toInt(&ok);
    return ok ? value : current;
}

QRect TcWindowGeometry::Load(const QString& nameSpace, const QRect& current)
{
    const int width = LoadValue(nameSpace, kWidth, current.width());
    const int height = LoadValue(nameSpace, kHeight, current.height());
    const int left = LoadValue(nameSpace, kLeft, current.left());
    const int top = LoadValue(nameSpace, kTop, current.top());
    return QRect(left, top, width, height);
}

void TcWindowGeometry::Store(const QString& nameSpace, const QRect& geometry)
{
    TAppCache::SetVal(nameSpace, kWidth, QString::number(geometry.width()));
    TAppCache::SetVal(nameSpace, kHeight, QString::number(geometry.height()));
    TAppCache::SetVal(nameSpace, kLeft, QString::number(geometry.left()));
    TAppCache::SetVal(nameSpace, kTop, QString::number(geometry.top()));
}

QRect TcWindowGeometry::Fit(const QRect& window, const QRect& workArea)
{
    const int width = std::min(window.width(), workArea.width());
    const int height = std::min(window.height(), workArea.height());
    const int left = FitSpan(window.left(), width, workArea.left(), workArea.width());
    const int top = FitSpan(window.top(), height, workArea.top(), workArea.height());
    return QRect(left, top, width, height);
}
