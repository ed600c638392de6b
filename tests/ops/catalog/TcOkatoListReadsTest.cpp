#include "ops/catalog/TcOkatoListReads.h"

#include "ops/catalog/CatalogReadsFixture.h"

#include <algorithm>

namespace {
QStringList Names(const QVector<TcOkatoListReads::Entry>& entries)
{
    QStringList names;
    for (const auto& entry : entries)
        names << entry.code + QLatin1Char(' ') + entry.name;
    return names;
}
}

// Two regions of the test's own (codes no real region has), a type of
// district whose name repeats within the first region and in the second, and
// districts whose names hold quotes, wildcards and brackets.
class TcOkatoListReadsTest : public CatalogReadsFixture
{
protected:
    void SetUp() override
    {
        CatalogReadsFixture::SetUp();
        for (const char* row :
             {"\"Z1000000000\", 2, \"Яя Область\", Null", "\"Z2000000000\", 2, \"Яя Край\", Null",
              "\"Z1401000000\", 3, \"г Тестовый\", Null", "\"Z1402000000\", 3, \"г Тестовый\", Null",
              "\"Z1403000000\", 3, \"г Другой\", Null", "\"Z2401000000\", 3, \"г Тестовый\", Null",
              "\"Z1401360000\", 4, \"Район 50% д'Арк [1]\", \"пос. д_р\"", "\"Z1401370000\", 4, \"Второй район\", Null",
              "\"Z2401360000\", 4, \"Чужой район\", Null"})
            SprInsert("okato", "[code], [Поле2], [Поле3], [Поле4]", QString::fromUtf8(row));
    }

    static QStringList Codes(const QString& prefix, const QString& code, const QString& territory,
                             const QString& settlement)
    {
        DataSet list;
        TcOkatoListReads::Open(list, prefix, code, territory, settlement);
        return Values(list, "code");
    }
};

TEST_F(TcOkatoListReadsTest, RegionsByName)
{
    const QStringList regions = Names(TcOkatoListReads::Regions());
    EXPECT_EQ(regions.size(), TcDbHelper::SprCount("okato", "where [Поле2] = 2"));
    EXPECT_TRUE(regions.contains("80000000000 Республика Башкортостан"));
    // The region's names sort as the list shows them; the test's two come last, Край before Область.
    EXPECT_EQ(regions.mid(regions.size() - 2), (QStringList{"Z2000000000 Яя Край", "Z1000000000 Яя Область"}));
}

// Types are listed once per name within the region; the type's code is the
// first of its name there, not the one of another region.
TEST_F(TcOkatoListReadsTest, TypesAndDistrictsOfARegion)
{
    EXPECT_EQ(TcOkatoListReads::Types("Z1000000000"), (QStringList{"г Другой", "г Тестовый"}));
    EXPECT_EQ(TcOkatoListReads::Types("Z2000000000"), QStringList{"г Тестовый"});
    EXPECT_EQ(TcOkatoListReads::TypeCode("г Тестовый", "Z1000000000"), "Z1401000000");
    EXPECT_EQ(TcOkatoListReads::TypeCode("г Тестовый", "Z2000000000"), "Z2401000000");
    EXPECT_EQ(TcOkatoListReads::TypeCode("г Нет такого", "Z1000000000"), "");

    QStringList districts = Names(TcOkatoListReads::Districts("Z1401000000"));
    std::sort(districts.begin(), districts.end());
    EXPECT_EQ(districts, (QStringList{"Z1401360000 Район 50% д'Арк [1]", "Z1401370000 Второй район"}));

    // A type's name is matched literally within the region's prefix.
    EXPECT_TRUE(TcOkatoListReads::Types("%").isEmpty());
}

TEST_F(TcOkatoListReadsTest, ListNarrowedByPrefixAndLiteralTexts)
{
    EXPECT_EQ(Codes("", "", "", "").size(), TcDbHelper::SprCount("okato", ""));
    EXPECT_EQ(Codes("Z1401", "", "", ""), (QStringList{"Z1401000000", "Z1401360000", "Z1401370000"}));
    const struct
    {
        const char* territory;
        const char* settlement;
        QStringList codes;
    } cases[] = {
        {"%", "", {"Z1401360000"}},
        {"50%", "", {"Z1401360000"}},
        {"0%д", "", {}},
        {"'", "", {"Z1401360000"}},
        {"[1]", "", {"Z1401360000"}},
        {"[", "", {"Z1401360000"}},
        {"[Р]", "", {}},
        {"", "_", {"Z1401360000"}},
        {"", "д%р", {}},
        {"", "д_р", {"Z1401360000"}},
        {"второй", "", {"Z1401370000"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Codes("Z1", "", QString::fromUtf8(c.territory), QString::fromUtf8(c.settlement)), c.codes)
            << c.territory << " | " << c.settlement;
    // The code box and the prefix take their texts literally too.
    EXPECT_EQ(Codes("Z1", "0136", "", ""), QStringList{"Z1401360000"});
    EXPECT_EQ(Codes("Z_", "", "", ""), QStringList{});
    EXPECT_EQ(Codes("Z1", "%", "", ""), QStringList{});
}
