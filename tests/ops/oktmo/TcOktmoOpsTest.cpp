/*
 * Checks the operations on an OKTMO section of a quarter: adding it, removing it with its NV
 * sections and rows, adding and removing NV sections, and storing reliefs that a recount takes off
 * the payment. The FailingTrigger helper makes one kind of statement fail. Those tests show that
 * each removal either completes or leaves every row in place. SetUp gives each test one section
 * with a transport row of 12.5.
 */
#include "ops/oktmo/TcOktmoOps.h"

#include "base/TcError.h"
#include "calc/CalcFixture.h"
#include "support/EngineFault.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// One OKTMO section in a quarter, with a transport NV section paying 12.5.
class TcOktmoOpsTest : public CalcFixture
{
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        section = AddSection(AddQuarter(AddYear(AddOrg(), 2016)));
        // NV kind 2 is the one holding the transport row. Later tests rely on kind 2 already
        // existing.
        AddRow("transport", AddNv(section, 2), {"total"}, {"12.5"});
    }

    // Reads one amount column of the fixture's section row by id_object.
    double Amount(const QString& column) const { return Double("object", column, section.object, "id_object"); }

    Node section;
};

TEST_F(TcOktmoOpsTest, AddCreatesASectionOfTheQuarter)
{
    // Takes the quarter, the OKTMO code and the OKATO code, and returns the new section's id.
    const int added = TcOktmoOps::Add(section.quarter, "80701000", "71401000000");
    ASSERT_GT(added, 0);
    EXPECT_EQ(TcDbHelper::ScalarString("oktmo", "select [oktmo] from [object] where [id_object] = " + Num(added)),
              "80701000");
    EXPECT_EQ(
        TcDbHelper::ScalarInteger("id_quarter", "select [id_quarter] from [object] where [id_object] = " + Num(added)),
        section.quarter);
    // Two sections: the one from SetUp and the one just added.
    EXPECT_EQ(Rows("object"), 2);

    // A second section with the code is refused.
    EXPECT_THROW(TcOktmoOps::Add(section.quarter, "80701000", "71401000000"), TcError);
    // The refused add leaves no half-written row behind.
    EXPECT_EQ(Rows("object"), 2);
}

TEST_F(TcOktmoOpsTest, RemoveTakesTheSectionWithItsNvSectionsAndRows)
{
    // A second section in the same quarter, which has no NV sections of its own.
    const Node other = AddSection({section.org, section.year, section.quarter});
    TcOktmoOps::Remove(section.object);
    EXPECT_EQ(Rows("object"), 1);
    EXPECT_EQ(Rows("object", "where [id_object] = " + Num(other.object)), 1);
    // No type_nv or transport rows remain, because only the removed section had any.
    EXPECT_EQ(Rows("type_nv"), 0);
    EXPECT_EQ(Rows("transport"), 0);
}

// The section's own row goes last: its failure brings the rest back.
TEST_F(TcOktmoOpsTest, AFailingRemovalLeavesTheSection)
{
    {
        // The trigger lives only inside this block. Its destructor drops it before the checks, so
        // it cannot affect them.
        FailingTrigger refuse("DELETE", "object");
        EXPECT_ANY_THROW(TcOktmoOps::Remove(section.object));
    }
    EXPECT_EQ(Rows("object"), 1);
    EXPECT_EQ(Rows("type_nv"), 1);
    EXPECT_EQ(Rows("transport"), 1);
}

TEST_F(TcOktmoOpsTest, AnNvSectionIsAddedOncePerKindAndRemovedWithItsRows)
{
    const int air = TcOktmoOps::AddNv(section.object, 1);
    ASSERT_GT(air, 0);
    EXPECT_EQ(TcDbHelper::ScalarInteger("num", "select [num] from [type_nv] where [id_type] = " + Num(air)), 1);
    // Adding a kind the section already has returns 0 instead of an id.
    EXPECT_EQ(TcOktmoOps::AddNv(section.object, 1), 0);
    // Kind 2 already exists from SetUp, so this is refused too and no row is added.
    EXPECT_EQ(TcOktmoOps::AddNv(section.object, 2), 0);
    EXPECT_EQ(Rows("type_nv"), 2);

    const int transport = TcDbHelper::ScalarInteger("id_type", "select [id_type] from [type_nv] where [num] = 2");
    // RemoveNv returns the id of the NV section it removed, and its transport row goes with it.
    EXPECT_EQ(TcOktmoOps::RemoveNv(section.object, 2), transport);
    EXPECT_EQ(Rows("transport"), 0);
    // Removing a kind that is absent returns 0 and changes nothing.
    EXPECT_EQ(TcOktmoOps::RemoveNv(section.object, 2), 0);
    EXPECT_EQ(Rows("type_nv"), 1);
}

TEST_F(TcOktmoOpsTest, AFailingNvRemovalLeavesItsRows)
{
    {
        FailingTrigger refuse("DELETE", "type_nv");
        EXPECT_ANY_THROW(TcOktmoOps::RemoveNv(section.object, 2));
    }
    EXPECT_EQ(Rows("type_nv"), 1);
    EXPECT_EQ(Rows("transport"), 1);
}

TEST_F(TcOktmoOpsTest, ReliefsAreStoredAndTakenOffByTheRecount)
{
    // The three reliefs are stored in the order privelege_mp, privelege_scb, privelege_sewage.
    TcOktmoOps::SaveReliefs(section.object, {1.25, 0, 2});
    EXPECT_DOUBLE_EQ(Amount("privelege_mp"), 1.25);
    EXPECT_DOUBLE_EQ(Amount("privelege_scb"), 0);
    EXPECT_DOUBLE_EQ(Amount("privelege_sewage"), 2);

    TcOktmoOps::Recount(section.object);
    EXPECT_DOUBLE_EQ(Amount("pay_transport"), 12.5);
    EXPECT_DOUBLE_EQ(Amount("sum_noprivelege"), 12.5);
    // Traced: the payment is 12.5, and the reliefs sum to 1.25 + 0 + 2 = 3.25, so total = 12.5 −
    // 3.25 = 9.25. sum_noprivelege keeps the amount before reliefs.
    EXPECT_DOUBLE_EQ(Amount("total"), 9.25);
}

// A relief the recount could not take is refused before anything is written.
TEST_F(TcOktmoOpsTest, ReliefsBelowZeroOrNotFiniteWriteNothing)
{
    // Known values to compare with after each refused save.
    TcOktmoOps::SaveReliefs(section.object, {1, 2, 3});
    const TcOktmoOps::Reliefs refused[] = {
        {4, 5, -0.01},
        {-1, 5, 6},
        {4, std::numeric_limits<double>::quiet_NaN(), 6},
        {4, 5, std::numeric_limits<double>::infinity()},
    };
    // Each refused set has one bad value: a small negative, a negative, NaN or infinity. The other
    // two values are valid but still not written.
    for (const TcOktmoOps::Reliefs& reliefs : refused) {
        EXPECT_THROW(TcOktmoOps::SaveReliefs(section.object, reliefs), TcError);
        EXPECT_DOUBLE_EQ(Amount("privelege_mp"), 1);
        EXPECT_DOUBLE_EQ(Amount("privelege_scb"), 2);
        EXPECT_DOUBLE_EQ(Amount("privelege_sewage"), 3);
    }
}

} // namespace
