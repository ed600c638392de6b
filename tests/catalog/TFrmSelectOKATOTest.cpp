/*
 * Drives the OKATO picker through its three cascading lists and three search boxes, using the
 * fixture's classifier plus a few added rows. Choosing a region, then a town, then a district
 * lengthens CodePrefix, which bounds the grid. Each list below stays blank until the level above
 * it is set. The helpers read combo entries and grid codes. ExpectCodesStartingWith checks the
 * grid against a direct count of the table, so it holds whatever the classifier contains.
 */
#include "catalog/TFrmSelectOKATO.h"

#include "catalog/CatalogFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

class TFrmSelectOKATOTest : public CatalogFixture
{
protected:
    void SetUp() override
    {
        // The base setup runs first, and the rows below are added on top of what it leaves.
        CatalogFixture::SetUp();
        // Districts of the town of Ufa and a town whose code shares only the
        // first three characters with it.
        for (const char* row :
             {"\"80401360000\", 4, \"Кировский район\", Null", "\"80401370000\", 4, \"Ленинский район\", Null",
              "\"80499000000\", 3, \"г Тестовый\", \"пос. 50% и д_р\""})
            TcDbHelper::SprExec(QStringLiteral("insert into [okato] ([code], [Поле2], [Поле3], [Поле4]) values (")
                                + QString::fromUtf8(row) + QLatin1Char(')'));
    }

    std::unique_ptr<TFrmSelectOKATO> Open()
    {
        auto dialog = std::make_unique<TFrmSelectOKATO>(nullptr);
        dialog->show();
        return dialog;
    }

    static const DataGrid& Grid(const TFrmSelectOKATO& dialog) { return *Child<DataGrid>(dialog, "okatoGrid"); }

    static void Choose(const TFrmSelectOKATO& dialog, const char* list, const QString& text)
    {
        auto* combo = Child<QComboBox>(dialog, list);
        // findText returns -1 when the text is absent. The assertion then ends only this helper,
        // with the text in the failure message, instead of selecting nothing.
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
    }

    static QStringList Entries(const TFrmSelectOKATO& dialog, const char* list)
    {
        const auto* combo = Child<QComboBox>(dialog, list);
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }

    // Every shown code starts with the prefix, and every code of the
    // classifier with it is shown.
    static void ExpectCodesStartingWith(const TFrmSelectOKATO& dialog, const QString& prefix)
    {
        const QStringList codes = Shown(Grid(dialog), 0);
        for (const QString& code : codes)
            EXPECT_TRUE(code.startsWith(prefix)) << code.toStdString() << " " << prefix.toStdString();
        // The like pattern is built from the prefix, which in these tests holds digits only.
        EXPECT_EQ(codes.size(), TcDbHelper::SprCount("okato", "where [code] like \"" + prefix + "%\""))
            << prefix.toStdString();
    }
};

TEST_F(TFrmSelectOKATOTest, RegionTypeAndDistrictNarrowTheCodePrefix)
{
    const auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "Выбор ОКАТО");
    const DataGrid& grid = Grid(*dialog);
    ASSERT_EQ(grid.columns().size(), 3);
    EXPECT_EQ(grid.columns()[0].title, "Код ОКАТО");
    EXPECT_EQ(grid.columns()[1].title, "Территория");
    EXPECT_EQ(grid.columns()[2].title, "Населенный пункт");
    // With nothing chosen, the grid holds the whole table.
    EXPECT_EQ(ShownRows(grid), TcDbHelper::SprCount("okato", ""));
    // There is one entry per row whose Поле2 is 2, plus the leading blank entry that stands for no
    // choice.
    EXPECT_EQ(Entries(*dialog, "cmbRegion").size(), 1 + TcDbHelper::SprCount("okato", "where [Поле2] = 2"));
    EXPECT_EQ(Entries(*dialog, "cmbType"), QStringList{""});
    EXPECT_EQ(Entries(*dialog, "cmbDistrict"), QStringList{""});

    Choose(*dialog, "cmbRegion", "Республика Башкортостан");
    // A region gives a two-character prefix. A town extends it to three characters and a district
    // to five, as the steps below check.
    EXPECT_EQ(dialog->CodePrefix(), "80");
    ExpectCodesStartingWith(*dialog, "80");
    const QStringList types = Entries(*dialog, "cmbType");
    EXPECT_TRUE(types.contains("г Уфа"));
    EXPECT_TRUE(types.contains("г Тестовый"));
    EXPECT_FALSE(types.contains("г Змеиногорск"));
    EXPECT_EQ(Entries(*dialog, "cmbDistrict"), QStringList{""});

    Choose(*dialog, "cmbType", "г Уфа");
    EXPECT_EQ(dialog->CodePrefix(), "804");
    ExpectCodesStartingWith(*dialog, "804");
    // 80499000000 shares the town's first three characters, so it stays listed at this level.
    EXPECT_TRUE(Shown(grid, 0).contains("80499000000"));
    EXPECT_EQ(Entries(*dialog, "cmbDistrict"), (QStringList{"", "Кировский район", "Ленинский район"}));

    Choose(*dialog, "cmbDistrict", "Кировский район");
    EXPECT_EQ(dialog->CodePrefix(), "80401");
    // At five characters only the town's own row and its two districts remain, in code order.
    EXPECT_EQ(Shown(grid, 0), (QStringList{"80401000000", "80401360000", "80401370000"}));

    // Clearing a level empties the lists below it and widens the prefix.
    Choose(*dialog, "cmbType", "");
    EXPECT_EQ(Entries(*dialog, "cmbDistrict"), QStringList{""});
    EXPECT_EQ(dialog->CodePrefix(), "80");
    ExpectCodesStartingWith(*dialog, "80");
    // A town is chosen again so that clearing the region can be seen to empty both lists below it.
    Choose(*dialog, "cmbType", "г Тестовый");
    Choose(*dialog, "cmbRegion", "");
    EXPECT_EQ(Entries(*dialog, "cmbType"), QStringList{""});
    EXPECT_EQ(Entries(*dialog, "cmbDistrict"), QStringList{""});
    EXPECT_EQ(dialog->CodePrefix(), "");
    EXPECT_EQ(ShownRows(grid), TcDbHelper::SprCount("okato", ""));
}

TEST_F(TFrmSelectOKATOTest, SearchBoxesNarrowWithinTheLevelAndTakeTextsLiterally)
{
    const auto dialog = Open();
    const DataGrid& grid = Grid(*dialog);
    Choose(*dialog, "cmbRegion", "Республика Башкортостан");
    const struct
    {
        const char *code, *territory, *settlement;
        QStringList codes;
    } cases[] = {
        {"80401", "", "", {"80401000000", "80401360000", "80401370000"}},
        {"80401", "ленин", "", {"80401370000"}},
        {"", "", "50%", {"80499000000"}},
        {"", "", "д_р", {"80499000000"}},
        {"", "", "%", {"80499000000"}},
        {"", "", "_", {"80499000000"}},
        {"", "\"", "", {}},
        {"", "'", "", {}},
        {"%", "", "", {}},
        // Outside the chosen region nothing is found.
        {"01214501000", "", "", {}},
    };
    // Each case sets all three boxes, so a box left empty clears what the previous case typed.
    // Lower-case "ленин" finds "Ленинский район". A quote or an apostrophe finds nothing. "%" and
    // "_" match only the row that holds them literally.
    for (const auto& c : cases) {
        Type(Child<QLineEdit>(*dialog, "edtCode"), QString::fromUtf8(c.code));
        Type(Child<QLineEdit>(*dialog, "edtTerritory"), QString::fromUtf8(c.territory));
        Type(Child<QLineEdit>(*dialog, "edtSettlement"), QString::fromUtf8(c.settlement));
        EXPECT_EQ(Shown(grid, 0), c.codes) << c.code << " | " << c.territory << " | " << c.settlement;
    }
    // No search text, quotes included, may raise a message.
    EXPECT_TRUE(messages->Texts().isEmpty());
    EXPECT_EQ(Child<QLineEdit>(*dialog, "edtCode")->maxLength(), 11);
    EXPECT_EQ(Child<QLineEdit>(*dialog, "edtTerritory")->maxLength(), 255);
    EXPECT_EQ(Child<QLineEdit>(*dialog, "edtSettlement")->maxLength(), 255);
}

TEST_F(TFrmSelectOKATOTest, ChoosesTheCurrentRowOrWarnsOnAnEmptyList)
{
    const auto dialog = Open();
    // No territory matches this text, so the list is empty when Select is pressed.
    Type(Child<QLineEdit>(*dialog, "edtTerritory"), "Нет такой территории");
    Child<QPushButton>(*dialog, "btnSelect")->click();
    const auto entries = messages->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, TErMessageKind::Warning);
    EXPECT_EQ(entries[0].text, "Необходимо выбрать ОКАТО");
    EXPECT_EQ(entries[0].caption, "Tundravis: Расчет платы за НВОС");
    EXPECT_TRUE(dialog->isVisible());

    Type(Child<QLineEdit>(*dialog, "edtTerritory"), "");
    // The territory box is cleared first, because the search boxes narrow together.
    Type(Child<QLineEdit>(*dialog, "edtCode"), "8040137");
    DataGrid& grid = *Child<DataGrid>(*dialog, "okatoGrid");
    // The double-click is aimed at the centre of the first cell, so it lands on a row.
    const QRect first = grid.view()->visualRect(grid.view()->model()->index(0, 0));
    QTest::mouseDClick(grid.view()->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->SelectedOkato(), "80401370000");
}
