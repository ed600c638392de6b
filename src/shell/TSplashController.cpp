#include "shell/TSplashController.h"

#include "shell/TFrmSplash.h"

#include <QCoreApplication>
#include <QThread>

TSplashController::TSplashController(const QString& picture) : m_picture(picture)
{
}

TSplashController::~TSplashController() = default;

void TSplashController::Show()
{
    if (!m_splash)
        m_splash = std::make_unique<TFrmSplash>(m_picture);
    WaitWhileVisible(*m_splash, 201, 5);
}

void TSplashController::Hide()
{
    if (!m_splash)
        return;
    if (HidePasses >= 0)
        WaitWhileVisible(*m_splash, HidePasses + 1, 20);
    m_splash->close();
    m_splash.reset();
}

TFrmSplash* TSplashController::Splash() const
{
    return m_splash.get();
}

// Processing events lets the fade timer run and a click close the splash,
// which ends the wait early.
void TSplashController::WaitWhileVisible(const TFrmSplash& splash, int passes, int passMs)
{
    for (int pass = 0; pass < passes && splash.isVisible(); ++pass) {
        QCoreApplication::processEvents();
        QThread::msleep(passMs);
    }
}
