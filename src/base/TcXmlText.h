#pragma once

#include <QString>

// Text bound for an XML file the program writes.
class TcXmlText
{
public:
    // The text without the characters an XML file must not hold: the control
    // characters XML 1.0 does not allow (all below 0x20 but tab, line feed and
    // carriage return), the Unicode non-characters (U+FDD0 to U+FDEF and the
    // last two of every plane: U+FFFE, U+FFFF, U+1FFFE ... U+10FFFF) and a
    // surrogate without its pair. A name typed or pasted with one would
    // otherwise make the file unreadable.
    static QString WithoutControls(const QString& text);
};
