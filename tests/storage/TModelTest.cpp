/*
 * Checks the SQL text that TModel builds for insert and update, given either raw column and value
 * lists or field-value pairs, as well as its locale-free float and text encoders and GetLastId on
 * a table.
 */
#include "storage/TModel.h"

#include "storage/TcDbHelper.h"
#include "storage/TcStorage.h"
#include "support/LocaleScope.h"
#include "support/QtPrinters.h"
#include "support/StorageFixture.h"

#include <gtest/gtest.h>

TEST(TModelTest, StatementTexts)
{
    TModel model(QStringLiteral("org"), QStringLiteral("id_org"));
    // Id supplies the key value in the WHERE clause that UpdateSql appends.
    model.Id = 17;
    EXPECT_EQ(model.InsertSql(QStringLiteral("[a], [b]"), QStringLiteral("1, \"x\"")),
              QStringLiteral("INSERT INTO [org] ([a], [b]) VALUES (1, \"x\")"));
    EXPECT_EQ(model.UpdateSql(QStringLiteral("[a] = 1")),
              QStringLiteral("UPDATE [org] SET [a] = 1 WHERE [id_org] = 17"));

    // The values are already SQL-encoded text; the TEXT value carries its own quotes.
    const TModelValues values = {
        {TModelField(QStringLiteral("a"), QStringLiteral("LONG")), QStringLiteral("1")},
        {TModelField(QStringLiteral("b"), QStringLiteral("TEXT")), QStringLiteral("\"x\"")},
    };
    EXPECT_EQ(model.InsertSql(values), QStringLiteral("INSERT INTO [org] ([a], [b]) VALUES (1, \"x\")"));
    EXPECT_EQ(model.UpdateSql(values), QStringLiteral("UPDATE [org] SET [a] = 1, [b] = \"x\" WHERE [id_org] = 17"));
}

TEST(TModelTest, EncodersIgnoreTheUserLocale)
{
    // The Russian locale uses a decimal comma, yet FloatToSql still writes a point, and Escape
    // doubles each double quote.
    LocaleScope scope(LocaleScope::Russian());
    EXPECT_EQ(TModel::FloatToSql(0.75), QStringLiteral("0.75"));
    EXPECT_EQ(TModel::FloatToSql(1234567.5), QStringLiteral("1234567.5"));
    EXPECT_EQ(TModel::Escape(QStringLiteral("ООО \"Ромашка\"")), QStringLiteral("ООО \"\"Ромашка\"\""));
}

class TModelDbTest : public StorageFixture
{
};

TEST_F(TModelDbTest, GetLastIdIsTheLargestKey)
{
    CreateItems();
    TcStorage::Init();
    TModel model(QStringLiteral("items"), QStringLiteral("id"));
    // CreateItems holds ids 1 to 3; after the insert, the largest key is 4.
    EXPECT_EQ(model.GetLastId(), 3);
    TcStorage::Exec(model.InsertSql(QStringLiteral("[name]"), QStringLiteral("\"четыре\"")));
    EXPECT_EQ(model.GetLastId(), 4);
}
