/*
 * Checks the splash window's fade-in timer, that a click closes it and drops its picture, and that
 * an opaque or missing picture gives no splash at all. The timer is driven by calling its slot
 * directly, so the fade is counted tick by tick without waiting. The controller tests show that
 * Show returns with the splash not visible, whether it never appeared or was clicked away, and
 * that Hide frees it. ClickSplashWhenShown must be armed before Show, since its polling runs only
 * while an event loop is processing events.
 */
#include "shell/TFrmSplash.h"

#include "shell/TSplashController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A picture without an alpha channel, as a 24-bit PNG.
QString WriteOpaquePicture(const QTemporaryDir& dir)
{
    // RGB888 has no alpha channel, which is the case under test; the size matches the 600×400
    // expected of the default splash.
    QImage image(600, 400, QImage::Format_RGB888);
    image.fill(Qt::darkBlue);
    const QString path = dir.filePath(QStringLiteral("opaque.png"));
    image.save(path, "PNG");
    return path;
}

// Clicks the splash as soon as the event loop runs with it on the screen.
void ClickSplashWhenShown(int attempts = 1000)
{
    // Each attempt looks for a visible splash among the top-level widgets and, if none is found,
    // queues the next attempt with a zero delay, up to the given number of attempts (1000 by
    // default).
    QTimer::singleShot(0, [attempts] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<TFrmSplash*>(widget) && widget->isVisible()) {
                QTest::mouseClick(widget, Qt::LeftButton);
                return;
            }
        }
        if (attempts > 1)
            ClickSplashWhenShown(attempts - 1);
    });
}

} // namespace

TEST(TFrmSplash, FadesInWithTheTimer)
{
    TFrmSplash splash;
    ASSERT_TRUE(splash.HasPicture());
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.size(), QSize(600, 400));
    EXPECT_EQ(splash.Opacity(), 0);
    EXPECT_TRUE(splash.Timer()->isActive());
    EXPECT_EQ(splash.Timer()->interval(), 15);

    // Sixteen ticks give 240, that is, 15 per tick. The seventeenth raises it to 255, and the
    // eighteenth leaves it at 255 and stops the timer.
    for (int tick = 1; tick <= 16; ++tick)
        splash.timerSplashTimer();
    EXPECT_EQ(splash.Opacity(), 240);
    splash.timerSplashTimer(); // 17th: full
    EXPECT_EQ(splash.Opacity(), 255);
    EXPECT_TRUE(splash.Timer()->isActive());
    splash.timerSplashTimer(); // 18th: stops
    EXPECT_EQ(splash.Opacity(), 255);
    EXPECT_FALSE(splash.Timer()->isActive());
}

TEST(TFrmSplash, ClickClosesIt)
{
    TFrmSplash splash;
    // One tick is enough for the splash to be on screen and able to take the click.
    splash.timerSplashTimer();
    QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.Timer()->isActive());
    EXPECT_FALSE(splash.HasPicture());
}

TEST(TFrmSplash, PictureWithoutAlphaGivesNoSplash)
{
    QTemporaryDir dir;
    const QString opaque = WriteOpaquePicture(dir);
    // Both an opaque picture and a file that does not exist leave the splash hidden and its timer
    // idle.
    const QString cases[] = {opaque, dir.filePath(QStringLiteral("missing.png"))};
    for (const QString& picture : cases) {
        TFrmSplash splash(picture);
        EXPECT_FALSE(splash.HasPicture()) << picture.toStdString();
        EXPECT_FALSE(splash.isVisible());
        EXPECT_FALSE(splash.Timer()->isActive());
    }
}

TEST(TSplashController, StartUpGoesOnWithoutSplash)
{
    QTemporaryDir dir;
    // With the opaque picture, Show still creates a splash object, which never becomes visible.
    TSplashController controller(WriteOpaquePicture(dir));
    controller.Show();
    ASSERT_NE(controller.Splash(), nullptr);
    EXPECT_FALSE(controller.Splash()->isVisible());
    controller.Hide();
    EXPECT_EQ(controller.Splash(), nullptr);
}

TEST(TSplashController, ClickEndsTheWaitAndHideFreesTheSplash)
{
    TSplashController controller;
    // The click is armed before Show, because Show waits until the splash has gone.
    ClickSplashWhenShown();
    controller.Show();
    ASSERT_NE(controller.Splash(), nullptr);
    EXPECT_FALSE(controller.Splash()->isVisible());
    controller.Hide();
    EXPECT_EQ(controller.Splash(), nullptr);
}
