#pragma once

#include <QString>

// Text bound for an XML file the program writes.
class TcXmlText
{
public:
    // The text without the control characters XML 1.0 does not allow (all
    // below 0x20 but tab, line feed and carriage return); a name typed with
    // one would otherwise make the file unreadable.
    static QString WithoutControls(const QString& text);
};
