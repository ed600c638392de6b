/*
 * Tests the wizard that lists old FKKO-2003 codes lacking a single FKKO-2014 counterpart. SetUp
 * gives code 100 two candidates and 200 one, adds reference names for 100 and 300, adds three
 * waste rows (two with 100, one with 300), and sets the marker. Open installs a catalogue picker
 * that counts its calls and returns catalogueChoice, so no catalogue window opens. Candidate
 * choices go through TFrmUndefinedFkkoOccurence, driven by PickerDriver. Codes reads the waste
 * rows as old/new/name in id order.
 */
#include "repair/TFrmUndefinedFkko.h"

#include "repair/RepairWizardFixture.h"
#include "repair/TFrmUndefinedFkkoOccurence.h"

#include <QComboBox>
#include <QLabel>

namespace {
// Old code 100 has two candidates in the catalogue, 300 none, 200 only one
// (which the conversion would have taken itself).
class UndefinedFkko : public RepairWizardFixture
{
protected:
    void SetUp() override
    {
        RepairWizardFixture::SetUp();
        // SprExec writes to the reference database, which holds the converter and the catalogue.
        for (const char* sql : {
                 "insert into [fkko_converter] ([old_fkko], [new_fkko]) values (\"100\", \"11101011495\")",
                 "insert into [fkko_converter] ([old_fkko], [new_fkko]) values (\"100\", \"11101021492\")",
                 "insert into [fkko_converter] ([old_fkko], [new_fkko]) values (\"200\", \"11101111494\")",
                 "insert into [DirGarbage] ([id], [name]) values (\"100\", \"Семена старые\")",
                 "insert into [DirGarbage] ([id], [name]) values (\"300\", \"Прочий отход\")",
             })
            TcDbHelper::SprExec(QString::fromUtf8(sql));
        waste = AddSite(AddNv(AddSection(quarter), 4));
        // The two rows with 100 fold into one wizard row with a count of 2.
        for (const char* oldCode : {"100", "100", "300"})
            AddRow("garbage", waste, {"name", "old_fkko"}, {"\"Старый\"", '"' + QString::fromLatin1(oldCode) + '"'});
        TcLocalConfig::SetVal(TcUpdateMarkers::UndefinedFkko(), "1");
    }

    std::unique_ptr<TFrmUndefinedFkko> Open() const
    {
        auto wizard = std::make_unique<TFrmUndefinedFkko>(nullptr);
        // The picker's answer is the code taken; an empty answer means nothing was chosen.
        wizard->SetCataloguePicker([this](QWidget*) {
            ++catalogueOpened;
            return catalogueChoice;
        });
        wizard->show();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns
        // void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(wizard.get()));
        return wizard;
    }

    QStringList Codes() const
    {
        QStringList codes;
        // Ordered by id, so the rows compare in the order they were added.
        const auto rows = TcDbHelper::Query("select [old_fkko], [fkko], [name] from [garbage] order by [id]");
        for (const auto& row : rows->Result().rows)
            codes << row[0].toString() + "/" + row[1].toString() + "/" + row[2].toString();
        return codes;
    }

    Node waste;
    // Mutable so the const Open can count the picker's calls.
    mutable int catalogueOpened = 0;
    QString catalogueChoice = QStringLiteral("11101301494");
};
}

TEST_F(UndefinedFkko, ChosenCandidatesAndCatalogueCodesAreWritten)
{
    const auto wizard = Open();
    EXPECT_EQ(wizard->objectName(), "TFrmUndefinedFkko");
    EXPECT_EQ(wizard->windowTitle(), "Обновление");
    EXPECT_EQ(Child<QLabel>(*wizard, "lblText")->text(),
              "В процессе обновления были обнаружены коды ФККО-2003, не имеющие соответствия коду ФККО-2014. "
              "Пожалуйста, укажите соответствие вручную.");
    EXPECT_EQ(Column(*wizard, "fkko2003"), (QStringList{"[100] Семена старые", "[300] Прочий отход"}));
    // Row counts per old code: 2 for 100 and 1 for 300.
    EXPECT_EQ(Column(*wizard, "promCount"), (QStringList{"2", "1"}));
    EXPECT_EQ(Column(*wizard, "limitsCount"), (QStringList{"0", "0"}));

    // Saving with the FKKO-2014 column empty is refused with a message and the wizard stays open.
    Press(*wizard, "btnSave");
    EXPECT_EQ(Texts(), QStringList("Прежде чем продолжить, необходимо заполнить столбец ФККО-2014"));
    EXPECT_TRUE(wizard->isVisible());

    // Several candidates: the first preselected, the second chosen.
    QStringList offered;
    // Checks the candidate window and what it offers, then takes the second candidate.
    PickerDriver::WhenPicker<TFrmUndefinedFkkoOccurence>([&offered](TFrmUndefinedFkkoOccurence* occurence) {
        EXPECT_EQ(occurence->windowTitle(), "Выбор ФККО-2014");
        EXPECT_EQ(Child<QLabel>(*occurence, "lblText")->text(),
                  "Вещество из ФККО-2003 может быть преобразовано в следующие коды ФККО-2014");
        auto* codes = Child<QComboBox>(*occurence, "cmbFkko");
        for (int i = 0; i < codes->count(); ++i)
            offered << codes->itemText(i);
        // The first candidate is preselected.
        EXPECT_EQ(codes->currentIndex(), 0);
        codes->setCurrentIndex(1);
        Child<QPushButton>(*occurence, "btnSelect")->click();
    });
    PressChoice(*wizard, 0, "fkko2014");
    ASSERT_EQ(offered.size(), 2);
    EXPECT_TRUE(offered[0].startsWith("[11101011495] Семена зерновых"));
    // No candidate: the whole catalogue.
    PressChoice(*wizard, 1, "fkko2014");
    EXPECT_EQ(catalogueOpened, 1);
    // Row 0 holds the second candidate and row 1 the catalogue code.
    EXPECT_EQ(Column(*wizard, "fkko2014"), (QStringList{"11101021492", "11101301494"}));

    Press(*wizard, "btnSave");
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    const QStringList codes = Codes();
    ASSERT_EQ(codes.size(), 3);
    // Both rows with 100 get the chosen code, and their names are replaced from the catalogue.
    EXPECT_TRUE(codes[0].startsWith("100/11101021492/Семена зерновых")) << codes[0].toStdString();
    EXPECT_TRUE(codes[2].startsWith("300/11101301494/Семена ярового рапса")) << codes[2].toStdString();
    EXPECT_FALSE(TcLocalConfig::Exists(TcUpdateMarkers::UndefinedFkko()));
}

TEST_F(UndefinedFkko, ASingleCandidateIsAnErrorAndNothingIsChosen)
{
    // Adds a row with code 200, which has exactly one candidate.
    AddRow("garbage", waste, {"name", "old_fkko"}, {"\"Старый\"", "\"200\""});
    const auto wizard = Open();
    // Code 200 is now listed too, making three rows.
    ASSERT_EQ(Column(*wizard, "fkko2003").size(), 3);
    // Cancelled choices leave the row as it was.
    catalogueChoice.clear();
    PressChoice(*wizard, 2, "fkko2014");
    // The next candidate window is cancelled.
    PickerDriver::Cancel();
    PressChoice(*wizard, 0, "fkko2014");
    PressChoice(*wizard, 1, "fkko2014");
    // Each press ends without a code: an empty catalogue answer, a cancelled window, or the
    // single-candidate error. Only the error raises a message.
    EXPECT_EQ(Texts(), QStringList("Произошла неизвестная ошибка при обновлении кодов ФККО. Пожалуйста, сообщите нам "
                                   "об этом."));
    // All three cells stay empty.
    EXPECT_EQ(Column(*wizard, "fkko2014"), (QStringList{"", "", ""}));
}

TEST_F(UndefinedFkko, HelpExplainsAndLeavingAsksFirst)
{
    const auto wizard = Open();
    // Help is shown as a message.
    Press(*wizard, "btnHelp");
    ASSERT_EQ(Texts().size(), 1);
    EXPECT_TRUE(Texts()[0].startsWith("В связи с приказом Росприроднадзора от 18.07.2014 № 445"));
    EXPECT_TRUE(Texts()[0].endsWith("\n\rС уважением, служба технической поддержки Tundravis"));

    // Answering No to the exit prompt keeps the wizard open.
    messages->SetYesNoAnswer(TErMessage::mrNo);
    Press(*wizard, "btnExit");
    EXPECT_TRUE(wizard->isVisible());
    // Answering Yes closes it.
    messages->SetYesNoAnswer(TErMessage::mrYes);
    Press(*wizard, "btnExit");
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(Texts().last(), "Для продолжения работы с программой необходимо установить неразрешенные соответствия "
                              "между ФККО-2003 и ФККО-2014.\n\rЗавершить работу программы?");
    // Leaving writes no codes: all three rows stay null, and the marker is kept so the wizard runs
    // again.
    EXPECT_EQ(TcDbHelper::Count("garbage", "where [fkko] is null"), 3);
    EXPECT_TRUE(TcLocalConfig::Exists(TcUpdateMarkers::UndefinedFkko()));
}
