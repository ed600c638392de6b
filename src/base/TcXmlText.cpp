#include "base/TcXmlText.h"

QString TcXmlText::WithoutControls(const QString& text)
{
    QString result = text;
    result.removeIf([](QChar c) {
        return c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r');
    });
    return result;
}
