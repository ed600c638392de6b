/*
 * Tests the two helpers that tidy the typed amounts of a row. EmptyToZero turns nulls in the named
 * fields into 0. NegativeToZero clears negatives in those fields and returns the names it cleared.
 * The unnamed "computed" field must come through both untouched, whether null or negative.
 */
#include "calc/rows/TcTypedAmounts.h"

#include "platform/data/DataSet.h"
#include "platform/jet/JetType.h"

#include <gtest/gtest.h>

namespace {

// Three typed amounts and one computed column that is not the user's.
class TcTypedAmountsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* field : {"permitted", "temporary", "actual", "computed"})
            rows.AddField(QLatin1String(field), JetType::Double);
        rows.Open();
        // One appended record is the current row that every case overwrites.
        rows.Append();
    }

    void Set(const QVariantList& values)
    {
        // Values go to fields by position in kAll.
        for (int field = 0; field < values.size(); ++field)
            rows.FieldByName(kAll[field]).SetValue(values[field]);
    }

    QVariantList Values()
    {
        QVariantList values;
        for (const QString& field : kAll)
            values << rows.FieldByName(field).Value();
        return values;
    }

    const QStringList kAll{"permitted", "temporary", "actual", "computed"};
    const QStringList kTyped{"permitted", "temporary", "actual"};
    DataSet rows;
};

TEST_F(TcTypedAmountsTest, EmptyAmountsAreZeroAndNegativeOnesAreClearedAndNamed)
{
    const QVariant null;
    const struct
    {
        const char* name;
        QVariantList typed;
        QVariantList afterEmpty;
        QVariantList afterNegative;
        QStringList cleared;
    } cases[] = {
        {"all typed", {1.5, 0.0, 2.0, -3.0}, {1.5, 0.0, 2.0, -3.0}, {1.5, 0.0, 2.0, -3.0}, {}},
        {"empty ones", {null, 0.5, null, null}, {0.0, 0.5, 0.0, null}, {0.0, 0.5, 0.0, null}, {}},
        {"negative ones in the order given",
         {-0.001, 1.0, -7.0, -1.0},
         {-0.001, 1.0, -7.0, -1.0},
         {0.0, 1.0, 0.0, -1.0},
         {"permitted", "actual"}},
        {"empty and negative", {null, -2.0, 3.0, null}, {0.0, -2.0, 3.0, null}, {0.0, 0.0, 3.0, null}, {"temporary"}},
    };
    for (const auto& test : cases) {
        Set(test.typed);
        TcTypedAmounts::EmptyToZero(rows, kTyped);
        EXPECT_EQ(Values(), test.afterEmpty) << test.name;
        // Cleared names follow the given field order, e.g. {"permitted", "actual"} for -0.001 and
        // -7.
        EXPECT_EQ(TcTypedAmounts::NegativeToZero(rows, kTyped), test.cleared) << test.name;
        EXPECT_EQ(Values(), test.afterNegative) << test.name;
    }
}

} // namespace
