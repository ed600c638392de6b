/*
 * Tests the OKTMO search: the statement built from a code box and a region box, and the rows it
 * returns. Codes opens the search into a DataSet and collects the oktmo column in the order the
 * read gives. The expected statements show that blanks are trimmed away and that %, _ and [ are
 * bracketed in like patterns. They also show doubled quotes, and a region named exactly as typed
 * sorted first.
 */
#include "ops/catalog/TcOktmoListReads.h"

#include "ops/catalog/CatalogReadsFixture.h"

class TcOktmoListReadsTest : public CatalogReadsFixture
{
protected:
    static QStringList Codes(const QString& code, const QString& region)
    {
        DataSet list;
        TcOktmoListReads::Open(list, code, region);
        return Values(list, "oktmo");
    }
};

TEST_F(TcOktmoListReadsTest, StatementOfTheSearch)
{
    // A region of blanks alone adds neither a where clause nor the iif ordering.
    EXPECT_EQ(TcOktmoListReads::Statement("", " "), "select * from [oktmo] order by [oktmo]");
    EXPECT_EQ(TcOktmoListReads::Statement(" 807", "Уфа "),
              "select * from [oktmo] where [oktmo] like \"%807%\" and [region] like \"%Уфа%\" order by "
              "iif(UCase([region]) = UCase(\"Уфа\"), 0, 1), [oktmo]");
    // The iif comparison keeps the typed text with doubled quotes but unbracketed, since = takes
    // no wildcards.
    EXPECT_EQ(TcOktmoListReads::Statement("", "50% \"a_b\""),
              "select * from [oktmo] where [region] like \"%50[%] \"\"a[_]b\"\"%\" order by "
              "iif(UCase([region]) = UCase(\"50% \"\"a_b\"\"\"), 0, 1), [oktmo]");
}

// Quotes, "'", "%", "_" and "[" typed into the boxes stand for themselves;
// a territory named exactly as typed comes first.
TEST_F(TcOktmoListReadsTest, SearchTextsAreTakenLiterally)
{
    for (const char* row : {"\"99000001\", \"Поселок \"\"Кавычки\"\"\"", "\"99000002\", \"Скидка 50% и т_д\"",
                            "\"99000003\", \"Урочище д'Арк [1]\"", "\"99000004\", \"д'Арк\""})
        SprInsert("oktmo", "[oktmo], [region]", QString::fromUtf8(row));
    // The code 9900000 narrows the list to these four rows; the expected codes are in order.
    const struct
    {
        const char* code;
        const char* region;
        QStringList codes;
    } cases[] = {
        {"9900000", "\"", {"99000001"}},
        {"9900000", "50%", {"99000002"}},
        {"9900000", "50%%", {}},
        {"9900000", "т_д", {"99000002"}},
        {"9900000", "т%д", {}},
        {"9900000", "'", {"99000003", "99000004"}},
        // Named exactly so, the shorter name comes before the code order.
        {"9900000", "д'Арк", {"99000004", "99000003"}},
        {"9900000", "[1]", {"99000003"}},
        {"9900000", "[У]", {}},
        {"", "%", {"99000002"}},
        {"", "_", {"99000002"}},
        {"", "[", {"99000003"}},
        {"%", "", {}},
        {"9900000_", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Codes(QString::fromUtf8(c.code), QString::fromUtf8(c.region)), c.codes)
            << c.code << " | " << c.region;
}
