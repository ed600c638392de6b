/*
 * A tool button that shows one of two stored icons, by default a plus and a cross drawn by Sign on
 * 16-pixel transparent squares. SetPictures replaces both icons and shows the current one again;
 * SetPicture switches between them.
 */
#include "platform/widgets/TcToggleButton.h"

#include <QPainter>
#include <QPixmap>

namespace {
constexpr int kSize = 16;

// A thick sign on a transparent square, drawn with round ends.
QIcon Sign(const QColor& color, const QLineF& first, const QLineF& second)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 3-pixel pen with round caps; the lines are inset from the edges (3 px for the plus, 4 px
    // for the cross) so the caps are not clipped.
    painter.setPen(QPen(color, 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(first);
    painter.drawLine(second);
    return QIcon(pixmap);
}
}

TcToggleButton::TcToggleButton(QWidget* parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SetPictures(PlusIcon(), CrossIcon());
}

void TcToggleButton::SetPictures(const QIcon& picture0, const QIcon& picture1)
{
    m_pictures[0] = picture0;
    m_pictures[1] = picture1;
    // The shown index is kept, so replacing the pictures does not change the state.
    setIcon(m_pictures[m_picture]);
}

void TcToggleButton::SetPicture(int index)
{
    // Any index other than 1 becomes 0, so m_picture always indexes the array.
    m_picture = index == 1 ? 1 : 0;
    setIcon(m_pictures[m_picture]);
}

QIcon TcToggleButton::PlusIcon()
{
    // mid is 8.0, so each stroke of the plus runs from 3 to 13.
    constexpr double mid = kSize / 2.0;
    return Sign(QColor(40, 140, 40), QLineF(mid, 3, mid, kSize - 3), QLineF(3, mid, kSize - 3, mid));
}

QIcon TcToggleButton::CrossIcon()
{
    return Sign(QColor(200, 40, 40), QLineF(4, 4, kSize - 4, kSize - 4), QLineF(kSize - 4, 4, 4, kSize - 4));
}
