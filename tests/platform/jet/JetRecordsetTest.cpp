/*
 * Checks how JetRecordset walks an in-memory JetResult: a cursor with Bof, Eof and a 1-based
 * RecNo, moves that stop at the ends, and field lookup by index or by name in any case. ThreeRows
 * and Empty build the results that the tests open. The recordset raises JetError for unknown names
 * and bad indexes, and the error carries the statement text it was given.
 */
#include "platform/jet/JetRecordset.h"

#include "platform/jet/JetError.h"

#include <gtest/gtest.h>

namespace {

JetResult ThreeRows()
{
    JetResult result;
    result.columns = {QStringLiteral("id"), QStringLiteral("Название")};
    result.types = {JetType::Long, JetType::Text};
    // The third row holds a null in the text column, and the by-name test reads it back as null.
    result.rows = {{1, QStringLiteral("один")}, {2, QStringLiteral("два")}, {3, QVariant()}};
    return result;
}

JetResult Empty()
{
    JetResult result;
    result.columns = {QStringLiteral("id")};
    result.types = {JetType::Long};
    return result;
}

} // namespace

TEST(JetRecordsetTest, OpensOnFirstRowAndWalksToEof)
{
    JetRecordset rs(ThreeRows());
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_TRUE(rs.Bof());
    QList<int> seen;
    // Eof turns true only when Next is called on the last row, so the loop reads all three rows
    // before it stops.
    while (!rs.Eof()) {
        // "ID" finds the column "id".
        seen << rs.FieldByName(QStringLiteral("ID")).toInt();
        rs.Next();
    }
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
    EXPECT_EQ(rs.RecNo(), 3); // Next on the last row stays there
    EXPECT_FALSE(rs.Bof());
}

TEST(JetRecordsetTest, EmptyResultIsBothBofAndEofAndReadsNull)
{
    JetRecordset rs(Empty());
    EXPECT_TRUE(rs.Bof());
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.RecNo(), 0);
    EXPECT_TRUE(rs.FieldByName(QStringLiteral("id")).isNull());
    rs.Next();
    EXPECT_EQ(rs.RecNo(), 0);
}

TEST(JetRecordsetTest, MovesBackAndForthAndStopsAtTheEnds)
{
    JetRecordset rs(ThreeRows());
    // From row 1, moving by 2 lands on row 3 without setting Eof. The return value is the number
    // of rows actually moved.
    EXPECT_EQ(rs.MoveBy(2), 2);
    EXPECT_EQ(rs.RecNo(), 3);
    EXPECT_FALSE(rs.Eof());
    rs.Prior();
    EXPECT_EQ(rs.RecNo(), 2);
    // From row 2 only one step back is possible, so -1 comes back and Bof is set.
    EXPECT_EQ(rs.MoveBy(-5), -1);
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(rs.RecNo(), 1);
    // Last sets Eof as well as going to row 3, and First clears it again.
    rs.Last();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.FieldByName(QStringLiteral("id")).toInt(), 3);
    rs.First();
    EXPECT_FALSE(rs.Eof());
    EXPECT_EQ(rs.RecNo(), 1);
}

TEST(JetRecordsetTest, FieldsByIndexAndByCyrillicNameInAnyCase)
{
    JetRecordset rs(ThreeRows());
    EXPECT_EQ(rs.FieldCount(), 2);
    EXPECT_EQ(rs.FieldName(1), QStringLiteral("Название"));
    EXPECT_EQ(rs.FieldType(1), JetType::Text);
    rs.Next();
    EXPECT_EQ(rs.FieldByName(QStringLiteral("НАЗВАНИЕ")).toString(), QStringLiteral("два"));
    EXPECT_EQ(rs.Value(0).toInt(), 2);
    rs.Next();
    EXPECT_TRUE(rs.FieldByName(QStringLiteral("название")).isNull());
}

TEST(JetRecordsetTest, UnknownFieldRaisesErrorNamingFieldAndStatement)
{
    JetRecordset rs(ThreeRows(), QStringLiteral("select * from [t]"));
    try {
        rs.FieldByName(QStringLiteral("missing"));
        FAIL() << "no error raised";
    } catch (const JetError& e) {
        EXPECT_EQ(e.Reason(), QStringLiteral("Field 'missing' not found"));
        EXPECT_EQ(e.Statement(), QStringLiteral("select * from [t]"));
    }
    EXPECT_THROW(rs.Value(2), JetError);
    EXPECT_THROW(rs.FieldName(-1), JetError);
}
