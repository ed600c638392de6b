#include "base/TcXmlText.h"

#include <algorithm>

QString TcXmlText::WithoutControls(const QString& text)
{
    const auto control = [](QChar c) {
        return c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r');
    };
    // Texts without control characters, nearly all, are shared, not copied.
    if (std::none_of(text.begin(), text.end(), control))
        return text;
    QString result = text;
    result.removeIf(control);
    return result;
}
