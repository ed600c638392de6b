/*
 * Paints the program's icon in two passes. A landscape is drawn on a 100 × 100 logical canvas
 * scaled to the requested size, then used as a texture to fill a rounded tile on a transparent
 * image. The helper painters run in a fixed order, each later layer covering the earlier ones, and
 * they share the painter's pen state. Icon collects one pixmap for each size that Sizes lists.
 */
#include "platform/widgets/TcAppIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

namespace {

// The splash's colours.
const QColor kSkyTop(19, 64, 104);
const QColor kSkyMiddle(31, 110, 148);
const QColor kSkyHorizon(110, 160, 186);
const QColor kSun(250, 242, 205);
const QColor kSnow(236, 244, 246);
const QColor kSnowShade(200, 221, 230);
const QColor kGrass(147, 185, 153);
const QColor kGrassShade(113, 158, 121);

// Coordinates below are on a 100 × 100 canvas scaled to the icon's size.
constexpr qreal kCanvas = 100.0;
constexpr qreal kCornerRadius = 18.0;

QPainterPath Tile()
{
    QPainterPath tile;
    // The tile leaves a 2-unit transparent margin on each side: 5.12 pixels at size 256 and 0.32
    // pixels at size 16.
    tile.addRoundedRect(QRectF(2, 2, 96, 96), kCornerRadius, kCornerRadius);
    return tile;
}

void PaintSky(QPainter& painter)
{
    QLinearGradient sky(0, 0, 0, kCanvas);
    sky.setColorAt(0.0, kSkyTop);
    sky.setColorAt(0.55, kSkyMiddle);
    // Below 0.75 of the height the gradient pads with the horizon colour, which shows behind the
    // hill and the grass.
    sky.setColorAt(0.75, kSkyHorizon);
    painter.fillRect(QRectF(0, 0, kCanvas, kCanvas), sky);
}

void PaintSun(QPainter& painter)
{
    const QPointF centre(70, 30);
    QRadialGradient glow(centre, 22);
    glow.setColorAt(0.0, QColor(kSun.red(), kSun.green(), kSun.blue(), 110));
    glow.setColorAt(1.0, QColor(kSun.red(), kSun.green(), kSun.blue(), 0));
    // The no-pen setting stays on the painter, so the hill and grass drawn after this also have no
    // outline; they depend on this call coming first.
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, 22, 22);
    painter.setBrush(kSun);
    painter.drawEllipse(centre, 10, 10);
}

void PaintHill(QPainter& painter)
{
    QPainterPath hill(QPointF(0, 66));
    hill.cubicTo(QPointF(22, 58), QPointF(40, 64), QPointF(58, 56));
    hill.cubicTo(QPointF(72, 50), QPointF(86, 50), QPointF(100, 57));
    hill.lineTo(100, 100);
    hill.lineTo(0, 100);
    hill.closeSubpath();
    QLinearGradient snow(0, 50, 0, 80);
    snow.setColorAt(0.0, kSnow);
    snow.setColorAt(1.0, kSnowShade);
    painter.setBrush(snow);
    painter.drawPath(hill);
}

void PaintGrass(QPainter& painter)
{
    QPainterPath band(QPointF(0, 80));
    band.cubicTo(QPointF(30, 74), QPointF(62, 82), QPointF(100, 76));
    band.lineTo(100, 100);
    band.lineTo(0, 100);
    band.closeSubpath();
    QLinearGradient grass(0, 74, 0, 100);
    grass.setColorAt(0.0, kGrass);
    grass.setColorAt(1.0, kGrassShade);
    painter.setBrush(grass);
    painter.drawPath(band);
}

} // namespace

QList<int> TcAppIcon::Sizes()
{
    return {16, 32, 48, 64, 128, 256};
}

QImage TcAppIcon::Paint(int size)
{
    QImage scene(size, size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scene);
    painter.setRenderHint(QPainter::Antialiasing);
    // For example, size 16 gives a factor of 0.16, so the sun's core of radius 10 becomes 1.6
    // pixels.
    painter.scale(size / kCanvas, size / kCanvas);
    PaintSky(painter);
    PaintSun(painter);
    PaintHill(painter);
    PaintGrass(painter);
    painter.end();

    // The scene fills the rounded tile as its brush: a clip path would leave
    // the corners jagged, an antialiased fill keeps them smooth.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(scene));
    // The path is mapped instead of scaling the painter, because a scaled painter would also scale
    // the texture brush and the scene would no longer line up with the image's pixels.
    painter.drawPath(QTransform::fromScale(size / kCanvas, size / kCanvas).map(Tile()));
    painter.end();
    return image;
}

QIcon TcAppIcon::Icon()
{
    QIcon icon;
    for (const int size : Sizes())
        icon.addPixmap(QPixmap::fromImage(Paint(size)));
    return icon;
}
