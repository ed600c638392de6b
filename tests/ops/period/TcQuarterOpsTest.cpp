/*
 * Checks the quarter operations: writing the report header, creating and removing a quarter with
 * its sections, and recounting every section of a quarter. SetUp stores known header values, so
 * each test can compare what SaveHeader changed or kept. Value reads one column of the quarter,
 * Stored joins the header columns, and Header builds a full header that differs from SetUp's in
 * every field.
 */
#include "ops/period/TcQuarterOps.h"

#include "calc/CalcFixture.h"
#include "support/EngineFault.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

class TcQuarterOpsTest : public CalcFixture
{
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        quarter = AddQuarter(AddYear(AddOrg(), 2016));
        // Known header values. The cases below check which of them survive when a header leaves a
        // field out.
        TcDbHelper::Exec("update [quarter] set [pages] = 5, [director] = \"Сидоров\", [date_dir] = \"14.10.2016\", "
                         "[perv_corr] = True, [num_corr] = 2, [gl_buh] = \"Козлова\", [date_gl_buh] = \"15.10.2016\" "
                         "where [id_quarter] = "
                         + Num(quarter.quarter));
    }

    QVariant Value(const QString& column) const
    {
        // Returns the raw column value, so a NULL can be told from an empty text.
        return TcDbHelper::Query("select [" + column + "] from [quarter] where [id_quarter] = " + Num(quarter.quarter))
            ->FieldByName(column);
    }

    // The header columns as one text, to compare before and after.
    QString Stored() const
    {
        QStringList values;
        for (const char* column : {"pages", "director", "date_dir", "perv_corr", "num_corr", "gl_buh", "date_gl_buh"})
            values << Value(QString::fromLatin1(column)).toString();
        // The values are joined with "|", so any changed column changes the text.
        return values.join(QLatin1Char('|'));
    }

    static TcQuarterOps::Header Header()
    {
        TcQuarterOps::Header header;
        header.pages = 7;
        header.director = "Иванов \"И\"";
        header.directorDate = QDate(2017, 1, 20);
        header.corrective = true;
        header.correctionNumber = 3;
        header.booker = "Петрова";
        header.bookerDate = QDate(2017, 1, 21);
        return header;
    }

    Node quarter;
};

TEST_F(TcQuarterOpsTest, SaveHeaderWritesEveryColumn)
{
    // Every field of Header() differs from SetUp's, so each check shows a write.
    TcQuarterOps::SaveHeader(quarter.quarter, Header());
    EXPECT_EQ(Value("pages").toInt(), 7);
    EXPECT_EQ(Value("director").toString(), "Иванов \"И\"");
    EXPECT_EQ(Value("date_dir").toDateTime().date(), QDate(2017, 1, 20));
    // A true flag is stored as a nonzero value, not necessarily 1.
    EXPECT_NE(Value("perv_corr").toInt(), 0);
    EXPECT_EQ(Value("num_corr").toInt(), 3);
    EXPECT_EQ(Value("gl_buh").toString(), "Петрова");
    EXPECT_EQ(Value("date_gl_buh").toDateTime().date(), QDate(2017, 1, 21));
}

// What a header leaves out stays or becomes NULL, case by case.
TEST_F(TcQuarterOpsTest, SaveHeaderNullsAndKeepsWhatTheHeaderLeavesOut)
{
    const struct
    {
        const char* name;
        // Takes one field out of the full header for its case.
        void (*change)(TcQuarterOps::Header&);
        const char* column;
        const char* expected; // "NULL" for a null
    } cases[] = {
        {"no pages", [](TcQuarterOps::Header& h) { h.pages.reset(); }, "pages", "NULL"},
        {"no director's date", [](TcQuarterOps::Header& h) { h.directorDate = QDate(); }, "date_dir", "NULL"},
        {"no correction number", [](TcQuarterOps::Header& h) { h.correctionNumber.reset(); }, "num_corr", "NULL"},
        {"no accountant's date", [](TcQuarterOps::Header& h) { h.bookerDate = QDate(); }, "date_gl_buh", "NULL"},
        // A primary report keeps the stored number.
        {"primary",
         [](TcQuarterOps::Header& h) {
             // Clearing corrective together with the number leaves the stored 2 in place instead
             // of nulling it.
             h.corrective = false;
             h.correctionNumber.reset();
         },
         "num_corr", "2"},
        // Without an accountant the stored one stays.
        {"foreign person", [](TcQuarterOps::Header& h) { h.withBooker = false; }, "gl_buh", "Козлова"},
    };
    for (const auto& c : cases) {
        TcQuarterOps::Header header = Header();
        c.change(header);
        // Each case runs in a transaction that is rolled back after reading. Every case therefore
        // starts from SetUp's values, not from the previous case's write.
        JetDatabase* db = TcDbHelper::GetConnection();
        db->BeginTransaction();
        TcQuarterOps::SaveHeader(quarter.quarter, header);
        const QVariant value = Value(QString::fromLatin1(c.column));
        db->Rollback();
        // The marker "NULL" is compared as bytes, and any other expected value as text.
        if (QByteArray(c.expected) == "NULL")
            EXPECT_TRUE(value.isNull()) << c.name;
        else
            EXPECT_EQ(value.toString(), QString::fromUtf8(c.expected)) << c.name;
    }
}

// The accountant is written by the last statement: its failure takes the
// others back.
TEST_F(TcQuarterOpsTest, AFailingSaveLeavesTheHeaderAsItWas)
{
    const QString before = Stored();
    {
        // Only updates touching gl_buh fail, so the columns written before that statement must be
        // rolled back too.
        FailingTrigger refuse("UPDATE OF gl_buh", "quarter");
        EXPECT_ANY_THROW(TcQuarterOps::SaveHeader(quarter.quarter, Header()));
    }
    EXPECT_EQ(Stored(), before);
}

TEST_F(TcQuarterOpsTest, CreateAndRemoveAQuarter)
{
    // Quarter number 2 becomes the text "2 кв" under the same year.
    const int second = TcQuarterOps::Create(quarter.year, 2);
    ASSERT_GT(second, 0);
    EXPECT_EQ(
        TcDbHelper::ScalarString("quarter", "select [quarter] from [quarter] where [id_quarter] = " + Num(second)),
        "2 кв");
    EXPECT_EQ(Rows("quarter", "where [id_year] = " + Num(quarter.year)), 2);

    // A section with a site under the first quarter, which Remove must take along.
    const Node site = AddSite(AddNv(AddSection(quarter), 1));
    TcQuarterOps::Remove(quarter.quarter);
    // The remaining quarter is the one just created.
    EXPECT_EQ(Rows("quarter"), 1);
    EXPECT_EQ(Rows("object"), 0);
    EXPECT_EQ(Rows("prom", "where [id] = " + Num(site.prom)), 0);
}

TEST_F(TcQuarterOpsTest, AFailingRemovalLeavesTheQuarterWithItsSections)
{
    AddNv(AddSection(quarter), 1);
    {
        FailingTrigger refuse("DELETE", "quarter");
        // The quarter's own delete fails, so its sections must stay as well.
        EXPECT_ANY_THROW(TcQuarterOps::Remove(quarter.quarter));
    }
    EXPECT_EQ(Rows("quarter"), 1);
    EXPECT_EQ(Rows("object"), 1);
    EXPECT_EQ(Rows("type_nv"), 1);
}

TEST_F(TcQuarterOpsTest, RecountSectionsTakesTheReliefsOffEverySection)
{
    const Node first = AddSection(quarter, "1, 2, 3");
    const Node second = AddSection(quarter, "0, 0, 0");
    // A stale total on every section, which the recount must overwrite.
    TcDbHelper::Exec("update [object] set [total] = 99");
    TcQuarterOps::RecountSections(quarter.quarter);
    // With no rows to pay, the recount gives 0, and the first section's reliefs of 1 + 2 + 3 do
    // not push its total below zero.
    EXPECT_DOUBLE_EQ(Double("object", "total", first.object, "id_object"), 0);
    EXPECT_DOUBLE_EQ(Double("object", "total", second.object, "id_object"), 0);
}

} // namespace
