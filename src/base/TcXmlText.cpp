#include "base/TcXmlText.h"

namespace {
// The character starting at `at`: how many UTF-16 units it takes, and whether
// it may stand in an XML file.
struct Piece
{
    int units = 1;
    bool allowed = true;
};

Piece At(const QString& text, qsizetype at)
{
    const char16_t unit = text.at(at).unicode();
    if (unit < 0x20)
        return {1, unit == u'\t' || unit == u'\n' || unit == u'\r'};
    if (!QChar::isSurrogate(unit))
        return {1, !QChar::isNonCharacter(unit)};
    if (QChar::isHighSurrogate(unit) && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return {2, !QChar::isNonCharacter(QChar::surrogateToUcs4(unit, text.at(at + 1).unicode()))};
    return {1, false};
}

qsizetype FirstRefused(const QString& text)
{
    for (qsizetype at = 0; at < text.size();) {
        const Piece piece = At(text, at);
        if (!piece.allowed)
            return at;
        at += piece.units;
    }
    return -1;
}
}

QString TcXmlText::WithoutControls(const QString& text)
{
    // Texts with nothing to leave out, nearly all, are shared, not copied.
    const qsizetype first = FirstRefused(text);
    if (first < 0)
        return text;
    QString result = text.left(first);
    for (qsizetype at = first; at < text.size();) {
        const Piece piece = At(text, at);
        if (piece.allowed)
            result.append(text.constData() + at, piece.units);
        at += piece.units;
    }
    return result;
}
