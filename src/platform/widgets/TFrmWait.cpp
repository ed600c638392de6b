/*
 * Builds the frameless, always-on-top busy window, a bold caption over an endless progress bar,
 * and shows it centred on the primary screen before the caller starts blocking work. Show hands
 * ownership to the caller, and destroying the returned pointer removes the window.
 */
#include "platform/widgets/TFrmWait.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TFrmWait::TFrmWait() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TFrmWait"));
    // Showing without activation leaves the keyboard focus with the caller's window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* label = new QLabel(QStringLiteral("Пожалуйста, подождите"), this);
    label->setObjectName(QStringLiteral("lblWait"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignCenter);
    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("pbWait"));
    bar->setAccessibleName(QStringLiteral("Пожалуйста, подождите"));
    bar->setRange(0, 0); // marquee
    bar->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(label);
    layout->addWidget(bar);
    setStyleSheet(QStringLiteral("TFrmWait { border: 1px solid #7a8a99; background: #ffffff; }"));
    // A plain QWidget subclass paints its style-sheet border and background only with this
    // attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(300, 70);
}

std::unique_ptr<TFrmWait> TFrmWait::Show()
{
    auto wait = std::make_unique<TFrmWait>();
    wait->CentreOnScreen();
    wait->show();
    // repaint paints the window at once instead of waiting for the event loop.
    wait->repaint();
    // The caller works on this thread next: let the window reach the screen.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return wait;
}

void TFrmWait::CentreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
}
