/*
 * Checks the application icon at every size in its list: the painted square image and the window
 * icon built from the same list. The first test samples fixed fractions of each image with loose
 * colour tests and checks that two corners are transparent. The second test compares the window
 * icon's available widths with the size list.
 */
#include "platform/widgets/TcAppIcon.h"

#include <gtest/gtest.h>

namespace {

// True when blue exceeds red by more than 40 and the pixel is fully opaque.
bool Bluish(QRgb pixel)
{
    return qBlue(pixel) > qRed(pixel) + 40 && qAlpha(pixel) == 255;
}

bool Greenish(QRgb pixel)
{
    return qGreen(pixel) > qRed(pixel) + 15 && qGreen(pixel) > qBlue(pixel) && qAlpha(pixel) == 255;
}

bool Snowy(QRgb pixel)
{
    return qRed(pixel) > 190 && qGreen(pixel) > 200 && qBlue(pixel) > 200 && qAlpha(pixel) == 255;
}

} // namespace

// The picture keeps its parts at every size a desktop theme asks for, the
// smallest included: sky above, snow, grass below, corners cut away.
TEST(TcAppIconTest, EverySizeShowsSkySnowAndGrass)
{
    const QList<int> sizes = TcAppIcon::Sizes();
    EXPECT_EQ(sizes, (QList<int>{16, 32, 48, 64, 128, 256}));
    for (const int size : sizes) {
        SCOPED_TRACE(size);
        const QImage image = TcAppIcon::Paint(size);
        ASSERT_EQ(image.size(), QSize(size, size));
        // Maps fractions of the side to a pixel. At size 16, (0.25, 0.2) reads pixel (4, 3); at
        // 256 it reads (64, 51).
        const auto at = [&](double x, double y) { return image.pixel(int(x * size), int(y * size)); };
        EXPECT_TRUE(Bluish(at(0.25, 0.2)));
        EXPECT_TRUE(Snowy(at(0.5, 0.7)));
        EXPECT_TRUE(Greenish(at(0.5, 0.93)));
        // The corners must be fully transparent, not just pale.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(size - 1, size - 1)), 0);
    }
}

TEST(TcAppIconTest, WindowIconHoldsEverySize)
{
    const QIcon icon = TcAppIcon::Icon();
    ASSERT_FALSE(icon.isNull());
    QList<int> sizes;
    for (const QSize& size : icon.availableSizes())
        sizes.append(size.width());
    // The comparison is by list, so the icon must give its widths in the same order as Sizes().
    EXPECT_EQ(sizes, TcAppIcon::Sizes());
}
