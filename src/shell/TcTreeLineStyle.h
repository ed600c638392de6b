#pragma once

#include <QProxyStyle>

// Draws the dotted lines that join a tree's items to their parents, which
// the application's style leaves out, under its own expand buttons.
class TcTreeLineStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // The application's style underneath.
    TcTreeLineStyle() = default;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    static void DrawLines(const QStyleOption& option, QPainter& painter);
};
