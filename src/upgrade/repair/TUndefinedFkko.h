#pragma once

#include <QString>

// One old waste code without a new one: the row the repair lists ("[" + code
// + "] " + the old name), how many waste rows, limits and custom wastes use
// it, and the new code the user has chosen (empty until chosen).
struct TUndefinedFkko
{
    QString oldCode;
    QString title;
    int promCount = 0;
    int limitsCount = 0;
    int customCount = 0;
    QString newCode;
};
