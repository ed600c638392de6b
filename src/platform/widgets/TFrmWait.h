#pragma once

#include <QWidget>

#include <memory>

// The "please wait" window shown while long work runs on the UI thread: no
// border, above other windows, centred on the screen, a running marquee bar.
// It has no parent, so it stays visible while the caller's window is
// disabled. Show paints it once before returning, so the caller can start
// working at once.
class TFrmWait : public QWidget
{
    Q_OBJECT

public:
    TFrmWait();

    // A shown wait window; it closes when the pointer goes.
    static std::unique_ptr<TFrmWait> Show();

private:
    void CentreOnScreen();
};
