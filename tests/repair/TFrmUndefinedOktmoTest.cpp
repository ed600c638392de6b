/*
 * Tests the repair window for OKATO codes that have no OKTMO match. SetUp builds two sections
 * without an OKTMO, a third section with one, and a fixed site that shares Tyumen's OKATO code,
 * then sets the update marker that makes the repair pending. Each test opens the window, works it
 * through the picker driver and the message fixture, and checks the grid, the saved database rows
 * and the markers.
 */
#include "repair/TFrmUndefinedOktmo.h"

#include "repair/RepairWizardFixture.h"

#include <QLabel>

namespace {
// The OKATO code of Tyumen, which a section and a fixed site share, and a
// code the classifier does not know.
class UndefinedOktmo : public RepairWizardFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first because Section and Insert write through it, and quarter.org
        // comes from it.
        RepairWizardFixture::SetUp();
        tyumen = Section("71401000000");
        unknown = Section("71999999999");
        // No variable is kept for this section; its code only matters when the duplicate test
        // later chooses the same OKTMO.
        Section("71405000000", "71705000");
        // A fixed site with Tyumen's OKATO code, so saving must also fill prom_s, and the listing
        // must still show that code only once.
        Insert("prom_s", "id", {"id_org", "type", "name", "okato"},
               {Num(quarter.org), "1", "\"Площадка\"", "\"71401000000\""});
        // The marker makes the repair pending; saving must clear it, and cancelling must leave it.
        TcLocalConfig::SetVal(TcUpdateMarkers::UndefinedOktmo(), "1");
    }

    std::unique_ptr<TFrmUndefinedOktmo> Open() const
    {
        auto wizard = std::make_unique<TFrmUndefinedOktmo>(nullptr);
        wizard->show();
        // Waiting until the window is exposed lets the later button presses and key clicks reach
        // it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(wizard.get()));
        return wizard;
    }

    static QString Oktmo(const Node& section)
    {
        // Joining oktmo and oktmo_region with "/" checks both fields in one comparison; an
        // untouched section gives just "/".
        return Text("select [oktmo] & \"/\" & [oktmo_region] as v from [object] where [id_object] = "
                    + Num(section.object));
    }

    Node tyumen;
    Node unknown;
};
}

TEST_F(UndefinedOktmo, ListsEachCodeOnceWithItsTerritory)
{
    const auto wizard = Open();
    EXPECT_EQ(wizard->windowTitle(), "Обновление");
    EXPECT_EQ(Child<QLabel>(*wizard, "lblText")->text(),
              "Не удалось найти соответствие ОКТМО для перечисленных ниже кодов ОКАТО.\nПожалуйста, укажите их "
              "вручную с помощью кнопки в поле желтого цвета. ");
    EXPECT_EQ(Column(*wizard, "okato"), (QStringList{"71401000000", "71999999999"}));
    EXPECT_EQ(Column(*wizard, "location"), (QStringList{"г Тюмень", ""}));
    EXPECT_EQ(Column(*wizard, "oktmo"), (QStringList{"", ""}));
    // Column 1 is the one whose edit button, or the Enter key, opens the OKTMO picker.
    EXPECT_EQ(Child<DataGrid>(*wizard, "grdCodes")->columns()[1].editor, EditorKind::EditButton);
}

TEST_F(UndefinedOktmo, ChosenCodesAreWrittenIntoSectionsAndFixedSites)
{
    const auto wizard = Open();
    // Not all chosen: the window stays.
    Press(*wizard, "btnSave");
    EXPECT_EQ(Texts(), QStringList("Вы указали не все ОКТМО"));
    EXPECT_TRUE(wizard->isVisible());

    bool seen = false;
    // The picker's answer is set before the press; seen shows that the press actually opened the
    // picker.
    PickerDriver::ChooseOktmo("71701000", &seen);
    PressChoice(*wizard, 0, "oktmo");
    EXPECT_TRUE(seen);
    // Enter on the column chooses as well.
    PickerDriver::ChooseOktmo("71702000");
    auto* grid = Child<DataGrid>(*wizard, "grdCodes");
    // Row 1 is the unknown code and column 1 is the OKTMO column, so Enter should pick for that
    // row.
    grid->view()->setCurrentIndex(grid->model()->index(1, 1));
    grid->view()->setFocus();
    QTest::keyClick(grid->view(), Qt::Key_Return);
    EXPECT_EQ(Column(*wizard, "oktmo"), (QStringList{"71701000", "71702000"}));
    // The region name is not typed; it comes with the code the picker returned.
    EXPECT_EQ(wizard->Items()[0].oktmoRegion, "город Тюмень");
    // Only the OKTMO column's button chooses.
    PressChoice(*wizard, 0, "location");

    Press(*wizard, "btnSave");
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(Oktmo(tyumen), "71701000/город Тюмень");
    // The second row's region comes from the classifier entry for the chosen code.
    EXPECT_EQ(Oktmo(unknown), "71702000/Голышмановский");
    EXPECT_EQ(Text("select [oktmo] & \"/\" & [oktmo_region] as v from [prom_s]"), "71701000/город Тюмень");
    EXPECT_FALSE(TcLocalConfig::Exists(TcUpdateMarkers::UndefinedOktmo()));
    EXPECT_FALSE(TcLocalConfig::Exists(TcUpdateMarkers::DuplicatedOktmo()));
    // The only message shown is the earlier "not all" warning, so a successful save adds none.
    EXPECT_EQ(Texts().size(), 1);
}

// Two sections resolved to one code leave the merge to do.
TEST_F(UndefinedOktmo, ACodeChosenTwiceInAQuarterLeavesTheMergeMarker)
{
    const auto wizard = Open();
    PickerDriver::ChooseOktmo("71701000");
    PressChoice(*wizard, 0, "oktmo");
    PickerDriver::ChooseOktmo("71705000");
    PressChoice(*wizard, 1, "oktmo");
    Press(*wizard, "btnSave");
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    // 71705000 is already the third section's code, so two sections in the quarter now share one
    // OKTMO.
    EXPECT_TRUE(TcLocalConfig::Exists(TcUpdateMarkers::DuplicatedOktmo()));
}

TEST_F(UndefinedOktmo, ClosingAsksWhetherToEndTheProgram)
{
    const auto wizard = Open();
    messages->SetYesNoAnswer(TErMessage::mrNo);
    Press(*wizard, "btnCancel");
    EXPECT_TRUE(wizard->isVisible());
    wizard->close();
    // Closing the window asks the same question as Cancel, and answering No keeps the window open
    // here too.
    EXPECT_TRUE(wizard->isVisible());

    messages->SetYesNoAnswer(TErMessage::mrYes);
    Press(*wizard, "btnCancel");
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(wizard->result(), QDialog::Rejected);
    const QString question = "Для продолжения работы с программой необходимо установить неразрешенные соответствия "
                             "между ОКАТО и ОКТМО.\n\rЗавершить работу программы?";
    // One question per attempt: Cancel and close with No, then Cancel with Yes.
    EXPECT_EQ(Texts(), (QStringList{question, question, question}));
    EXPECT_EQ(Oktmo(tyumen), "/");
    EXPECT_TRUE(TcLocalConfig::Exists(TcUpdateMarkers::UndefinedOktmo()));
}
