/*
 * Checks TcOktmoRepair, which lists the OKATO codes of sections and fixed sites that lack an OKTMO
 * code and writes the codes chosen for them. The fixture adds three sections without a code, one
 * that already has 45000000, and a fixed site sharing the first OKATO code, then raises the
 * undefined-code marker. Chosen fills List's items in List's own order, so the tests pass codes in
 * OKATO order. Save writes only a complete list and then updates the undefined and duplicate
 * markers.
 */
#include "upgrade/repair/TcOktmoRepair.h"

#include "upgrade/repair/RepairFixture.h"

namespace {
class TcOktmoRepairTest : public RepairFixture
{
protected:
    void SetUp() override
    {
        RepairFixture::SetUp();
        AddSection(QStringLiteral("22222222222"), QString(), QStringLiteral("Второй"));
        AddSection(QStringLiteral("11111111111"), QString(), QStringLiteral("Первый"));
        AddSection(QStringLiteral("33333333333"), QString(), QStringLiteral("Неизвестный"));
        AddSection(QStringLiteral("44444444444"), QStringLiteral("45000000"), QStringLiteral("Готовый"));
        Exec("insert into [prom_s] ([id_org], [type], [name], [okato]) values (1, 1, \"Площадка\", \"11111111111\")");
        TcLocalConfig::SetVal(TcUpdateMarkers::UndefinedOktmo(), QStringLiteral("1"));
    }

    // Assigns codes only to the first min(item count, code count) items; a shorter code list
    // leaves the rest empty, and an empty code makes Complete fail.
    static QVector<TUndefinedOkato> Chosen(const QStringList& oktmo)
    {
        QVector<TUndefinedOkato> items = TcOktmoRepair::List();
        for (qsizetype i = 0; i < items.size() && i < oktmo.size(); ++i) {
            items[i].oktmo = oktmo[i];
            items[i].oktmoRegion = QStringLiteral("Район \"") + oktmo[i] + QLatin1Char('"');
        }
        return items;
    }

    static QVariantList Sections()
    {
        return Values(
            QStringLiteral("select [okato] & \"/\" & [oktmo] & \"/\" & [oktmo_region] from [object] order by [okato]"));
    }
};
}

// A code that a section and a fixed site share is listed once.
TEST_F(TcOktmoRepairTest, ListsEachCodeOnceWithItsTerritory)
{
    const QVector<TUndefinedOkato> items = TcOktmoRepair::List();
    // The section with 44444444444 already has a code and is not listed, and the OKATO that the
    // fixed site shares with a section counts once, so three items remain, ordered by OKATO.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].okato, QStringLiteral("11111111111"));
    EXPECT_EQ(items[0].location, QStringLiteral("Первая территория"));
    EXPECT_EQ(items[1].location, QStringLiteral("Вторая \"территория\""));
    EXPECT_EQ(items[2].okato, QStringLiteral("33333333333"));
    // 33333333333 gets no territory text, unlike the other two codes.
    EXPECT_EQ(items[2].location, QString());
    for (const TUndefinedOkato& item : items)
        EXPECT_TRUE(item.oktmo.isEmpty());
}

TEST_F(TcOktmoRepairTest, SavesTheCodesInSectionsAndFixedSitesAndClearsTheMarker)
{
    ASSERT_TRUE(TcOktmoRepair::Save(Chosen({"45100000", "45200000", "45300000"})));
    // The section that already had a code keeps it, along with its empty region.
    EXPECT_EQ(Sections(), QVariantList({QStringLiteral("11111111111/45100000/Район \"45100000\""),
                                        QStringLiteral("22222222222/45200000/Район \"45200000\""),
                                        QStringLiteral("33333333333/45300000/Район \"45300000\""),
                                        QStringLiteral("44444444444/45000000/")}));
    EXPECT_EQ(Values(QStringLiteral("select [oktmo] & \"/\" & [oktmo_region] from [prom_s]")),
              QVariantList({QStringLiteral("45100000/Район \"45100000\"")}));
    EXPECT_TRUE(TcOktmoRepair::List().isEmpty());
    EXPECT_FALSE(Marker(TcUpdateMarkers::UndefinedOktmo()));
    EXPECT_FALSE(Marker(TcUpdateMarkers::DuplicatedOktmo()));
}

TEST_F(TcOktmoRepairTest, ACodeTwoSectionsOfTheQuarterShareAsksForTheMerge)
{
    // Giving 45000000 to 22222222222 repeats the ready section's code in the same quarter, so the
    // duplicate marker is raised for TcOktmoMerge to handle.
    ASSERT_TRUE(TcOktmoRepair::Save(Chosen({"45100000", "45000000", "45300000"})));
    EXPECT_FALSE(Marker(TcUpdateMarkers::UndefinedOktmo()));
    EXPECT_TRUE(Marker(TcUpdateMarkers::DuplicatedOktmo()));
}

TEST_F(TcOktmoRepairTest, AnItemWithoutCodeWritesNothing)
{
    const QVector<TUndefinedOkato> items = Chosen({"45100000", "", "45300000"});
    EXPECT_FALSE(TcOktmoRepair::Complete(items));
    EXPECT_FALSE(TcOktmoRepair::Save(items));
    // The failed Save left every item undefined and the marker set.
    EXPECT_EQ(TcOktmoRepair::List().size(), 3);
    EXPECT_TRUE(Marker(TcUpdateMarkers::UndefinedOktmo()));
}

// Codes left undefined keep the marker, so the repair comes back.
TEST_F(TcOktmoRepairTest, TheMarkerStaysWhileACodeIsLeft)
{
    QVector<TUndefinedOkato> items = Chosen({"45100000"});
    // Only the first item, OKATO 11111111111, is passed, so Save writes its section and fixed
    // site, and the two other codes stay listed.
    items.resize(1);
    ASSERT_TRUE(TcOktmoRepair::Save(items));
    EXPECT_EQ(TcOktmoRepair::List().size(), 2);
    EXPECT_TRUE(Marker(TcUpdateMarkers::UndefinedOktmo()));
}
