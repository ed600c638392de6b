#include "ops/permits/TcPermitOps.h"

#include "calc/PermitFixture.h"

#include <gtest/gtest.h>

namespace {

// Sites of the first and second quarter of 2016 (a leap year: 91 days in
// each) and permits bound to them by the binding rules.
class TcPermitOpsTest : public PermitFixture
{
protected:
    void SetUp() override
    {
        PermitFixture::SetUp();
        first = PeriodSite(2016, 1);
        second = PeriodSite(2016, 2);
    }

    int BoundPermit(const QString& begin, const QString& end, const QList<Node>& sites, const QString& number = "1-П")
    {
        const int cert = Permit(begin, end, 1, number);
        for (const Node& site : sites)
            EXPECT_TRUE(TcPermitOps::Connect(cert, site.prom).changed);
        return cert;
    }

    static TcPermitOps::TFields Fields(const QDate& begin, const QDate& end)
    {
        return {QDate(2015, 12, 20), "77-ВР", begin, end, "Комментарий \"важный\""};
    }

    static QString Text(int certId, const char* column)
    {
        return TcDbHelper::ScalarString(QString::fromLatin1(column),
                                        "select [" + QString::fromLatin1(column)
                                            + "] from [certificate] where [id] = " + Num(certId));
    }

    static int QuarterDays(int certId, const Node& site) { return MappingCounts(certId, site.prom).quarter; }

    Node first;
    Node second;
};

TEST_F(TcPermitOpsTest, CreateStoresTheFieldsInTonnesAYear)
{
    const int id = TcPermitOps::Create(org.org, 3, Fields(QDate(2016, 1, 1), QDate(2020, 12, 31)));
    ASSERT_GT(id, 0);
    const auto row = TcDbHelper::Query("select * from [certificate] where [id] = " + Num(id));
    ASSERT_FALSE(row->IsEmpty());
    EXPECT_EQ(row->FieldByName("id_org").toInt(), org.org);
    EXPECT_EQ(row->FieldByName("type").toInt(), 3);
    EXPECT_EQ(row->FieldByName("number").toString(), "77-ВР");
    EXPECT_EQ(row->FieldByName("comment").toString(), "Комментарий \"важный\"");
    EXPECT_EQ(row->FieldByName("unit_measure").toString(), "тонна/год");
    EXPECT_EQ(row->FieldByName("date").toDate(), QDate(2015, 12, 20));
    EXPECT_EQ(row->FieldByName("date_begin").toDate(), QDate(2016, 1, 1));
    EXPECT_EQ(row->FieldByName("date_end").toDate(), QDate(2020, 12, 31));
}

// New dates count anew on every site the permit is bound to, whichever
// site (if any) the manager was opened for.
TEST_F(TcPermitOpsTest, EditRecountsTheDaysOfEverySiteThePermitIsBoundTo)
{
    const int cert = BoundPermit("2016-01-01", "2016-12-31", {first, second});
    ASSERT_EQ(QuarterDays(cert, first), 91);
    ASSERT_EQ(QuarterDays(cert, second), 91);

    EXPECT_FALSE(TcPermitOps::Edit(cert, Fields(QDate(2016, 2, 1), QDate(2016, 5, 31))));
    EXPECT_EQ(Text(cert, "number"), "77-ВР");
    EXPECT_EQ(QuarterDays(cert, first), 29 + 31);
    EXPECT_EQ(QuarterDays(cert, second), 30 + 31);
}

TEST_F(TcPermitOpsTest, EditTellsWhenAnotherBoundPermitBeginsOnTheSameDate)
{
    const int cert = BoundPermit("2016-01-01", "2016-12-31", {first});
    BoundPermit("2016-02-01", "2016-12-31", {first}, "2-П");
    const struct
    {
        QDate begin;
        bool shares;
    } cases[] = {{QDate(2016, 1, 15), false}, {QDate(2016, 2, 1), true}};
    for (const auto& c : cases)
        EXPECT_EQ(TcPermitOps::Edit(cert, Fields(c.begin, QDate(2016, 12, 31))), c.shares)
            << c.begin.toString().toStdString();
}

// The day counts of a site come from its year: without the table the
// recount fails after the permit was written, and the write is undone.
TEST_F(TcPermitOpsTest, AFailedRecountLeavesTheEditedPermitAsItWas)
{
    const int cert = BoundPermit("2016-01-01", "2016-12-31", {first});
    TcDbHelper::Exec("drop table [year]");
    EXPECT_ANY_THROW(TcPermitOps::Edit(cert, Fields(QDate(2016, 2, 1), QDate(2016, 5, 31))));
    EXPECT_EQ(Text(cert, "number"), "1-П");
    EXPECT_EQ(QuarterDays(cert, first), 91);
}

// The older permit was cut a day before the newer one began; with the newer
// one removed it counts its whole quarter again.
TEST_F(TcPermitOpsTest, RemoveDeletesTheBindingsAndRecountsTheRemainingPermit)
{
    const int older = BoundPermit("2016-01-01", "2016-12-31", {first});
    const int newer = BoundPermit("2016-03-01", "2016-12-31", {first, second}, "2-П");
    ASSERT_EQ(QuarterDays(older, first), 31 + 29);

    const QList<int> sites = TcPermitOps::Remove(newer);
    EXPECT_EQ(sites.size(), 2);
    EXPECT_TRUE(sites.contains(first.prom) && sites.contains(second.prom));
    EXPECT_EQ(TcDbHelper::Count("certificate", "where [id] = " + Num(newer)), 0);
    EXPECT_EQ(TcDbHelper::Count("cert_mappings", "where [id_cert] = " + Num(newer)), 0);
    EXPECT_EQ(QuarterDays(older, first), 91);
}

TEST_F(TcPermitOpsTest, AFailedRecountKeepsTheRemovedPermitAndItsBindings)
{
    BoundPermit("2016-01-01", "2016-12-31", {first});
    const int newer = BoundPermit("2016-03-01", "2016-12-31", {first}, "2-П");
    TcDbHelper::Exec("drop table [year]");
    EXPECT_ANY_THROW(TcPermitOps::Remove(newer));
    EXPECT_EQ(TcDbHelper::Count("certificate", "where [id] = " + Num(newer)), 1);
    EXPECT_EQ(TcDbHelper::Count("cert_mappings", "where [id_cert] = " + Num(newer)), 1);
}

// Binding, unbinding and the refill run the rules of calc/permits.
TEST_F(TcPermitOpsTest, ApplyRefillsTheSitesRowsFromItsPermit)
{
    const Node site = PeriodSite(2016, 1, 3);
    const int cert = Permit("2016-01-01", "2016-12-31", 3);
    Insert("water_cert", "id", {"id_cert", "name", "code", "pds", "vss"}, {Num(cert), "\"Нефть\"", "1", "366", "732"});
    const int row = AddRow("water", site, {"name", "ust_pds", "ust_vss"}, {"\"Нефть\"", "0", "0"});
    ASSERT_TRUE(TcPermitOps::Connect(cert, site.prom).changed);

    TcPermitOps::Apply(site.prom, true, false, false);
    EXPECT_NEAR(Double("water", "ust_pds", row), 91, 1e-9);
    // The temporary amount is what it allows above the permitted one.
    EXPECT_NEAR(Double("water", "ust_vss", row), 91, 1e-9);

    const TcMappingRules::TOutcome outcome = TcPermitOps::Disconnect(cert, site.prom, TcMappingRules::ApplyCaption());
    EXPECT_TRUE(outcome.openRemoveDialog);
    TcPermitOps::RemoveMapping(cert, site.prom, true, false);
    EXPECT_EQ(MappingCounts(cert, site.prom), MappingDays{});
    EXPECT_NEAR(Double("water", "ust_pds", row), 0, 1e-9);
}

} // namespace
