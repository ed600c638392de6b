#include "shell/TSplashController.h"

#include "shell/TFrmSplash.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

TSplashController::TSplashController(const QString& picture) : m_picture(picture)
{
}

TSplashController::~TSplashController() = default;

void TSplashController::Show()
{
    if (!m_splash)
        m_splash = std::make_unique<TFrmSplash>(m_picture);
    QCoreApplication::processEvents();
}

void TSplashController::Hide()
{
    if (!m_splash)
        return;
    if (HidePasses >= 0)
        WaitWhileFading(*m_splash, HidePasses + 1);
    m_splash->close();
    m_splash.reset();
}

TFrmSplash* TSplashController::Splash() const
{
    return m_splash.get();
}

// Processing events lets the fade timer run and a click close the splash,
// which ends the wait early. The fade takes 18 ticks of 15 ms from the
// splash's creation, most of which start-up has spent working.
void TSplashController::WaitWhileFading(const TFrmSplash& splash, int passes)
{
    constexpr int kPassMs = 5;
    for (int pass = 0; pass < passes && splash.isVisible() && splash.Timer()->isActive(); ++pass) {
        QCoreApplication::processEvents();
        QThread::msleep(kPassMs);
    }
}
