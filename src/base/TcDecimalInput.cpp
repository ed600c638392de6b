/*
 * Swaps in the system separator, then collapses doubled separators; each pass about halves a run,
 * so four points become two, then one.
 */
#include "base/TcDecimalInput.h"

#include "base/TcNumFormatter.h"

QString TcDecimalInput::Normalize(const QString& text, int passes)
{
    QString result = TcNumFormatter::Replace(text);
    for (int pass = 0; pass < passes; ++pass) {
        result.replace(QStringLiteral(".."), QStringLiteral("."));
        result.replace(QStringLiteral(",,"), QStringLiteral(","));
    }
    return result;
}
