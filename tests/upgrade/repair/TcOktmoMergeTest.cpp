/*
 * Checks how TcOktmoMerge::Merge folds OKTMO sections that share a code within one quarter into a
 * single section. The fixture builds two sections with code 45000000 and one with 46000000. It
 * gives the losing section NV sections of all four kinds, with sites and data rows, and raises the
 * duplicate marker. The first test traces where every NV section, site and row ends up after the
 * merge and checks the returned report line. The second moves one duplicate to another quarter,
 * expects nothing merged, and still expects the marker cleared.
 */
#include "upgrade/repair/TcOktmoMerge.h"

#include "upgrade/repair/RepairFixture.h"

namespace {
class TcOktmoMergeTest : public RepairFixture
{
protected:
    void SetUp() override
    {
        RepairFixture::SetUp();
        // The merged section is the older one: the OKATO code decides.
        merged = AddSection(QStringLiteral("22222222222"), QStringLiteral("45000000"), QStringLiteral("Второй"));
        // The trailing 5 is expected to reappear as [cb1] in the NV sections that the merge
        // creates for the target.
        target = AddSection(QStringLiteral("11111111111"), QStringLiteral("45000000"), QStringLiteral("Первый"), 5);
        other = AddSection(QStringLiteral("33333333333"), QStringLiteral("46000000"), QStringLiteral("Другой"));
        // The target already has an atmosphere NV section with one site, so the merge must keep it
        // and attach the merged atmosphere data to it rather than create a second one.
        targetAir = AddNv(target, 1);
        targetSite = AddSite(target, targetAir, QStringLiteral("Своя площадка"));
        // The arrays are indexed by NV kind 1 to 4, so slot 0 stays unused; mergedSite[2] stays 0
        // because transport gets no site.
        for (int num = 1; num <= 4; ++num)
            mergedNv[num] = AddNv(merged, num);
        for (int num : {1, 3, 4})
            mergedSite[num] = AddSite(merged, mergedNv[num], QStringLiteral("Площадка %1").arg(num));
        for (const auto& [table, num] : {std::pair{"atmosphere", 1}, {"water", 3}, {"garbage", 4}}) {
            // QString::arg fills the lowest placeholder first, so the chained calls map to %1
            // through %7 in order; for water, num 3, %6 and %7 become empty, and only atmosphere
            // rows get [factor_gas].
            Exec(QStringLiteral("insert into [%1] ([id_org], [id_year], [id_quarter], [id_obj], [id_type], [id_prom], "
                                "[name]%6) values (1, 1, 1, %2, %3, %4, \"Строка %5\"%7)")
                     .arg(QLatin1String(table))
                     .arg(merged)
                     .arg(mergedNv[num])
                     .arg(mergedSite[num])
                     .arg(num)
                     .arg(num == 1 ? QStringLiteral(", [factor_gas]") : QString())
                     .arg(num == 1 ? QStringLiteral(", 1") : QString()));
        }
        Exec(QStringLiteral("insert into [atmosphere] ([id_org], [id_year], [id_quarter], [id_obj], [id_type], "
                            "[id_prom], [name], [factor_gas]) values (1, 1, 1, %1, %2, %3, \"Своя строка\", 1)")
                 .arg(target)
                 .arg(targetAir)
                 .arg(targetSite));
        // Two transport rows on the merged transport NV section, with no site, which makes the
        // transport count after the merge 2.
        for (const char* fuel : {"Бензин", "Дизель"}) {
            Exec(QStringLiteral("insert into [transport] ([id_org], [id_year], [id_quarter], [id_obj], [id_type], "
                                "[fuel_kind], [total]) values (1, 1, 1, %1, %2, \"%3\", 0)")
                     .arg(merged)
                     .arg(mergedNv[2])
                     .arg(QString::fromUtf8(fuel)));
        }
        // Merge is expected to clear this marker in both tests, whether or not it finds
        // duplicates.
        TcLocalConfig::SetVal(TcUpdateMarkers::DuplicatedOktmo(), QStringLiteral("1"));
    }

    // Looks up the id of an object's NV section of kind num; it is needed after the merge because
    // the ids of the NV sections created for the target are not known in advance.
    static int NvOf(int objectId, int num)
    {
        return TcDbHelper::ScalarInteger(QStringLiteral("id_type"),
                                         QStringLiteral("select [id_type] from [type_nv] where [id_object] = %1 and "
                                                        "[num] = %2")
                                             .arg(objectId)
                                             .arg(num));
    }

    int merged = 0;
    int target = 0;
    int other = 0;
    int targetAir = 0;
    int targetSite = 0;
    int mergedNv[5] = {};
    int mergedSite[5] = {};
};
}

TEST_F(TcOktmoMergeTest, TheSectionWithTheFirstOkatoTakesEverything)
{
    const QStringList lines = TcOktmoMerge::Merge();
    // One report line for the one duplicated code, counting the two sections that shared it.
    EXPECT_EQ(lines, QStringList({QStringLiteral("Организация: имеются дубликаты ОКТМО 45000000 в 3 квартал 2014 г. "
                                                 "(2 шт.)")}));
    EXPECT_EQ(Values(QStringLiteral("select [id_object] from [object] order by [id_object]")),
              QVariantList({target, other}));
    // NV sections combined by kind: the target's air kept, the others made
    // with the target's coefficients.
    EXPECT_EQ(Values(QStringLiteral("select [num] from [type_nv] where [id_object] = %1 order by [num]").arg(target)),
              QVariantList({1, 2, 3, 4}));
    EXPECT_EQ(NvOf(target, 1), targetAir);
    // Each created section takes 5 as [cb1] from the target; the middle fields differ by kind, for
    // example water gets 0 for [hoz] where the others get -1.
    EXPECT_EQ(Values(QStringLiteral("select [type] & \"/\" & [hoz] & \"/\" & [proizv] & \"/\" & [cb1] from [type_nv] "
                                    "where [id_object] = %1 and [num] > 1 order by [num]")
                         .arg(target)),
              QVariantList({QStringLiteral("2. Транспорт/-1/-1/5"), QStringLiteral("3. Вода/0/-1/5"),
                            QStringLiteral("4. Отходы/-1/-1/5")}));
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("type_nv"), QStringLiteral("where [id_object] = %1").arg(merged)), 0);

    // Rows and sites point at the target and its NV section of their kind.
    for (const auto& [table, num] : {std::pair{"atmosphere", 1}, {"transport", 2}, {"water", 3}, {"garbage", 4}}) {
        const QString where =
            QStringLiteral("where [id_obj] = %1 and [id_type] = %2").arg(target).arg(NvOf(target, num));
        // Expected counts are atmosphere 2 (the target's own row plus the merged one), transport 2
        // (both fuel rows), and water and garbage 1; the unfiltered count on the next line shows
        // no row was left on another section.
        EXPECT_EQ(TcDbHelper::Count(QLatin1String(table), where), num == 1 ? 2 : num == 2 ? 2 : 1) << table;
        EXPECT_EQ(TcDbHelper::Count(QLatin1String(table), QString()), num == 1 ? 2 : num == 2 ? 2 : 1) << table;
    }
    // mergedSite[1] joins the target's existing atmosphere NV section, while the water and waste
    // sites move to the newly created sections of their kinds.
    EXPECT_EQ(Values(QStringLiteral("select [id] & \"/\" & [id_object] & \"/\" & [id_type] from [prom] order by [id]")),
              QVariantList({QStringLiteral("%1/%2/%3").arg(targetSite).arg(target).arg(targetAir),
                            QStringLiteral("%1/%2/%3").arg(mergedSite[1]).arg(target).arg(targetAir),
                            QStringLiteral("%1/%2/%3").arg(mergedSite[3]).arg(target).arg(NvOf(target, 3)),
                            QStringLiteral("%1/%2/%3").arg(mergedSite[4]).arg(target).arg(NvOf(target, 4))}));
    // Substance rows keep their sites.
    EXPECT_EQ(Values(QStringLiteral("select [id_prom] from [garbage]")), QVariantList({mergedSite[4]}));

    // The totals are not recounted.
    EXPECT_EQ(Values(QStringLiteral("select [total] from [object] where [id_object] = %1").arg(target)),
              QVariantList({7.0}));
    EXPECT_FALSE(Marker(TcUpdateMarkers::DuplicatedOktmo()));
}

TEST_F(TcOktmoMergeTest, SectionsOfOtherQuartersOrCodesStay)
{
    Exec("insert into [quarter] ([id_org], [id_year], [quarter]) values (1, 1, \"4 квартал\")");
    // With the merged section in the other quarter, no quarter holds two sections with 45000000.
    Exec("update [object] set [id_quarter] = 2 where [id_object] = " + QString::number(merged));
    EXPECT_TRUE(TcOktmoMerge::Merge().isEmpty());
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("object"), QString()), 3);
    // Five NV sections remain: the target's one and the merged section's four, none of them moved.
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("type_nv"), QString()), 5);
    EXPECT_FALSE(Marker(TcUpdateMarkers::DuplicatedOktmo()));
}
