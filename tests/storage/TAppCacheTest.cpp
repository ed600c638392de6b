/*
 * Tests the namespaced key-value cache over the data schema, then the window geometry that is
 * stored through it. Cache keys are stored in the cache table as namespace, ">>" and key. SetVal
 * followed by GetVal must give back quoted, Cyrillic and empty values. A missing key gives the
 * caller's default, a second SetVal updates the single row, and Remove deletes it.
 * TcWindowGeometry stores and loads a rectangle per namespace, falling back to the current value
 * for each field it cannot read, and Fit moves or shrinks a rectangle into a work area.
 */
#include "storage/TAppCache.h"

#include "storage/TcWindowGeometry.h"
#include "support/DataSchemaFixture.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

class TAppCacheTest : public DataSchemaFixture
{
};

TEST_F(TAppCacheTest, KeysAreComposedWithTheNamespace)
{
    TAppCache::SetVal(QStringLiteral("TFrmWaterData"), QStringLiteral("left"), QStringLiteral("120"));
    // The raw select shows the composed key "TFrmWaterData>>left"; the Exists check on another
    // namespace shows that the namespace is part of the key.
    EXPECT_EQ(
        TcDbHelper::ScalarString(QStringLiteral("value"),
                                 QStringLiteral("select [value] from [cache] where [key] = \"TFrmWaterData>>left\"")),
        QStringLiteral("120"));
    EXPECT_FALSE(TAppCache::Exists(QStringLiteral("TFrmWasteData"), QStringLiteral("left")));
}

TEST_F(TAppCacheTest, WriteThenReadRoundTrips)
{
    struct Case
    {
        const char* nameSpace;
        const char* key;
        const char* value;
    };
    // The second case puts double quotes into the namespace, key and value; the third stores an
    // empty value that must still count as existing.
    const Case cases[] = {
        {"TFrmAtmosphereData", "width", "800"},
        {"Окно \"справочник\"", "ширина", "значение \"в кавычках\""},
        {"TFrmWaterData", "empty", ""},
    };
    // Every value is written before any is read, so a later SetVal must not overwrite an earlier
    // key.
    for (const Case& c : cases)
        TAppCache::SetVal(QString::fromUtf8(c.nameSpace), QString::fromUtf8(c.key), QString::fromUtf8(c.value));
    for (const Case& c : cases) {
        const QString ns = QString::fromUtf8(c.nameSpace);
        const QString key = QString::fromUtf8(c.key);
        EXPECT_TRUE(TAppCache::Exists(ns, key)) << c.key;
        // "default" differs from every stored value, so falling back to it would fail, even for
        // the empty value.
        EXPECT_EQ(TAppCache::GetVal(ns, key, QStringLiteral("default")), QString::fromUtf8(c.value)) << c.key;
    }
}

TEST_F(TAppCacheTest, MissingKeyGivesTheDefault)
{
    EXPECT_EQ(TAppCache::GetVal(QStringLiteral("TFrmWaterData"), QStringLiteral("top"), QStringLiteral("42")),
              QStringLiteral("42"));
}

TEST_F(TAppCacheTest, SecondSetValUpdatesAndRemoveDeletes)
{
    TAppCache::SetVal(QStringLiteral("TFrmWasteData"), QStringLiteral("top"), QStringLiteral("10"));
    TAppCache::SetVal(QStringLiteral("TFrmWasteData"), QStringLiteral("top"), QStringLiteral("20"));
    // The second write updated the existing row rather than adding another.
    EXPECT_EQ(Rows(QStringLiteral("cache")), 1);
    EXPECT_EQ(TAppCache::GetVal(QStringLiteral("TFrmWasteData"), QStringLiteral("top"), QString()),
              QStringLiteral("20"));
    TAppCache::Remove(QStringLiteral("TFrmWasteData"), QStringLiteral("top"));
    EXPECT_FALSE(TAppCache::Exists(QStringLiteral("TFrmWasteData"), QStringLiteral("top")));
    EXPECT_EQ(Rows(QStringLiteral("cache")), 0);
}

class TcWindowGeometryTest : public DataSchemaFixture
{
};

TEST_F(TcWindowGeometryTest, StoreThenLoadRoundTrips)
{
    const QString ns = QStringLiteral("TFrmTransportData");
    EXPECT_FALSE(TcWindowGeometry::HasStoredPosition(ns));
    const QRect current(10, 20, 300, 200);
    // A namespace with nothing stored makes Load return the current rectangle unchanged.
    EXPECT_EQ(TcWindowGeometry::Load(ns, current), current); // nothing stored: the current values

    TcWindowGeometry::Store(ns, QRect(-5, 40, 640, 480));
    EXPECT_TRUE(TcWindowGeometry::HasStoredPosition(ns));
    // The negative left comes back as stored, so Load does not pull the rectangle into the screen;
    // Fit does that separately.
    EXPECT_EQ(TcWindowGeometry::Load(ns, current), QRect(-5, 40, 640, 480));
}

TEST_F(TcWindowGeometryTest, PartlyStoredOrBadValuesKeepTheCurrentOnes)
{
    const QString ns = QStringLiteral("TFrmWaterData");
    TAppCache::SetVal(ns, QStringLiteral("top"), QStringLiteral("75"));
    TAppCache::SetVal(ns, QStringLiteral("width"), QStringLiteral("wide"));
    EXPECT_TRUE(TcWindowGeometry::HasStoredPosition(ns));
    // Only top parses, so it replaces 20 with 75; "wide" is not a number and width keeps 300,
    // while left 10 and height 200 were never stored.
    EXPECT_EQ(TcWindowGeometry::Load(ns, QRect(10, 20, 300, 200)), QRect(10, 75, 300, 200));
}

TEST(TcWindowGeometryFitTest, WindowIsPulledInsideTheWorkArea)
{
    const QRect screen(0, 0, 1280, 1000);
    struct Case
    {
        QRect window;
        QRect workArea;
        QRect expected;
        const char* what;
    };
    // Traced: 1700+400 overruns 1280, so left becomes 1280-400 = 880; 900+300 overruns 1000, so
    // top becomes 700; 1000+281 = 1281, so left becomes 999; an oversized window is cut to the
    // work area at its corner; with a work area starting at 40, left -50 becomes 40.
    const Case cases[] = {
        {QRect(100, 100, 400, 300), screen, QRect(100, 100, 400, 300), "inside: unchanged"},
        {QRect(1700, 100, 400, 300), screen, QRect(880, 100, 400, 300),
         "stored beyond the right edge of a smaller screen"},
        {QRect(100, 900, 400, 300), screen, QRect(100, 700, 400, 300), "below the bottom edge"},
        {QRect(-50, -20, 400, 300), screen, QRect(0, 0, 400, 300), "negative left and top"},
        {QRect(200, 50, 1600, 1200), screen, QRect(0, 0, 1280, 1000), "larger than the work area"},
        {QRect(1000, 100, 280, 300), screen, QRect(1000, 100, 280, 300), "touching the right edge"},
        {QRect(1000, 100, 281, 300), screen, QRect(999, 100, 281, 300), "one pixel over"},
        {QRect(-50, 10, 400, 300), QRect(40, 0, 1240, 1000), QRect(40, 10, 400, 300), "work area beside a side panel"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TcWindowGeometry::Fit(c.window, c.workArea), c.expected) << c.what;
}
