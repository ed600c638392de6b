/*
 * Tests TcWasteOps against the waste object of WasteOpsFixture, next to a second object in another
 * NV section whose stored rows each test compares before and after. The first group calls
 * operations on the whole object: zeroing, removal, fill by limits, limits by fact, save, remove
 * and the cascade. The second group opens TcWasteRows over the object and checks that operations
 * on the current row keep the shown rows and the stored rows in the same keys and order. Failure
 * cases make the engine refuse a write with FailWrites, then compare the whole Stored() text, so a
 * partly applied operation shows up in any column of any row.
 */
#include "ops/waste/TcWasteOps.h"

#include "calc/cascade/TcWasteCascade.h"
#include "calc/rows/TWasteModel.h"
#include "ops/waste/TcWasteRows.h"
#include "ops/waste/WasteOpsFixture.h"
#include "platform/data/DataSet.h"

namespace {

// The columns ZeroValues must set to 0; fkko and norm_pay are left out and are checked separately
// to keep their values.
const QStringList kZeroed{"lim",       "fact_lim",     "fact_overlim",   "traff_formed", "traff_import", "traff_used",
                          "traff_del", "traff_export", "traff_export1",  "placed",       "incl_lim",     "incl_overlim",
                          "mass",      "total_lim",    "total_over_lim", "total"};

class TcWasteOpsTest : public WasteOpsFixture
{
protected:
    void SetUp() override
    {
        WasteOpsFixture::SetUp();
        // A new NV section of kind 4 under the same section, with its own site, so its rows share
        // the section but not the object.
        other = AddSite(AddNv(section, 4));
        otherRow = AddWaste(other, "Чужой", kManure(), 7, 9, 1, 2);
    }

    // A row of the object with every amount and payment set.
    int FullRow(const QString& name, const QString& fkko) const
    {
        const int id = AddWaste(wasteSite, name, fkko, 4, 10, 3, 1);
        // Sets every other amount and payment to a non-zero value so a column that zeroing misses
        // stays visible; ordering = id gives the rows a distinct order.
        TcDbHelper::Exec("update [garbage] set [traff_import] = 1, [traff_used] = 1, [traff_del] = 1, "
                         "[traff_export] = 1, [traff_export1] = 1, [incl_lim] = 4, [incl_overlim] = 0.5, [mass] = "
                         "0.5, [total_lim] = 10, [total_over_lim] = 20, [total] = 30, [ordering] = [id] where [id] = "
                         + Num(id));
        return id;
    }

    // The rows of the other object, which no operation on the first may touch.
    QStringList OtherStored() const { return Stored().filter("id_prom=" + Num(other.prom) + ","); }

    Node other;
    int otherRow = 0;
};

TEST_F(TcWasteOpsTest, ZeroValuesClearsEveryAmountOfTheObjectOnly)
{
    const int first = FullRow("Первый", kSeeds());
    const int second = FullRow("Второй", kManure());
    const QStringList others = OtherStored();
    TcWasteOps::ZeroValues(wasteSite.prom);
    for (const int id : {first, second})
        for (const QString& column : kZeroed)
            EXPECT_EQ(Double("garbage", column, id), 0.0) << column.toStdString();
    EXPECT_EQ(Text("garbage", "fkko", second), kManure());
    // norm_pay keeps the value the row got when it was added, so only the listed amounts are
    // cleared.
    EXPECT_EQ(Double("garbage", "norm_pay", first), 100.0);
    EXPECT_EQ(OtherStored(), others);
}

TEST_F(TcWasteOpsTest, RemoveAllTakesTheObjectsRowsOnly)
{
    FullRow("Первый", kSeeds());
    FullRow("Второй", kManure());
    const QStringList others = OtherStored();
    TcWasteOps::RemoveAll(wasteSite.prom);
    EXPECT_EQ(Count(wasteSite), 0);
    EXPECT_EQ(OtherStored(), others);
}

// The limit follows the placed amount; the split and the payments stay as
// they were until the row is stored again.
TEST_F(TcWasteOpsTest, LimitsByFactSetsTheLimitToThePlacedAmount)
{
    const int id = FullRow("Первый", kSeeds());
    // placed is moved away from the row's limit so the new lim can only have come from placed.
    TcDbHelper::Exec("update [garbage] set [placed] = 3.5 where [id] = " + Num(id));
    const QStringList others = OtherStored();
    TcWasteOps::LimitsByFact(wasteSite.prom);
    EXPECT_EQ(Double("garbage", "lim", id), 3.5);
    ExpectColumns("garbage", id, {"incl_lim", "incl_overlim", "total_lim", "total"}, {4, 0.5, 10, 30}, "untouched");
    EXPECT_EQ(OtherStored(), others);
}

// One row per kind of the limits covering the quarter, each once, in the
// order of the limit rows; a kind's limit is the sum over its limits
// prorated by the days in the year, the formed amount by those in the quarter.
TEST_F(TcWasteOpsTest, FillByLimitsReplacesTheRowsByTheLimitedKinds)
{
    // Worked numbers: the seeds kind has limits 365 and 73 in two certificates, so lim = 438 and
    // formed = 438 × 90 / 365 = 108; the custom kind has 730, giving 730 × 90 / 365 = 180.
    const int custom = Custom("Свой шлам", 4);
    FullRow("Старый", kManure());
    BindLimit(wasteSite, {{kSeeds(), -1, 365}, {"", custom, 730}});
    BindLimit(wasteSite, {{kSeeds(), -1, 73}});
    // Bound with 0 quarter days, so this manure limit does not cover the quarter, and the old
    // manure row is removed without a manure row taking its place.
    BindLimit(wasteSite, {{kManure(), -1, 100}}, 0);
    const QStringList others = OtherStored();

    TcWasteOps::FillByLimits(wasteSite.prom);

    const auto rows = TcDbHelper::Query("select [fkko], [is_custom], [id_custom_fkko], [lim], [traff_formed], "
                                        "[placed], [class_danger] from [garbage] where [id_prom] = "
                                        + Num(wasteSite.prom) + " order by [ordering]");
    // Two rows: seeds once though it appears in two limits, and the custom kind; the ordering
    // follows the limit rows.
    ASSERT_EQ(rows->RecordCount(), 2);
    EXPECT_EQ(rows->FieldByName("fkko").toString(), kSeeds());
    EXPECT_EQ(rows->FieldByName("is_custom").toInt(), 0);
    EXPECT_DOUBLE_EQ(rows->FieldByName("lim").toDouble(), 438);
    EXPECT_NEAR(rows->FieldByName("traff_formed").toDouble(), (365 + 73) * 90 / 365.0, 1e-9);
    EXPECT_NEAR(rows->FieldByName("placed").toDouble(), (365 + 73) * 90 / 365.0, 1e-9);
    EXPECT_EQ(rows->FieldByName("class_danger").toInt(), 4);
    rows->Next();
    EXPECT_NE(rows->FieldByName("is_custom").toInt(), 0);
    EXPECT_EQ(rows->FieldByName("id_custom_fkko").toInt(), custom);
    EXPECT_DOUBLE_EQ(rows->FieldByName("lim").toDouble(), 730);
    EXPECT_DOUBLE_EQ(rows->FieldByName("traff_formed").toDouble(), 180);
    EXPECT_EQ(OtherStored(), others);
}

// The second row of the fill is refused by the engine: the rows removed and
// the row added before are back as they were, every column of every row.
TEST_F(TcWasteOpsTest, AFillThatFailsHalfwayLeavesTheRowsAsTheyWere)
{
    FullRow("Старый", kManure());
    FullRow("Второй старый", kSeeds());
    BindLimit(wasteSite, {{kSeeds(), -1, 365}, {kManure(), -1, 100}});
    const QStringList before = Stored();
    // An insert is refused once the object already has a row, so after the old rows are removed
    // the first new row goes in and the second one fails.
    FailWrites("INSERT", "(SELECT count(*) FROM main.garbage WHERE id_prom = " + Num(wasteSite.prom) + ") >= 1");
    EXPECT_ANY_THROW(TcWasteOps::FillByLimits(wasteSite.prom));
    EXPECT_EQ(Stored(), before);
}

// The rows take the coefficient of the place and are recounted with it:
// 10 t within the limit at 100 roubles, × 0.3.
TEST_F(TcWasteOpsTest, SaveStoresTheObjectAndRecountsItsRows)
{
    const int id = AddWaste(wasteSite, "Шлам", kSeeds(), 10, 10, 0, 0);
    // Every other factor is set to 1 so the place factor alone scales the payment: 10 t × 100 ×
    // 0.3 = 300.
    TcDbHelper::Exec("update [garbage] set [traff_formed] = 10, [factor_ecol] = 1, [addit_factor2] = 1, "
                     "[factor_infl] = 1, [factor_place] = 1 where [id] = "
                     + Num(id));
    TcWasteObject object;
    object.name = "Полигон \"Северный\"";
    object.address = "Поселок";
    object.regnv = "R-7";
    object.promZona = true;
    object.specPolygon = true;
    object.factorPlace = 0.3;
    TcWasteOps::Save(wasteSite.prom, object);
    EXPECT_EQ(Text("prom", "name", wasteSite.prom), object.name);
    EXPECT_EQ(Text("prom", "address", wasteSite.prom), "Поселок");
    EXPECT_EQ(Text("prom", "regnv", wasteSite.prom), "R-7");
    EXPECT_NE(Double("prom", "prom_zona", wasteSite.prom), 0);
    EXPECT_NE(Double("prom", "spec_polygon", wasteSite.prom), 0);
    EXPECT_DOUBLE_EQ(Double("prom", "factor_place", wasteSite.prom), 0.3);
    ExpectColumns("garbage", id, {"factor_place", "incl_lim", "total_lim", "total"}, {0.3, 10, 300, 300}, "saved");
}

TEST_F(TcWasteOpsTest, ASaveWhoseRowsFailKeepsTheObject)
{
    AddWaste(wasteSite, "Шлам", kSeeds(), 10, 10, 0, 0);
    const QString name = Text("prom", "name", wasteSite.prom);
    // Refuses every update of this object's rows, so the recount fails after the object's own
    // fields were written; name and factor_place must still hold their earlier values.
    FailWrites("UPDATE", "NEW.id_prom = " + Num(wasteSite.prom));
    TcWasteObject object;
    object.name = "Другое имя";
    object.factorPlace = 0.3;
    EXPECT_ANY_THROW(TcWasteOps::Save(wasteSite.prom, object));
    EXPECT_EQ(Text("prom", "name", wasteSite.prom), name);
    // 1.0 is the place factor the site had before the save.
    EXPECT_DOUBLE_EQ(Double("prom", "factor_place", wasteSite.prom), 1.0);
}

TEST_F(TcWasteOpsTest, RemoveTakesTheObjectWithItsRows)
{
    FullRow("Первый", kSeeds());
    const QStringList others = OtherStored();
    TcWasteOps::Remove(wasteSite.prom);
    EXPECT_EQ(TcDbHelper::Count("prom", "where [id] = " + Num(wasteSite.prom)), 0);
    EXPECT_EQ(Count(wasteSite), 0);
    EXPECT_EQ(OtherStored(), others);
}

// The second row of the quarter is refused while the cascade writes its
// columns 7 and 8: the first keeps what it stored.
TEST_F(TcWasteOpsTest, ACascadeThatFailsHalfwayWritesNothing)
{
    const int fixed = AddFixedObject();
    // Two quarters share one fixed object, and the cascade is started from the second of them.
    const Node first = QuarterSite(1, fixed);
    AddWaste(first, "Навоз", kManure(), 4, 10, 4, 0);
    AddWaste(first, "Семена", kSeeds(), 4, 10, 4, 0);
    const Node second = QuarterSite(2, fixed);
    AddWaste(second, "Навоз", kManure(), 4, 10, 0, 0);
    const int last = AddWaste(second, "Семена", kSeeds(), 4, 10, 0, 0);

    TcWasteCascade cascade;
    cascade.Init(second.prom);
    // Taken after Init, so only the writes Cascade itself makes are compared.
    const QStringList before = Stored();
    // Only the last row of the second quarter refuses its update; the rows written before it must
    // be restored.
    FailWrites("UPDATE", "OLD.id = " + Num(last));
    EXPECT_ANY_THROW(TcWasteOps::Cascade(cascade));
    EXPECT_EQ(Stored(), before);
}

// --- on the rows a view shows ----------------------------------------------

class TcWasteRowsOpsTest : public WasteOpsFixture
{
protected:
    TcWasteRows& Open()
    {
        // Reopening reads the stored rows again; a test calls it a second time to continue from a
        // fresh view after a refused move.
        rows.Open(wasteSite.prom);
        return rows;
    }
    // A catalogue kind is given by its code, with -1 as the custom id and the custom flag false.
    static TcWasteOps::TKind Catalogue(const QString& fkko) { return {fkko, -1, false}; }

    // The rows shown agree with those stored: same keys, same order.
    void ExpectShownAsStored() const
    {
        QList<int> shown;
        DataSet& set = rows.Rows();
        for (int row = 0; row < set.RecordCount(); ++row)
            shown << set.Value(row, set.FieldIndex("id")).toInt();
        QList<int> stored;
        const auto ids = TcDbHelper::Query("select [id] from [garbage] where [id_prom] = " + Num(wasteSite.prom)
                                           + " order by [ordering]");
        for (; !ids->Eof(); ids->Next())
            stored << ids->FieldByName("id").toInt();
        EXPECT_EQ(shown, stored);
        // Browse state shows no edit or insert was left pending after the operation.
        EXPECT_EQ(set.GetState(), DataSet::State::Browse);
    }

    TcWasteRows rows;
};

TEST_F(TcWasteRowsOpsTest, AddedKindsAreStoredAndCurrent)
{
    BindLimit(wasteSite, {{kSeeds(), -1, 365}});
    const int custom = Custom("Свой шлам", 2);
    Open();
    TcWasteOps::AddWaste(rows, Catalogue(kSeeds()));
    const int seeds = rows.CurrentId();
    EXPECT_EQ(Text("garbage", "fkko", seeds), kSeeds());
    // A limit of 365 with the default 90 quarter days gives lim 365 and formed = placed = 365 × 90
    // / 365 = 90; ordering takes the new row's own id.
    ExpectColumns("garbage", seeds, {"lim", "traff_formed", "placed", "ordering"}, {365, 90, 90, double(seeds)},
                  "catalogue kind");
    // A custom kind brings its name and hazard class from [custom_fkko]: "Свой шлам" with class 2.
    TcWasteOps::AddWaste(rows, {QString(), custom, true});
    const int own = rows.CurrentId();
    EXPECT_NE(own, seeds);
    EXPECT_EQ(Text("garbage", "name", own), "Свой шлам");
    EXPECT_EQ(Text("garbage", "class_danger", own), "2");
    EXPECT_EQ(Count(wasteSite), 2);
    ExpectShownAsStored();
}

TEST_F(TcWasteRowsOpsTest, AnAddTheEngineRefusesLeavesNoRowShown)
{
    AddWaste(wasteSite, "Шлам", kManure(), 1, 1, 0, 0);
    Open();
    const QStringList before = Stored();
    // The condition "1" holds for every row, so every insert is refused; the view must still show
    // only the one stored row.
    FailWrites("INSERT", "1");
    EXPECT_ANY_THROW(TcWasteOps::AddWaste(rows, Catalogue(kSeeds())));
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(rows.Rows().RecordCount(), 1);
    ExpectShownAsStored();
}

TEST_F(TcWasteRowsOpsTest, ChangeAndRemoveActOnTheCurrentRow)
{
    const int first = AddWaste(wasteSite, "Навоз", kManure(), 1, 1, 0, 0);
    const int second = AddWaste(wasteSite, "Навоз", kManure(), 2, 2, 0, 0);
    Open();
    // Makes the second row current, so ChangeWaste and RemoveWaste must act on it and leave the
    // first alone.
    ASSERT_TRUE(rows.Rows().Locate("id", second));
    TcWasteOps::ChangeWaste(rows, Catalogue(kSeeds()));
    EXPECT_EQ(Text("garbage", "fkko", second), kSeeds());
    EXPECT_EQ(Text("garbage", "fkko", first), kManure());
    EXPECT_EQ(Text("garbage", "class_danger", second), "4");

    TcWasteOps::RemoveWaste(rows);
    EXPECT_EQ(TcDbHelper::Count("garbage", "where [id] = " + Num(second)), 0);
    EXPECT_EQ(Count(wasteSite), 1);
    ExpectShownAsStored();
}

// The first row moves to the third place: the ordering values are
// exchanged, and a move the engine refuses halfway exchanges none.
TEST_F(TcWasteRowsOpsTest, RowsMoveByExchangingTheirOrder)
{
    QList<int> ids;
    for (const char* name : {"Первый", "Второй", "Третий"})
        ids << AddWaste(wasteSite, name, kSeeds(), 1, 1, 0, 0);
    // With ordering equal to id, a swap is visible as two rows holding each other's ids.
    TcDbHelper::Exec("update [garbage] set [ordering] = [id]");
    Open();
    const QStringList before = Stored();
    // Refuses only a change of the third row's ordering, so moving row 0 to place 2 fails midway
    // and the first row's change must be undone as well.
    FailWrites("UPDATE", "OLD.id = " + Num(ids[2]) + " AND NEW.ordering IS NOT OLD.ordering");
    EXPECT_ANY_THROW(TcWasteOps::MoveRow(rows, 0, 2));
    EXPECT_EQ(Stored(), before);
    ExpectShownAsStored();

    Open();
    ASSERT_TRUE(rows.Rows().Locate("id", ids[1]));
    TcWasteOps::MoveRow(rows, 0, 1);
    // Rows 0 and 1 exchange ordering values, the third keeps its own, and the current row follows
    // the moved record, ids[0].
    EXPECT_EQ(Double("garbage", "ordering", ids[0]), ids[1]);
    EXPECT_EQ(Double("garbage", "ordering", ids[1]), ids[0]);
    EXPECT_EQ(Double("garbage", "ordering", ids[2]), ids[2]);
    EXPECT_EQ(rows.CurrentId(), ids[0]);
    ExpectShownAsStored();
}

// A typed negative amount is stored as 0 and named; the row is recomputed.
TEST_F(TcWasteRowsOpsTest, StoredRowsAreClearedAndRecomputed)
{
    const int id = AddWaste(wasteSite, "Шлам", kSeeds(), 4, 10, 0, 0);
    QStringList told;
    // Collects the names of the fields the rows report as cleared when they are posted.
    rows.SetCleared([&told](const QStringList& fields) { told << fields; });
    Open();
    ASSERT_TRUE(rows.Rows().Locate("id", id));
    rows.Rows().Edit();
    rows.Rows().FieldByName("traff_used").SetValue(-1.0);
    rows.Rows().FieldByName("traff_formed").SetValue(6.0);
    rows.Rows().Post();
    EXPECT_EQ(told, QStringList{"traff_used"});
    // The negative amount is stored as 0, while the formed amount of 6 is carried into placed and
    // incl_lim.
    ExpectColumns("garbage", id, {"traff_used", "placed", "incl_lim"}, {0, 6, 6}, "typed row");
}

} // namespace
