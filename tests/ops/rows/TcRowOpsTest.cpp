/*
 * Checks the three row operations of TcRowOps against the stored air rows: re-opening a data set
 * from a statement, removing the current row, and moving a row to a new position. SetUp stores
 * three substance rows on the fixture's air site. Each test then opens the site's rows the way its
 * view does. Results are judged by the stored orderings, which Names reads back through the
 * fixture's Snapshot.
 */
#include "ops/rows/TcRowOps.h"

#include "base/TcError.h"
#include "ops/site/SiteOpsFixture.h"

#include <gtest/gtest.h>

namespace {

class TcRowOpsTest : public SiteOpsFixture
{
protected:
    void SetUp() override
    {
        SiteOpsFixture::SetUp();
        // The pre-increment gives the rows orderings 10, 20 and 30, so the stored order is Первое,
        // Второе, Третье with gaps between the values.
        for (const char* name : {"Первое", "Второе", "Третье"})
            AddSubstanceRow(airSite, 1, QString::fromUtf8(name), ++m_ordering * 10);
    }

    // The names of the site's rows by their stored ordering.
    QStringList Names() const
    {
        QStringList names;
        for (const QString& row : Snapshot(airSite, 1))
            names << row.split('|')[1];
        return names;
    }

private:
    int m_ordering = 0;
};

TEST_F(TcRowOpsTest, OpenReadsTheRowsOfTheStatementAnew)
{
    SiteRows view = Open(airSite, 1);
    // The row is stored after the set was read, so the set keeps counting 3 until it is opened
    // again.
    AddSubstanceRow(airSite, 1, "Четвёртое", 40);
    EXPECT_EQ(view.rows->RecordCount(), 3);
    TcRowOps::Open(*view.rows, view.model->GetDataSetString());
    EXPECT_EQ(view.rows->RecordCount(), 4);
    // Any statement can be given, not only the model's: this one filters down to a single row.
    TcRowOps::Open(*view.rows, "select [id], [name] from [atmosphere] where [name] = \"Второе\"");
    EXPECT_EQ(view.rows->RecordCount(), 1);
}

TEST_F(TcRowOpsTest, RemoveCurrentDeletesThatRowOnly)
{
    SiteRows view = Open(airSite, 1);
    ASSERT_TRUE(view.rows->Locate("name", "Второе"));
    TcRowOps::RemoveCurrent(*view.rows);
    EXPECT_EQ(Names(), QStringList({"Первое", "Третье"}));
}

TEST_F(TcRowOpsTest, MovedRowTakesItsPlaceAndTheOthersShift)
{
    const struct
    {
        int from;
        int to;
        QStringList names;
    } cases[] = {
        {0, 2, {"Второе", "Третье", "Первое"}},
        {2, 0, {"Первое", "Второе", "Третье"}},
        {1, 0, {"Второе", "Первое", "Третье"}},
    };
    SiteRows view = Open(airSite, 1);
    // The cases share one data set and run in turn, so each starts from the order the previous one
    // left: 0 -> 2 turns П,В,Т into В,Т,П, then 2 -> 0 brings Первое back to the front, then 1 ->
    // 0 swaps the first two.
    for (const auto& test : cases) {
        TcRowOps::Move(*view.rows, test.from, test.to);
        EXPECT_EQ(Names(), test.names) << test.from << " -> " << test.to;
    }
}

// A move stores several rows: a failure on the second leaves every ordering
// as it was.
TEST_F(TcRowOpsTest, AFailedMoveLeavesEveryOrderingAsItWas)
{
    SiteRows view = Open(airSite, 1);
    const QStringList before = Snapshot(airSite, 1);
    int posts = 0;
    // The hook runs before each post; the second post throws after the first row's new ordering
    // was already posted, so an unchanged snapshot shows that the first post was undone as well.
    view.rows->SetBeforePost([&](DataSet&) {
        if (++posts == 2)
            throw TcError(QStringLiteral("injected failure"));
    });
    EXPECT_THROW(TcRowOps::Move(*view.rows, 0, 2), TcError);
    EXPECT_EQ(Snapshot(airSite, 1), before);
}

} // namespace
