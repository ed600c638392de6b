#pragma once

#include "shell/TTundravisController.h"

#include <QString>

#include <memory>

class TFrmSplash;

// Shows the splash at start-up and takes it away before the message loop.
// Owns the splash window from Show until Hide (or its own destruction, when
// start-up ends without a main window).
class TSplashController : public TTundravisController
{
public:
    // Passes of 5 ms that Hide waits at most for the splash to fade in, plus
    // one; a negative value skips the wait.
    static inline int HidePasses = 80;

    explicit TSplashController(const QString& picture = QStringLiteral(":/splash"));
    ~TSplashController() override;

    // Creates the splash if there is none and lets it paint; start-up goes on
    // while it fades in.
    void Show();
    // Waits while the splash is still fading in (see HidePasses), so that it
    // does not merely flash, then closes and frees it.
    void Hide();

    TFrmSplash* Splash() const;

private:
    static void WaitWhileFading(const TFrmSplash& splash, int passes);

    QString m_picture;
    std::unique_ptr<TFrmSplash> m_splash;
};
