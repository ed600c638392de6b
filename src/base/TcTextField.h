#pragma once

#include <QString>

// The state of a one-line text field that the input filters work on: its text
// and the caret position (0 = before the first character). Windows copy it out
// of their edit control and put the filtered result back.
struct TcTextField
{
    QString text;
    int cursor = 0;
};
