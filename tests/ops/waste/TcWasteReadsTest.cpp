/*
 * Tests TcWasteReads on the waste object of WasteOpsFixture: its own fields, the calculation with
 * its period, territory, NV section and fixed object, the fixed object's copy, the name check
 * within an NV section, and the fill's messages. Direct updates give the site and its fixed object
 * different values in most fields, so each check shows which record a read takes. Keys with no
 * record read as an empty object, an empty optional or -1.
 */
#include "ops/waste/TcWasteReads.h"

#include "ops/waste/WasteOpsFixture.h"

namespace {

class TcWasteReadsTest : public WasteOpsFixture
{
};

TEST_F(TcWasteReadsTest, TheObjectWithItsPeriodTerritoryAndFixedObject)
{
    const int fixed = AddFixedObject("Полигон \"Северный\"");
    // The fixed object differs from the site in address, regnv, spec_polygon and the place factor,
    // so Object must read the site's own columns and Fixed those of [prom_s].
    TcDbHelper::Exec("update [prom_s] set [address] = \"Тундра\", [regnv] = \"S-1\", [prom_zona] = -1, "
                     "[spec_polygon] = -1, [place_factor] = 0.3 where [id] = "
                     + Num(fixed));
    TcDbHelper::Exec("update [prom] set [name] = \"Расчет\", [address] = \"Поселок\", [regnv] = \"R-1\", "
                     "[prom_zona] = -1, [spec_polygon] = 0, [factor_place] = 1, [id_prom_s] = "
                     + Num(fixed) + " where [id] = " + Num(wasteSite.prom));
    TcDbHelper::Exec("update [object] set [oktmo_region] = \"Город\" where [id_object] = " + Num(wasteSite.object));

    const TcWasteObject shown = TcWasteReads::Object(wasteSite.prom);
    EXPECT_EQ(shown.name, "Расчет");
    EXPECT_EQ(shown.address, "Поселок");
    EXPECT_EQ(shown.regnv, "R-1");
    EXPECT_TRUE(shown.promZona);
    EXPECT_FALSE(shown.specPolygon);
    EXPECT_EQ(shown.factorPlace, 1.0);

    const auto calculation = TcWasteReads::Calculation(wasteSite.prom);
    ASSERT_TRUE(calculation.has_value());
    EXPECT_EQ(calculation->object.name, "Расчет");
    // The OKTMO code, quarter and year come from the fixture's records above the site; only the
    // region is set here.
    EXPECT_EQ(calculation->oktmo, "71701000");
    EXPECT_EQ(calculation->oktmoRegion, "Город");
    EXPECT_EQ(calculation->quarter, "1 кв");
    EXPECT_EQ(calculation->year, "2018");
    EXPECT_EQ(calculation->typeId, wasteSite.type);
    EXPECT_EQ(calculation->fixedId, fixed);

    EXPECT_EQ(TcWasteReads::FixedName(fixed), "Полигон \"Северный\"");
    const auto copy = TcWasteReads::Fixed(fixed);
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->address, "Тундра");
    EXPECT_EQ(copy->regnv, "S-1");
    EXPECT_TRUE(copy->promZona && copy->specPolygon);
    EXPECT_DOUBLE_EQ(copy->factorPlace, 0.3);
}

TEST_F(TcWasteReadsTest, AnObjectThatIsGoneReadsEmpty)
{
    // A key with no [prom] record; it is also passed to Fixed as a fixed key that has no record.
    const int gone = wasteSite.prom + 100;
    EXPECT_EQ(TcWasteReads::Object(gone).name, QString());
    EXPECT_FALSE(TcWasteReads::Calculation(gone).has_value());
    EXPECT_FALSE(TcWasteReads::Fixed(gone).has_value());
    // The site is not bound to a fixed object in this test, so the calculation reports -1.
    const auto unbound = TcWasteReads::Calculation(wasteSite.prom);
    ASSERT_TRUE(unbound.has_value());
    EXPECT_EQ(unbound->fixedId, -1);
}

// A name is taken by another object of the same NV section only.
TEST_F(TcWasteReadsTest, ANameIsTakenWithinTheSection)
{
    // AddSite on wasteSite puts the sibling in the same NV section; the other site lies in a new
    // kind-4 section of the same section.
    const Node sibling = AddSite(wasteSite);
    const Node elsewhere = AddSite(AddNv(section, 4));
    TcDbHelper::Exec("update [prom] set [name] = \"Занято\" where [id] = " + Num(sibling.prom));
    TcDbHelper::Exec("update [prom] set [name] = \"Там\" where [id] = " + Num(elsewhere.prom));
    TcDbHelper::Exec("update [prom] set [name] = \"Свое\" where [id] = " + Num(wasteSite.prom));
    const struct
    {
        const char* name;
        bool taken;
    } cases[] = {{"Занято", true}, {"Там", false}, {"Свое", false}, {"Новое", false}, {"Зан\"ято", false}};
    for (const auto& c : cases)
        EXPECT_EQ(TcWasteReads::NameTaken(wasteSite.prom, wasteSite.type, c.name), c.taken) << c.name;
}

// The fill stops without a bound limit or without a waste in them, and asks
// before it replaces rows.
TEST_F(TcWasteReadsTest, TheFillsWarningAndQuestion)
{
    // Checked in order: no bound limit, a bound limit with no waste kinds, then a limit with one
    // kind, which clears the warning.
    EXPECT_EQ(TcWasteReads::FillWarning(wasteSite.prom), "Для текущего объекта НВ отсутствуют лимиты");
    BindLimit(wasteSite, {});
    EXPECT_EQ(TcWasteReads::FillWarning(wasteSite.prom), "Установленные лимиты не содержат ни одного отхода");
    BindLimit(wasteSite, {{kSeeds(), -1, 10}});
    EXPECT_EQ(TcWasteReads::FillWarning(wasteSite.prom), QString());
    EXPECT_EQ(TcWasteReads::FillQuestion(wasteSite.prom), QString());
    // The question appears only once the object already holds a row the fill would replace.
    AddWaste(wasteSite, "Шлам", kManure(), 1, 1, 0, 0);
    EXPECT_EQ(TcWasteReads::FillQuestion(wasteSite.prom),
              "Объект НВ уже содержит отходы. Они будут удалены. Продолжить?");
}

} // namespace
