#pragma once

#include <QString>

class QWidget;

// A passing notice in the status line of the main window that holds the
// widget, for what the program did on its own (a value it corrected) and the
// user should see without a box to close. Nothing happens outside a main
// window.
class TcStatusLine
{
public:
    static constexpr int kShownMs = 15000;

    static void Show(const QWidget* from, const QString& text);
    // The text the main window of the widget shows, empty when none.
    static QString Shown(const QWidget* from);
};
