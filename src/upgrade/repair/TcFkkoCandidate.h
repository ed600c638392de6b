#pragma once

#include <QString>

// A code of the new waste catalogue offered for an old code, with the text
// of its line in the drop-down: "[" + code + "] " + title.
struct TcFkkoCandidate
{
    QString code;
    QString text;
};
