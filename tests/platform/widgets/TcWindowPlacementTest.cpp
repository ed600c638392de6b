/*
 * Tests saving window geometry to the application cache under a name and restoring it into a given
 * work area. Store writes a stored rectangle, and Restore reads it and fits it into the area. Save
 * writes left, top, width and height under the class name when no name is given. DataSchemaFixture
 * supplies the storage behind the cache.
 */
#include "platform/widgets/TcWindowPlacement.h"

#include "storage/TAppCache.h"
#include "storage/TcWindowGeometry.h"
#include "support/DataSchemaFixture.h"

#include <QDialog>

namespace {

const QString kName = QStringLiteral("TFrmWaterData");
// A work area of 1024 by 600 pixels at the origin.
const QRect kSmallWorkArea(0, 0, 1024, 600);

class WindowPlacementTest : public DataSchemaFixture
{
protected:
    // The window's position together with its size, compared as one rectangle.
    static QRect Placed(const QWidget& window) { return QRect(window.pos(), window.size()); }
};

} // namespace

TEST_F(WindowPlacementTest, StoredPlacementFitsASmallWorkArea)
{
    struct Case
    {
        QRect stored;
        QRect expected;
    };
    // Each case is fitted into the 1024 by 600 area. A rectangle at (1500, 900) is moved back so
    // it ends at the edges: x = 1024 - 600 = 424 and y = 600 - 400 = 200. A 1280 by 800 rectangle
    // is cut down to the area itself.
    const Case cases[] = {
        {QRect(100, 50, 600, 400), QRect(100, 50, 600, 400)},    // inside: as stored
        {QRect(1500, 900, 600, 400), QRect(424, 200, 600, 400)}, // beyond the right and bottom edges
        {QRect(-30, -20, 600, 400), QRect(0, 0, 600, 400)},      // before the left and top edges
        {QRect(200, 100, 1280, 800), QRect(0, 0, 1024, 600)},    // larger than the work area
    };
    for (const Case& c : cases) {
        // Each case overwrites the stored value under the same name.
        TcWindowGeometry::Store(kName, c.stored);
        QWidget window;
        TcWindowPlacement::Restore(&window, kName, kSmallWorkArea);
        EXPECT_EQ(Placed(window), c.expected) << c.stored.x() << "," << c.stored.y();
    }
}

TEST_F(WindowPlacementTest, WithoutStoredPositionOnlyTheSizeIsTakenAndFitted)
{
    // Only the width and height are stored, with no left or top.
    TAppCache::SetVal(kName, QStringLiteral("width"), QStringLiteral("1500"));
    TAppCache::SetVal(kName, QStringLiteral("height"), QStringLiteral("300"));
    QWidget window;
    window.move(40, 30);
    window.resize(500, 200);
    TcWindowPlacement::Restore(&window, kName, kSmallWorkArea);
    // The width of 1500 is cut to 1024 and the height of 300 is kept; the position stays where the
    // test moved it.
    EXPECT_EQ(window.size(), QSize(1024, 300));
    EXPECT_EQ(window.pos(), QPoint(40, 30));
    // Restoring does not write a position.
    EXPECT_FALSE(TcWindowGeometry::HasStoredPosition(kName));
}

TEST_F(WindowPlacementTest, SaveStoresUnderTheClassNameByDefault)
{
    QDialog window;
    window.move(70, 60);
    window.resize(420, 310);
    // No name is given, so the values are stored under "QDialog".
    TcWindowPlacement::Save(&window);
    EXPECT_EQ(TAppCache::GetVal(QStringLiteral("QDialog"), QStringLiteral("left"), QString()), "70");
    EXPECT_EQ(TAppCache::GetVal(QStringLiteral("QDialog"), QStringLiteral("top"), QString()), "60");
    EXPECT_EQ(TAppCache::GetVal(QStringLiteral("QDialog"), QStringLiteral("width"), QString()), "420");
    EXPECT_EQ(TAppCache::GetVal(QStringLiteral("QDialog"), QStringLiteral("height"), QString()), "310");

    QDialog again;
    // An empty name also makes Restore use the class name. The 1280 by 800 area holds the stored
    // rectangle, so it is used unchanged.
    TcWindowPlacement::Restore(&again, QString(), QRect(0, 0, 1280, 800));
    EXPECT_EQ(Placed(again), QRect(70, 60, 420, 310));
}

TEST_F(WindowPlacementTest, WorkAreaIsTheScreensAvailableGeometry)
{
    QWidget window;
    window.resize(300, 200);
    // The area depends on the screen, so only its validity is checked.
    const QRect area = TcWindowPlacement::WorkArea(&window);
    EXPECT_TRUE(area.isValid());
    // A 300 by 200 window fitted into a 200 by 150 area at the origin is shrunk to fill it.
    TcWindowPlacement::Fit(&window, QRect(0, 0, 200, 150));
    EXPECT_EQ(Placed(window), QRect(0, 0, 200, 150));
}
