/*
 * Checks reading an OKTMO section: its codes and every amount column, an empty result for a
 * missing id, which NV kinds it holds, its year and quarter, and its relief texts. SetUp writes
 * known codes and amounts onto the section, so each read can be compared with a fixed value.
 */
#include "ops/oktmo/TcOktmoReads.h"

#include "base/TcFieldValue.h"
#include "calc/CalcFixture.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

class TcOktmoReadsTest : public CalcFixture
{
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        // The string passed to AddSection supplies the three reliefs that the reads below expect:
        // 1.5, 0 and 2.
        section = AddSection(AddQuarter(AddYear(AddOrg(), 2016)), "1.5, 0, 2");
        // pds and kbk3 get the same value, 7.25; the test checks that each column is read by its
        // own name.
        TcDbHelper::Exec("update [object] set [kbk] = \"04811201000010000120\", [okato] = \"71401000000\", "
                         "[oktmo_region] = \"город Тюмень\", [pds] = 7.25, [kbk3] = 7.25 where [id_object] = "
                         + Num(section.object));
    }

    Node section;
};

TEST_F(TcOktmoReadsTest, ReadGivesTheCodesAndEveryAmount)
{
    const TcOktmoReads::Section read = TcOktmoReads::Read(section.object);
    EXPECT_TRUE(read.exists);
    EXPECT_EQ(read.kbk, "04811201000010000120");
    EXPECT_EQ(read.okato, "71401000000");
    // The OKTMO code comes from AddSection, not from the update above.
    EXPECT_EQ(read.oktmo, "71701000");
    EXPECT_EQ(read.region, "город Тюмень");
    // One amount for every column AmountColumns lists.
    EXPECT_EQ(read.amounts.size(), TcOktmoReads::AmountColumns().size());
    EXPECT_EQ(read.Amount("pds"), 7.25L);
    EXPECT_EQ(read.Amount("kbk3"), 7.25L);
    EXPECT_EQ(read.Amount("privelege_mp"), 1.5L);
    EXPECT_EQ(read.Amount("privelege_sewage"), 2.0L);
    // A column never written reads as 0.
    EXPECT_EQ(read.Amount("total"), 0.0L);
}

TEST_F(TcOktmoReadsTest, AMissingSectionReadsEmpty)
{
    // An id beyond any stored section.
    const TcOktmoReads::Section read = TcOktmoReads::Read(section.object + 100);
    EXPECT_FALSE(read.exists);
    EXPECT_EQ(read.oktmo, "");
    // Amount of a missing section gives 0 instead of failing.
    EXPECT_EQ(read.Amount("pds"), 0.0L);
}

TEST_F(TcOktmoReadsTest, NvSectionsAndPeriod)
{
    AddNv(section, 3);
    EXPECT_TRUE(TcOktmoReads::HasNv(section.object, 3));
    // Only the kind that was added counts; its neighbours on both sides do not.
    for (const int num : {1, 2, 4})
        EXPECT_FALSE(TcOktmoReads::HasNv(section.object, num)) << num;

    const TcOktmoReads::Period period = TcOktmoReads::PeriodOf(section.object);
    EXPECT_EQ(period.year, "2016");
    EXPECT_EQ(period.quarter, "1 кв");
}

// The stored texts in the user's number format, lines 040, 050, 060.
TEST_F(TcOktmoReadsTest, ReliefTextsAreInTheOrderOfTheLines)
{
    const std::array<QString, 3> texts = TcOktmoReads::ReliefTexts(section.object);
    // A fractional value follows the locale's decimal separator, so it is compared with the
    // formatter's output, not a fixed text.
    EXPECT_EQ(texts[0], TcFieldValue::FormatDouble(1.5, QLocale()));
    // Whole values come without a decimal part.
    EXPECT_EQ(texts[1], "0");
    EXPECT_EQ(texts[2], "2");
}

} // namespace
