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
    // Passes of 20 ms that Hide waits for the splash, plus one; a negative
    // value skips the wait.
    static inline int HidePasses = 80;

    explicit TSplashController(const QString& picture = QStringLiteral(":/splash"));
    ~TSplashController() override;

    // Creates the splash if there is none, then lets it fade in while it is
    // visible, for at most 201 passes of 5 ms.
    void Show();
    // Waits while the splash is visible (see HidePasses), then closes and
    // frees it.
    void Hide();

    TFrmSplash* Splash() const;

private:
    static void WaitWhileVisible(const TFrmSplash& splash, int passes, int passMs);

    QString m_picture;
    std::unique_ptr<TFrmSplash> m_splash;
};
