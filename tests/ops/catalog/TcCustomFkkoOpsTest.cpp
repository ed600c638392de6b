#include "ops/catalog/TcCustomFkkoOps.h"

#include "base/TcSqlLiteral.h"
#include "ops/catalog/CatalogReadsFixture.h"

#include <stdexcept>

class TcCustomFkkoOpsTest : public CatalogReadsFixture
{
protected:
    static TcCustomFkko::TData Data(const QString& fkko, const QString& name, int classDanger)
    {
        TcCustomFkko::TData data;
        data.Fkko = fkko;
        data.Name = name;
        data.ClassDanger = classDanger;
        return data;
    }

    // A waste row, or a limit row, of the custom waste under its name;
    // is_custom 0 makes a row that refers to it by the key alone.
    static int UseInRow(int customId, const QString& name, bool isCustom = true)
    {
        const Node site = AddSite(AddNv(AddSection(AddQuarter(AddYear(AddOrg()))), 4));
        return AddRow("garbage", site, {"name", "is_custom", "id_custom_fkko"},
                      {TcSqlLiteral::Text(name), isCustom ? "-1" : "0", Num(customId)});
    }
    static int UseInLimit(int customId, const QString& name)
    {
        return Insert("waste_cert", "id", {"id_cert", "limit", "name", "is_custom", "id_custom_fkko"},
                      {"1", "1", TcSqlLiteral::Text(name), "-1", Num(customId)});
    }
    static QString Text(const QString& table, const QString& column, int id)
    {
        return TcDbHelper::ScalarString(column, "select [" + column + "] from [" + table
                                                    + "] where [id] = " + QString::number(id));
    }
};

TEST_F(TcCustomFkkoOpsTest, CreateStoresTheWasteAndReturnsItsId)
{
    const int first = TcCustomFkkoOps::Create(Data("11101111494", "Семена \"особые\" 5%", 4));
    const int second = TcCustomFkkoOps::Create(Data("1110111", "Семена д'Арк", 2));
    EXPECT_NE(first, second);
    const TcCustomFkko::TData stored = TcCustomFkko::Read(second);
    EXPECT_EQ(stored.Fkko, "1110111");
    EXPECT_EQ(stored.Name, "Семена д'Арк");
    EXPECT_EQ(stored.ClassDanger, 2);
    EXPECT_EQ(TcCustomFkko::Read(first).Name, "Семена \"особые\" 5%");
}

// A rename reaches the rows that use the waste as a custom one, and no other;
// without it the rows keep their names.
TEST_F(TcCustomFkkoOpsTest, ChangeCarriesARenameIntoTheRowsThatUseTheWaste)
{
    const int id = TcCustomFkkoOps::Create(Data("11101111494", "Старое", 4));
    const int row = UseInRow(id, "Старое");
    const int byKey = UseInRow(id, "Чужое", false);
    const int limit = UseInLimit(id, "Старое");

    TcCustomFkkoOps::Change(id, Data("11101111494", "Без переноса", 3), false);
    EXPECT_EQ(Text("custom_fkko", "name", id), "Без переноса");
    EXPECT_EQ(Text("custom_fkko", "class_danger", id), "3");
    EXPECT_EQ(Text("garbage", "name", row), "Старое");
    EXPECT_EQ(Text("waste_cert", "name", limit), "Старое");

    TcCustomFkkoOps::Change(id, Data("11101111494", "Новое", 3), true);
    EXPECT_EQ(Text("custom_fkko", "name", id), "Новое");
    EXPECT_EQ(Text("garbage", "name", row), "Новое");
    EXPECT_EQ(Text("waste_cert", "name", limit), "Новое");
    EXPECT_EQ(Text("garbage", "name", byKey), "Чужое");
}

// When the rename of the limit rows fails, the waste and its waste rows keep
// what they had: the change is one transaction.
TEST_F(TcCustomFkkoOpsTest, AFailedChangeLeavesEverythingAsItWas)
{
    const int id = TcCustomFkkoOps::Create(Data("11101111494", "Старое", 4));
    const int row = UseInRow(id, "Старое");
    TcDbHelper::Exec("drop table [waste_cert]");

    EXPECT_ANY_THROW(TcCustomFkkoOps::Change(id, Data("11101111494", "Новое", 3), true));
    EXPECT_EQ(Text("custom_fkko", "name", id), "Старое");
    EXPECT_EQ(Text("custom_fkko", "class_danger", id), "4");
    EXPECT_EQ(Text("garbage", "name", row), "Старое");
}

// A waste a waste row refers to (as a custom one or by the key alone) stays.
TEST_F(TcCustomFkkoOpsTest, RemoveOnlyAWasteNoRowRefersTo)
{
    const struct
    {
        const char* use;
        bool removed;
    } cases[] = {{"none", true}, {"custom row", false}, {"row by key", false}, {"limit", true}};
    for (const auto& c : cases) {
        const QString use = QString::fromUtf8(c.use);
        const int id = TcCustomFkkoOps::Create(Data("11101111494", "Отход " + use, 4));
        if (use == "custom row")
            UseInRow(id, "Отход");
        else if (use == "row by key")
            UseInRow(id, "Отход", false);
        else if (use == "limit")
            UseInLimit(id, "Отход");
        EXPECT_EQ(TcCustomFkkoOps::Remove(id), c.removed) << c.use;
        EXPECT_EQ(Rows("custom_fkko", "where [id] = " + QString::number(id)), c.removed ? 0 : 1) << c.use;
    }
}
