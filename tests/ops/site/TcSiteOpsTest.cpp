/*
 * Checks the site operations of TcSiteOps on the fixture's air site (kind 1) and water outlet
 * (kind 3). Some operations act through an opened row model: adding, changing and filling
 * substances. Others take only the site id: zeroing, removing all rows, removing the site and
 * renaming it. Neighbour adds a second site in the same NV section, and its rows must stay
 * untouched. The failure tests inject an error through the data set's before-post hook or through
 * FailingAirModel. They then check that the stored rows are exactly as before.
 */
#include "ops/site/TcSiteOps.h"

#include "base/TcError.h"
#include "ops/site/SiteOpsFixture.h"

#include <gtest/gtest.h>

namespace {

class TcSiteOpsTest : public SiteOpsFixture
{
protected:
    // A second site in the same NV section as the kind's site.
    Node Neighbour(int kind, const QString& name)
    {
        // The new site goes under the same NV section node as the kind's site.
        Node other = AddSite(SiteOf(kind));
        // The name makes the neighbour a clash for Rename, where "Котельная" must be refused as
        // taken.
        TcDbHelper::Exec("update [prom] set [name] = " + TcSqlLiteral::Text(name) + " where [id] = " + Num(other.prom));
        return other;
    }

    // Reads one text column of the prom row with the given id.
    static QString PromText(int promId, const QString& column)
    {
        return TcDbHelper::ScalarString(column,
                                        "select [" + column + "] from [prom] where [id] = " + QString::number(promId));
    }
};

// An air row model that fails on the n-th row it is asked to add, as a full
// disk or a broken classifier row would.
class FailingAirModel : public TAtmosphereModel
{
public:
    // failAt counts AddSubstance calls from 1, so 2 lets the first substance through and fails the
    // second.
    FailingAirModel(DataSet* rows, int promId, int failAt) : TAtmosphereModel(rows, promId), m_failAt(failAt) {}

    void AddSubstance(int substanceId, int silentMode) override
    {
        // The count is raised before delegating, so the failing call adds no row of its own.
        if (++m_calls == m_failAt)
            throw TcError(QStringLiteral("injected failure"));
        TAtmosphereModel::AddSubstance(substanceId, silentMode);
    }

private:
    int m_failAt;
    int m_calls = 0;
};

TEST_F(TcSiteOpsTest, AddedSubstanceIsStoredWithItsOrderingAndPermittedAmount)
{
    // The same checks run on the atmosphere table (kind 1) and the water table (kind 3).
    for (const int kind : {1, 3}) {
        const QString name = ClassifierName(kind, kFirst);
        // The permit for the classifier's name carries the amount 90 that a new row takes as its
        // actual amount.
        AddPermit(SiteOf(kind), kind == 1 ? "atmosphere_cert" : "water_cert", name, "365", "730", 90, 365);
        SiteRows view = Open(SiteOf(kind), kind);
        TcSiteOps::AddSubstance(*view.model, kFirst);
        const auto rows = Snapshot(SiteOf(kind), kind);
        ASSERT_EQ(rows.size(), 1) << kind;
        const QStringList row = rows.first().split('|');
        EXPECT_EQ(row[1], name) << kind;
        // A new row's ordering is set to its own id, which is why it is stored in a second step
        // after the insert.
        EXPECT_EQ(row[2], row[0]) << "the ordering is the row's key, kind " << kind;
        EXPECT_DOUBLE_EQ(row[3].toDouble(), 90.0) << "the actual amount starts as the permitted one, kind " << kind;
        EXPECT_EQ(view.rows->RecordCount(), 1) << kind;
    }
}

// The row is inserted, then given its ordering: a failure in between stores
// nothing, so no row is left without its place.
TEST_F(TcSiteOpsTest, AFailureWhileAddingLeavesNoHalfStoredRow)
{
    SiteRows view = Open(airSite, 1);
    int posts = 0;
    // The hook recalculates the row as the view would and fails the second post, the one that
    // writes the ordering; a count of 0 shows the first insert was undone too.
    view.rows->SetBeforePost([&](DataSet&) {
        view.model->CalculateRow();
        if (++posts == 2)
            throw TcError(QStringLiteral("injected failure"));
    });
    EXPECT_THROW(TcSiteOps::AddSubstance(*view.model, kFirst), TcError);
    EXPECT_EQ(Count(1, airSite), 0);
}

TEST_F(TcSiteOpsTest, ChangedSubstanceKeepsTheRowAndItsAmount)
{
    for (const int kind : {1, 3}) {
        // The row is stored with ordering 1 and an actual amount of 2, which the change must keep.
        const int id = AddSubstanceRow(SiteOf(kind), kind, ClassifierName(kind, kFirst), 1);
        SiteRows view = Open(SiteOf(kind), kind);
        // The set holds only the one row, so that row is the one whose substance is replaced.
        TcSiteOps::ChangeSubstance(*view.model, kSecond);
        const auto rows = Snapshot(SiteOf(kind), kind);
        ASSERT_EQ(rows.size(), 1) << kind;
        const QStringList row = rows.first().split('|');
        EXPECT_EQ(row[0].toInt(), id) << kind;
        EXPECT_EQ(row[1], ClassifierName(kind, kSecond)) << kind;
        EXPECT_DOUBLE_EQ(row[3].toDouble(), 2.0) << kind;
    }
}

TEST_F(TcSiteOpsTest, ZeroingClearsTheAmountsAndPaymentsOfTheSiteOnly)
{
    const struct
    {
        int kind;
        QStringList zeroed;
    } cases[] = {
        {1, {"ust_pdv", "ust_vsv", "fact_emmision", "incl_pdv", "pay_pdv", "total"}},
        {3, {"ust_pds", "ust_vss", "fact_dump", "incl_pds", "pay_pds", "total"}},
    };
    for (const auto& test : cases) {
        const Node other = Neighbour(test.kind, "Другая");
        const int own = AddSubstanceRow(SiteOf(test.kind), test.kind, "Вещество", 1);
        const int kept = AddSubstanceRow(other, test.kind, "Вещество", 1);
        // Every row of the table, on both sites, gets a norm of 7, so the test can see that
        // zeroing leaves norms alone.
        TcDbHelper::Exec("update [" + TableOf(test.kind) + "] set [norm_pay_" + (test.kind == 1 ? "pdv" : "pds")
                         + "] = 7");
        TcSiteOps::ZeroValues(SiteOf(test.kind).prom);
        for (const QString& column : test.zeroed) {
            EXPECT_EQ(Double(TableOf(test.kind), column, own), 0.0) << column.toStdString();
            // The neighbour's row keeps the nonzero amounts AddSubstanceRow stored, so zeroing is
            // bounded by the site id.
            EXPECT_NE(Double(TableOf(test.kind), column, kept), 0.0) << column.toStdString();
        }
        EXPECT_EQ(Double(TableOf(test.kind), test.kind == 1 ? "norm_pay_pdv" : "norm_pay_pds", own), 7.0)
            << "norms stay";
    }
}

TEST_F(TcSiteOpsTest, RemovingAllTakesTheRowsOfTheSiteOnly)
{
    for (const int kind : {1, 3}) {
        const Node other = Neighbour(kind, "Другая");
        AddSubstanceRow(SiteOf(kind), kind, "Первое", 1);
        AddSubstanceRow(SiteOf(kind), kind, "Второе", 2);
        AddSubstanceRow(other, kind, "Чужое", 1);
        TcSiteOps::RemoveAllSubstances(SiteOf(kind).prom);
        EXPECT_EQ(Count(kind, SiteOf(kind)), 0) << kind;
        EXPECT_EQ(Count(kind, other), 1) << kind;
    }
}

// A kind 4 site has no substance table these operations handle, so both refuse it with TcError.
TEST_F(TcSiteOpsTest, SitesOfOtherKindsHaveNoRowsToZeroOrRemove)
{
    const Node waste = AddSite(AddNv(section, 4));
    EXPECT_THROW(TcSiteOps::ZeroValues(waste.prom), TcError);
    EXPECT_THROW(TcSiteOps::RemoveAllSubstances(waste.prom), TcError);
}

TEST_F(TcSiteOpsTest, FillFromPermitsReplacesTheRowsWithThePermitSubstances)
{
    for (const int kind : {1, 3}) {
        const QString certTable = kind == 1 ? "atmosphere_cert" : "water_cert";
        AddSubstanceRow(SiteOf(kind), kind, "Прежнее", 1);
        // The permits are added second substance first, and the expected names follow that order,
        // not the classifier ids.
        AddPermit(SiteOf(kind), certTable, ClassifierName(kind, kSecond), "365", "730", 90, 365);
        AddPermit(SiteOf(kind), certTable, ClassifierName(kind, kFirst), "365", "730", 90, 365);
        SiteRows view = Open(SiteOf(kind), kind);
        TcSiteOps::FillFromPermits(*view.model, *view.rows);
        QStringList names;
        for (const QString& row : Snapshot(SiteOf(kind), kind))
            names << row.split('|')[1];
        EXPECT_EQ(names, QStringList({ClassifierName(kind, kSecond), ClassifierName(kind, kFirst)})) << kind;
        // The old row "Прежнее" is gone from the open set as well as from the table.
        EXPECT_EQ(view.rows->RecordCount(), 2) << "the set holds the added rows only, kind " << kind;
        // The fill adds its substances without writing any messages.
        EXPECT_TRUE(messages->Texts().isEmpty()) << "silent, kind " << kind;
    }
}

// The removal and the additions are one change: a failure on the second
// substance leaves the rows exactly as they were.
TEST_F(TcSiteOpsTest, AFailureInTheMiddleOfTheFillLeavesTheRowsAsTheyWere)
{
    // The orderings are reversed against the insert order, so the snapshot's order also has to
    // survive the failed fill.
    AddSubstanceRow(airSite, 1, "Первое", 2);
    AddSubstanceRow(airSite, 1, "Второе", 1);
    for (const int id : {kFirst, kSecond})
        AddPermit(airSite, "atmosphere_cert", ClassifierName(1, id), "365", "730", 90, 365);
    const QStringList before = Snapshot(airSite, 1);
    // The maker swaps in a model that throws on the second AddSubstance, after the old rows were
    // removed and one permit substance was added.
    SiteRows view = Open(airSite, 1,
                         [](DataSet* rows, int promId) { return std::make_unique<FailingAirModel>(rows, promId, 2); });
    EXPECT_THROW(TcSiteOps::FillFromPermits(*view.model, *view.rows), TcError);
    EXPECT_EQ(Snapshot(airSite, 1), before);
}

TEST_F(TcSiteOpsTest, RemovingTheSiteTakesItsRowsAndLeavesItsNeighbour)
{
    const Node other = Neighbour(1, "Другая");
    AddSubstanceRow(airSite, 1, "Своё", 1);
    AddSubstanceRow(other, 1, "Чужое", 1);
    TcSiteOps::RemoveSite(airSite.prom);
    EXPECT_EQ(TcDbHelper::Count("prom", "where [id] = " + Num(airSite.prom)), 0);
    EXPECT_EQ(Count(1, airSite), 0);
    EXPECT_EQ(TcDbHelper::Count("prom", "where [id] = " + Num(other.prom)), 1);
    EXPECT_EQ(Count(1, other), 1);
}

// The cases run in turn on one site, so storedName is what the site holds after each step: refused
// names leave "Площадка". "Склад " is then saved as typed, and the last case renames the site back
// with an empty address. Names are trimmed only for the checks: "   " counts as empty, and "
// Котельная " is taken by the neighbour.
TEST_F(TcSiteOpsTest, RenameChecksTheNameWithinTheSectionAndStoresBothTexts)
{
    Neighbour(1, "Котельная");
    TcDbHelper::Exec("update [prom] set [name] = \"Склад\" where [id] = " + Num(waterSite.prom));
    const struct
    {
        const char* name;
        const char* address;
        TcSiteOps::TRename result;
        const char* storedName;
    } cases[] = {
        {"", "ул. Мира, 1", TcSiteOps::TRename::EmptyName, "Площадка"},
        {"   ", "ул. Мира, 1", TcSiteOps::TRename::EmptyName, "Площадка"},
        {"Котельная", "ул. Мира, 1", TcSiteOps::TRename::NameTaken, "Площадка"},
        {" Котельная ", "ул. Мира, 1", TcSiteOps::TRename::NameTaken, "Площадка"},
        // A site of another NV section may share the name; the text is
        // stored as typed.
        {"Склад ", "ул. Мира, 2", TcSiteOps::TRename::Saved, "Склад "},
        {"Площадка", "", TcSiteOps::TRename::Saved, "Площадка"},
    };
    for (const auto& test : cases) {
        // The address is read before each case because a refused rename must leave it as it was.
        const QString before = PromText(airSite.prom, "address");
        EXPECT_EQ(TcSiteOps::Rename(airSite.prom, QString::fromUtf8(test.name), QString::fromUtf8(test.address)),
                  test.result)
            << test.name;
        EXPECT_EQ(PromText(airSite.prom, "name"), QString::fromUtf8(test.storedName)) << test.name;
        EXPECT_EQ(PromText(airSite.prom, "address"),
                  test.result == TcSiteOps::TRename::Saved ? QString::fromUtf8(test.address) : before)
            << test.name;
    }
}

} // namespace
