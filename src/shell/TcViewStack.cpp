/*
 * Sizes itself after the shown page only. Each page switch asks the layout again, so the new
 * page's hint takes effect.
 */
#include "shell/TcViewStack.h"

TcViewStack::TcViewStack(QWidget* parent) : QStackedWidget(parent)
{
    connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
}

QSize TcViewStack::sizeHint() const
{
    const QWidget* shown = currentWidget();
    return shown != nullptr ? shown->sizeHint() : QStackedWidget::sizeHint();
}

QSize TcViewStack::minimumSizeHint() const
{
    const QWidget* shown = currentWidget();
    return shown != nullptr ? shown->minimumSizeHint() : QStackedWidget::minimumSizeHint();
}
