#pragma once

#include <QImage>
#include <QWidget>

class QTimer;

// The splash window: a frameless, translucent window showing the splash
// picture (32 bits with per-pixel alpha), faded in by timerSplash. A picture
// that cannot be loaded or has no alpha channel leaves the window hidden, and
// start-up goes on without a splash. A click closes the window at once.
// TSplashController owns the window.
class TFrmSplash : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmSplash(const QString& picture = QStringLiteral(":/splash"), QWidget* parent = nullptr);

    bool HasPicture() const;
    int Opacity() const;
    const QTimer* Timer() const;

public Q_SLOTS:
    void timerSplashTimer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool LoadPicture(const QString& picture);
    void CentreOnScreen();

    QImage m_picture;
    int m_opacity = 0;
    QTimer* timerSplash = nullptr;
};
