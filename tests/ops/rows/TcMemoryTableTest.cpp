#include "ops/rows/TcMemoryTable.h"

#include "platform/data/DataSet.h"

#include <gtest/gtest.h>

// The table opens empty with the fields asked for, integers where asked, and
// opened again it has the new fields alone.
TEST(TcMemoryTableTest, OpensTheFieldsWithoutRows)
{
    DataSet rows;
    TcMemoryTable::Open(rows, {"code", "count", "choice"}, {"count"});
    EXPECT_TRUE(rows.Active());
    EXPECT_EQ(rows.RecordCount(), 0);
    ASSERT_EQ(rows.FieldCount(), 3);
    rows.Append();
    rows.FieldByName("code").SetValue("0010");
    rows.FieldByName("count").SetValue("12");
    rows.Post();
    EXPECT_EQ(rows.FieldByName("code").AsString(), "0010");
    EXPECT_EQ(rows.FieldByName("count").Value().typeId(), QMetaType::Int);
    EXPECT_EQ(rows.FieldByName("count").Value().toInt(), 12);

    TcMemoryTable::Open(rows, {"okato"}, {});
    EXPECT_EQ(rows.RecordCount(), 0);
    ASSERT_EQ(rows.FieldCount(), 1);
    EXPECT_EQ(rows.Field(0).Name(), "okato");
}
