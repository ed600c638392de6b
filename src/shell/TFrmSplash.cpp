/*
 * Loads a picture and, when it is 32-bit with alpha, sizes the window to it, centres it, shows it
 * and starts a timer that raises the paint opacity from 0 to 255 in steps of 15. paintEvent draws
 * the picture at that opacity over a cleared, transparent background. A mouse press stops the
 * timer, drops the picture and closes the window.
 */
#include "shell/TFrmSplash.h"

#include "base/log/TcLogger.h"
#include "shell/TcResources.h"

#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

// Each 15 ms tick adds 15 to the opacity, so the fade takes about 270 ms.
constexpr int kTickMs = 15;
constexpr int kStep = 15;

void LogSkippedSplash(const QString& text)
{
    try {
        TcLogger::Error(text);
    } catch (...) {
        // The splash is optional; a log that cannot be written must not stop start-up.
    }
}

} // namespace

TFrmSplash::TFrmSplash(const QString& picture, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmSplash"));
    setAttribute(Qt::WA_TranslucentBackground);
    resize(600, 400);
    timerSplash = new QTimer(this);
    timerSplash->setObjectName(QStringLiteral("timerSplash"));
    timerSplash->setInterval(kTickMs);
    connect(timerSplash, &QTimer::timeout, this, &TFrmSplash::timerSplashTimer);

    // On a failed load the window stays unshown at 600x400 and the timer never starts, so Opacity
    // stays 0.
    if (!LoadPicture(picture))
        return;
    // Resized to the picture before centring, because CentreOnScreen centres the current geometry.
    resize(m_picture.size());
    CentreOnScreen();
    show();
    timerSplash->start();
}

// Only a picture with per-pixel alpha can be blended; any other is dropped.
bool TFrmSplash::LoadPicture(const QString& picture)
{
    TcResources::Init();
    QImage image(picture);
    if (image.isNull()) {
        LogSkippedSplash(QStringLiteral("Splash picture cannot be loaded: ") + picture);
        return false;
    }
    if (image.depth() != 32 || !image.hasAlphaChannel()) {
        LogSkippedSplash(QStringLiteral("Wrong bitmap format - must be 32 bits/pixel"));
        return false;
    }
    m_picture = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return true;
}

void TFrmSplash::CentreOnScreen()
{
    if (const QScreen* screen = this->screen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

bool TFrmSplash::HasPicture() const
{
    return !m_picture.isNull();
}

int TFrmSplash::Opacity() const
{
    return m_opacity;
}

const QTimer* TFrmSplash::Timer() const
{
    return timerSplash;
}

// Full opacity comes with the 17th tick (17 x 15 = 255); the 18th overshoots
// and stops the timer.
void TFrmSplash::timerSplashTimer()
{
    m_opacity += kStep;
    if (m_opacity >= 256) {
        m_opacity = 255;
        timerSplash->stop();
    }
    update();
}

void TFrmSplash::paintEvent(QPaintEvent* /*event*/)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    // Source mode first wipes the previous frame to transparent; otherwise each fade step would
    // blend over the last one.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(m_opacity / 255.0);
    painter.drawImage(QPoint(0, 0), m_picture);
}

void TFrmSplash::mousePressEvent(QMouseEvent* /*event*/)
{
    timerSplash->stop();
    // With the picture gone, any later paint draws nothing and HasPicture returns false.
    m_picture = QImage();
    close();
}
