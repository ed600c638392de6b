#include "ops/catalog/TcNormsReads.h"

#include "ops/catalog/CatalogReadsFixture.h"

using Kind = TcNormsReads::Kind;

class TcNormsReadsTest : public CatalogReadsFixture
{
protected:
    // A norm of each kind whose texts hold the characters a like pattern
    // would otherwise take as wildcards, quotes and brackets.
    void SetUp() override
    {
        CatalogReadsFixture::SetUp();
        SprInsert("DirAtmosphere", "[id], [code], [code1], [name], [note], [PDV], [VSV], [year]",
                  "99001, \"9901\", \"9901\", \"Пыль 5% д'Арк [1] \"\"особая\"\"\", \"Иное_имя\", 209.59, 1, "
                  "\"2025\"");
        SprInsert("DirWater", "[id], [code], [code1], [name], [note], [PDS], [VSS], [year]",
                  "99001, \"9901\", \"9901\", \"Сброс 5% д'Арк [1]\", \"Иное_имя\", 0.000123, 37.5, \"2025\"");
        SprInsert("DirTransport", "[id], [code_moscow], [type_fuel], [unit_measure], [norm_pay], [year]",
                  "99001, \"Я\", \"Газ 5% д'Арк [1]\", \"тонна_т\", 1.5, \"2025\"");
    }

    static QStringList Found(Kind kind, const QStringList& texts, const QString& field = QStringLiteral("id"))
    {
        DataSet list;
        TcNormsReads::OpenFiltered(list, kind, texts);
        return Values(list, field);
    }
};

TEST_F(TcNormsReadsTest, AtmosphereStatementOfTheFilter)
{
    EXPECT_EQ(TcNormsReads::FilterStatement(Kind::Atmosphere, {"", "", "", "", "", ""}),
              "select * from [DirAtmosphere] where true order by clng([code1]) asc");
    EXPECT_EQ(TcNormsReads::FilterStatement(Kind::Atmosphere, {" 30 ", "азот", "209", "1047", "2025", "0301"}),
              "select * from [DirAtmosphere] where [code1] like \"%30%\" and "
              "([name] like \"%азот%\" or [note] like \"%азот%\") and [PDV] like \"%209%\" and "
              "[VSV] like \"%1047%\" and [year] like \"%2025%\" and [code] like \"%0301%\" and "
              "true order by clng([code1]) asc");
    // Blanks alone: the code and the name add nothing, the other boxes still test for a value.
    EXPECT_EQ(TcNormsReads::FilterStatement(Kind::Atmosphere, {"  ", " ", " ", "", "", " "}),
              "select * from [DirAtmosphere] where [PDV] like \"%%\" and [code] like \"%%\" and "
              "true order by clng([code1]) asc");
    // Typed texts stand for themselves; the user's decimal comma finds the stored figure.
    EXPECT_EQ(TcNormsReads::FilterStatement(Kind::Atmosphere, {"", "10% \"a_b\" [", "209,59", "", "", ""}),
              "select * from [DirAtmosphere] where ([name] like \"%10[%] \"\"a[_]b\"\" [[]%\" or "
              "[note] like \"%10[%] \"\"a[_]b\"\" [[]%\") and [PDV] like \"%209.59%\" and "
              "true order by clng([code1]) asc");
}

TEST_F(TcNormsReadsTest, WaterStatementOfTheFilter)
{
    EXPECT_EQ(TcNormsReads::FilterStatement(Kind::Water, {"", "", "", "", "", ""}),
              "select * from [DirWater] where true order by clng([code1]) asc");
    // The name box tests the name alone.
    EXPECT_EQ(TcNormsReads::FilterStatement(Kind::Water, {"5", " Алюминий ", "27766,33", " ", "2025", "\""}),
              "select * from [DirWater] where [code1] like \"%5%\" and [name] like \"%Алюминий%\" and "
              "[PDS] like \"%27766.33%\" and [VSS] like \"%%\" and [year] like \"%2025%\" and "
              "[code] like \"%\"\"%\" and true order by clng([code1]) asc");
}

TEST_F(TcNormsReadsTest, TransportStatementOfTheFilter)
{
    EXPECT_EQ(TcNormsReads::FilterStatement(Kind::Transport, {"", "", "", "", ""}),
              "select * from [DirTransport] where true order by [id] asc");
    // Blanks alone add nothing in any box.
    EXPECT_EQ(TcNormsReads::FilterStatement(Kind::Transport, {" ", "  ", " ", " ", " "}),
              "select * from [DirTransport] where true order by [id] asc");
    EXPECT_EQ(TcNormsReads::FilterStatement(Kind::Transport, {"Б", " бенз ", "тон", "1,3", "2025"}),
              "select * from [DirTransport] where [code_moscow] like \"%Б%\" and [type_fuel] like \"%бенз%\" and "
              "[unit_measure] like \"%тон%\" and [norm_pay] like \"%1.3%\" and [year] like \"%2025%\" and "
              "true order by [id] asc");
}

// The whole list leaves out the rows below id 0 and keeps the reference's order.
TEST_F(TcNormsReadsTest, TheWholeListOfEachKind)
{
    const struct
    {
        Kind kind;
        const char* table;
        const char* order;
    } cases[] = {{Kind::Atmosphere, "DirAtmosphere", "code1"},
                 {Kind::Water, "DirWater", "code1"},
                 {Kind::Transport, "DirTransport", "id"}};
    for (const auto& c : cases) {
        const QString table = QString::fromUtf8(c.table);
        SprInsert(table, "[id]", "-5");
        // Ids out of order for the reference that is ordered by them.
        const bool byId = QString::fromUtf8(c.order) == QStringLiteral("id");
        for (const char* id : {"99003", "99002"})
            SprInsert(table, byId ? "[id]" : "[id], [code1]", QString::fromUtf8(id) + (byId ? "" : ", \"9902\""));
        DataSet list;
        TcNormsReads::OpenAll(list, c.kind);
        EXPECT_GE(list.RecordCount(), 3) << c.table;
        EXPECT_EQ(list.RecordCount(), TcDbHelper::SprCount(table, "where [id] > -1")) << c.table;
        EXPECT_FALSE(Values(list, "id").contains("-5")) << c.table;
        if (byId) {
            const QStringList ids = Values(list, "id");
            for (int i = 1; i < ids.size(); ++i)
                EXPECT_LT(ids[i - 1].toInt(), ids[i].toInt()) << c.table;
        } else {
            const QStringList codes = Values(list, "code1");
            for (int i = 1; i < codes.size(); ++i)
                EXPECT_LE(codes[i - 1].toInt(), codes[i].toInt()) << c.table;
        }
    }
}

// Quotes, "'", "%", "_" and "[" typed into the boxes find themselves and
// nothing else: within the test's own norm (its code typed as well), and over
// a whole reference where the character appears in no other row.
TEST_F(TcNormsReadsTest, FilterTextsAreTakenLiterally)
{
    const struct
    {
        Kind kind;
        const char* code;
        int box;
        const char* text;
        QStringList ids;
    } cases[] = {
        {Kind::Atmosphere, "9901", 1, "'", {"99001"}},
        {Kind::Atmosphere, "9901", 1, "%", {"99001"}},
        {Kind::Atmosphere, "9901", 1, "5%", {"99001"}},
        {Kind::Atmosphere, "9901", 1, "5%%", {}},
        {Kind::Atmosphere, "9901", 1, "\"особая\"", {"99001"}},
        {Kind::Atmosphere, "9901", 1, "[1]", {"99001"}},
        {Kind::Atmosphere, "9901", 1, "[1", {"99001"}},
        {Kind::Atmosphere, "9901", 1, "[П]", {}},
        {Kind::Atmosphere, "9901", 1, "д_Арк", {}},
        {Kind::Atmosphere, "9901", 2, "209,59", {"99001"}},
        {Kind::Atmosphere, "", 1, "[", {"99001"}},
        {Kind::Atmosphere, "", 1, "_", {"99001"}}, // in the note, which the name box also tests
        {Kind::Water, "9901", 1, "'", {"99001"}},
        {Kind::Water, "9901", 1, "[1]", {"99001"}},
        {Kind::Water, "9901", 2, "0,000123", {"99001"}},
        {Kind::Water, "", 1, "%", {"99001"}},
        {Kind::Water, "", 1, "_", {}}, // the water name box leaves the note alone
        {Kind::Transport, "", 1, "'", {"99001"}},
        {Kind::Transport, "", 1, "[", {"99001"}},
        {Kind::Transport, "", 1, "%", {"99001"}},
        {Kind::Transport, "", 2, "_", {"99001"}},
        {Kind::Transport, "", 1, "_", {}},
    };
    for (const auto& c : cases) {
        QStringList texts(6);
        texts[0] = QString::fromUtf8(c.code);
        texts[c.box] = QString::fromUtf8(c.text);
        EXPECT_EQ(Found(c.kind, texts), c.ids) << static_cast<int>(c.kind) << " " << c.box << " " << c.text;
    }
}
