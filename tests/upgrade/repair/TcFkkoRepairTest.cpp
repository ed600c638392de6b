/*
 * Tests the FKKO repair against the fixture's reference tables. SetUp leaves garbage, waste_cert
 * and custom_fkko rows carrying only the old codes 100 and 300, plus one garbage row with old code
 * 200 whose new code is already set, and it raises the undefined-FKKO marker. Chosen fills new
 * codes into the listed items in list order. The tests then check the listing, the choice offered
 * for each code, saving, and when the marker is cleared.
 */
#include "upgrade/repair/TcFkkoRepair.h"

#include "upgrade/repair/RepairFixture.h"

namespace {
class TcFkkoRepairTest : public RepairFixture
{
protected:
    void SetUp() override
    {
        RepairFixture::SetUp();
        // This is the first custom_fkko row, so the custom garbage row below refers to it as
        // id_custom_fkko 1.
        Exec("insert into [custom_fkko] ([name], [old_fkko]) values (\"Свой отход\", \"300\")");
        // The two rows with 100 give that code a promCount of 2. The 200 row already has its new
        // code, so it is not listed. The value -1 is Access's true for is_custom.
        for (const char* sql : {
                 "insert into [garbage] ([name], [old_fkko]) values (\"Старый сто\", \"100\")",
                 "insert into [garbage] ([name], [old_fkko]) values (\"Старый сто\", \"100\")",
                 "insert into [garbage] ([name], [old_fkko], [fkko]) values (\"Готовый\", \"200\", \"40000000001\")",
                 "insert into [garbage] ([name], [is_custom], [id_custom_fkko], [old_fkko]) values (\"Свой отход\", "
                 "-1, 1, \"300\")",
                 "insert into [waste_cert] ([id_cert], [name], [limit], [old_fkko]) values (1, \"Лимит\", 5, \"300\")",
             })
            Exec(QString::fromUtf8(sql));
        TcLocalConfig::SetVal(TcUpdateMarkers::UndefinedFkko(), QStringLiteral("1"));
    }

    static QVector<TUndefinedFkko> Chosen(const QStringList& codes)
    {
        QVector<TUndefinedFkko> items = TcFkkoRepair::List();
        // Codes go to items by position: items past the last code keep an empty newCode, and extra
        // codes are dropped. For example, one code for two items leaves the 300 item empty.
        for (qsizetype i = 0; i < items.size() && i < codes.size(); ++i)
            items[i].newCode = codes[i];
        return items;
    }
};
}

TEST_F(TcFkkoRepairTest, ListsTheOldCodesWithTheirNamesAndCounts)
{
    const QVector<TUndefinedFkko> items = TcFkkoRepair::List();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].title, QStringLiteral("[100] Старый отход сто"));
    // The counts are garbage, limit and custom rows, and 100 appears only in the two garbage rows.
    EXPECT_EQ(QList<int>({items[0].promCount, items[0].limitsCount, items[0].customCount}), QList<int>({2, 0, 0}));
    EXPECT_EQ(items[1].title, QStringLiteral("[300] Старый \"отход\" триста"));
    EXPECT_EQ(QList<int>({items[1].promCount, items[1].limitsCount, items[1].customCount}), QList<int>({1, 1, 1}));
    EXPECT_TRUE(items[0].newCode.isEmpty());
}

TEST_F(TcFkkoRepairTest, TheCandidatesDecideWhatIsOffered)
{
    // 100 has two converter entries, 200 has one and 300 has none. A code containing a quote also
    // falls to the catalogue.
    EXPECT_EQ(TcFkkoRepair::ChoiceFor(QStringLiteral("100")), TcFkkoRepair::Choice::Candidates);
    EXPECT_EQ(TcFkkoRepair::ChoiceFor(QStringLiteral("200")), TcFkkoRepair::Choice::Unexpected);
    EXPECT_EQ(TcFkkoRepair::ChoiceFor(QStringLiteral("300")), TcFkkoRepair::Choice::Catalogue);
    EXPECT_EQ(TcFkkoRepair::ChoiceFor(QStringLiteral("1\"00")), TcFkkoRepair::Choice::Catalogue);
    const QVector<TcFkkoCandidate> candidates = TcFkkoRepair::Candidates(QStringLiteral("100"));
    ASSERT_EQ(candidates.size(), 2);
    EXPECT_EQ(candidates[0].code, QStringLiteral("40000000002"));
    EXPECT_EQ(candidates[0].text, QStringLiteral("[40000000002] Новый \"отход\" два"));
    EXPECT_EQ(candidates[1].text, QStringLiteral("[40000000003] Новый отход три"));
}

TEST_F(TcFkkoRepairTest, SavesTheCodesAndTitlesAndClearsTheMarker)
{
    // 100 gets 40000000002 and 300 gets 40000000001. Garbage rows take the new title as their
    // name, except the custom row and the already coded 200 row. waste_cert takes the title, while
    // custom_fkko keeps its own name.
    ASSERT_TRUE(TcFkkoRepair::Save(Chosen({"40000000002", "40000000001"})));
    EXPECT_EQ(Values(QStringLiteral("select [fkko] & \"/\" & [name] from [garbage] order by [id]")),
              QVariantList({QStringLiteral("40000000002/Новый \"отход\" два"),
                            QStringLiteral("40000000002/Новый \"отход\" два"), QStringLiteral("40000000001/Готовый"),
                            QStringLiteral("40000000001/Свой отход")}));
    EXPECT_EQ(Values(QStringLiteral("select [fkko] & \"/\" & [name] from [waste_cert]")),
              QVariantList({QStringLiteral("40000000001/Новый отход один")}));
    EXPECT_EQ(Values(QStringLiteral("select [fkko] & \"/\" & [name] from [custom_fkko]")),
              QVariantList({QStringLiteral("40000000001/Свой отход")}));
    EXPECT_TRUE(TcFkkoRepair::List().isEmpty());
    EXPECT_FALSE(Marker(TcUpdateMarkers::UndefinedFkko()));
}

TEST_F(TcFkkoRepairTest, AnItemWithoutCodeWritesNothing)
{
    const QVector<TUndefinedFkko> items = Chosen({"40000000002"});
    // The 300 item has no code, so Complete fails and Save writes nothing, not even the code for
    // 100. The three garbage rows without fkko stay that way.
    EXPECT_FALSE(TcFkkoRepair::Complete(items));
    EXPECT_FALSE(TcFkkoRepair::Save(items));
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("garbage"), QStringLiteral("where [fkko] is null")), 3);
    EXPECT_TRUE(Marker(TcUpdateMarkers::UndefinedFkko()));
}

TEST_F(TcFkkoRepairTest, TheMarkerStaysWhileACodeIsLeft)
{
    QVector<TUndefinedFkko> items = Chosen({"40000000002"});
    // Dropping the 300 item saves only 100, so 300 stays listed and the marker is kept.
    items.resize(1);
    ASSERT_TRUE(TcFkkoRepair::Save(items));
    EXPECT_EQ(TcFkkoRepair::List().size(), 1);
    EXPECT_TRUE(Marker(TcUpdateMarkers::UndefinedFkko()));
}
