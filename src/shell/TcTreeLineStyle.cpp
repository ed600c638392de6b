#include "shell/TcTreeLineStyle.h"

#include <QPainter>
#include <QStyleOption>

void TcTreeLineStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    if (element == PE_IndicatorBranch && option != nullptr && painter != nullptr)
        DrawLines(*option, *painter);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// The branch cell of one row: a vertical line while siblings follow below,
// the upper half of it for the last item, and a horizontal line to the item.
void TcTreeLineStyle::DrawLines(const QStyleOption& option, QPainter& painter)
{
    const QRect& r = option.rect;
    const int midX = r.x() + r.width() / 2;
    const int midY = r.y() + r.height() / 2;
    QPen pen(option.palette.color(QPalette::Mid));
    pen.setStyle(Qt::DotLine);
    painter.save();
    painter.setPen(pen);
    if (option.state & QStyle::State_Item) {
        const int toX = (option.direction == Qt::RightToLeft) ? r.left() : r.right();
        painter.drawLine(midX, midY, toX, midY);
    }
    if (option.state & QStyle::State_Sibling)
        painter.drawLine(midX, r.top(), midX, r.bottom());
    else if (option.state & QStyle::State_Item)
        painter.drawLine(midX, r.top(), midX, midY);
    painter.restore();
}
