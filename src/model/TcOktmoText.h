#pragma once

#include <QString>

// How an OKTMO code is shown in the views: "[code] region", the region read
// from the reference table [oktmo]; an empty code shows as an empty text.
class TcOktmoText
{
public:
    static QString Display(const QString& code);
    // The region of the code; empty when the reference lacks the code.
    static QString Region(const QString& code);
};
