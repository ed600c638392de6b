/*
 * Tests the dialog that creates an organisation: its field checks and their order, the record it
 * writes, and the agency it proposes from the chosen OKTMO code. Each test opens a shown dialog
 * through Open, fills the fields with Fill and presses the create button. A refusal leaves the
 * dialog open with one recorded message, while success accepts it and exposes the new id through
 * CreatedId. OKTMO codes are chosen through PickerDriver, which is armed before the button that
 * opens the picker is pressed.
 */
#include "views/org/TFrmCreateOrg.h"

#include "model/TOrgModel.h"
#include "support/PickerDriver.h"
#include "views/ViewFixture.h"
#include "views/org/TcAgencyProposal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

class TFrmCreateOrgTest : public ViewFixture
{
protected:
    // Shown, so that isVisible tells whether a refusal kept the dialog open; the caller owns it.
    std::unique_ptr<TFrmCreateOrg> Open()
    {
        auto dialog = std::make_unique<TFrmCreateOrg>(nullptr);
        dialog->show();
        return dialog;
    }

    // The index defaults to empty text, for rounds that do not test it.
    static void Fill(const TFrmCreateOrg& dialog, const QString& title, const QString& inn, const QString& kpp,
                     const QString& index = QString())
    {
        Type(Child<QLineEdit>(dialog, "edtTitle"), title);
        Type(Child<QLineEdit>(dialog, "edtInn"), inn);
        Type(Child<QLineEdit>(dialog, "edtKpp"), kpp);
        Type(Child<QLineEdit>(dialog, "edtIndex"), index);
    }

    static void Create(const TFrmCreateOrg& dialog) { Child<QPushButton>(dialog, "btnCreate")->click(); }
};

TEST_F(TFrmCreateOrgTest, ChecksInOrderAndRefusesADuplicateName)
{
    Org("[name] = \"ООО \"\"Ромашка\"\"\"");
    const auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "Создание новой организации");
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnCreate")->toolTip(), "Создать статический объект");
    // Each row fails one check; the first row's blank title fails before its bad INN, and the last
    // row's name matches the stored one once its outer spaces are trimmed.
    const struct
    {
        const char *title, *inn, *kpp, *index, *message;
    } cases[] = {
        {"   ", "7707083894", "", "", "Укажите наименование организации"},
        {"Лютик", "7707083894", "", "", "ИНН введен неверно: не сходятся контрольные цифры, проверьте номер"},
        {"Лютик", "77070838931", "", "",
         "ИНН введен неверно: нужно 10 цифр (организация) или 12 цифр (физическое лицо)"},
        {"Лютик", "7707083893", "77360100", "", "КПП введен неверно: нужно 9 цифр"},
        // A KPP is required here even with a personal INN.
        {"Лютик", "500100732259", "", "", "КПП введен неверно: нужно 9 цифр"},
        {"Лютик", "7707083893", "773601001", "12345", "Индекс введен неверно"},
        {"  ООО \"Ромашка\" ", "7707083893", "773601001", "123456",
         "Организация с именем \"ООО \"Ромашка\"\" уже существует."},
    };
    // The one dialog is reused: each round clears the messages and rewrites all four fields, and
    // must yield exactly its own message while the dialog stays open.
    for (const auto& c : cases) {
        messages->Clear();
        Fill(*dialog, c.title, c.inn, c.kpp, c.index);
        Create(*dialog);
        EXPECT_EQ(Texts(), QStringList{c.message}) << c.message;
        EXPECT_TRUE(dialog->isVisible());
    }
    // Only the organisation seeded at the start exists, so no round wrote a row.
    EXPECT_EQ(Rows("org"), 1);
}

TEST_F(TFrmCreateOrgTest, CreatesWithTheDefaultAgency)
{
    const auto dialog = Open();
    const auto* agencies = Child<QComboBox>(*dialog, "cmbAgency");
    // A new organisation starts with agency 36 selected.
    EXPECT_EQ(agencies->currentData().toInt(), 36);
    Fill(*dialog, "  ООО \"Лютик\"  ", "7707083893", "773601001", "119021");
    Type(Child<QLineEdit>(*dialog, "edtRegion"), "г. Москва");
    Type(Child<QLineEdit>(*dialog, "edtStreet"), "ул. Лесная, д. 1");
    // The code is chosen in the picker, opened by "...".
    bool seen = false;
    // Arms the picker to choose "01000000" and to set seen when it appears; the button press below
    // then opens it.
    PickerDriver::ChooseOktmo("01000000", &seen);
    Child<QToolButton>(*dialog, "btnSelectOktmo")->click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(Child<QLineEdit>(*dialog, "edtOktmo")->text(), "[01000000] Муниципальные образования Алтайского края");
    Child<QCheckBox>(*dialog, "chkSmallBusiness")->setChecked(true);
    Create(*dialog);
    EXPECT_TRUE(Texts().isEmpty()) << Texts().join("|").toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_GT(dialog->CreatedId(), 0);

    const auto org = TOrgModel::Get(dialog->CreatedId());
    // The title is stored without its outer spaces.
    EXPECT_EQ(org->Title, "ООО \"Лютик\"");
    EXPECT_EQ(org->Inn, "7707083893");
    EXPECT_EQ(org->Kpp, "773601001");
    EXPECT_EQ(org->IdAgency, 36);
    EXPECT_EQ(org->Oktmo, "01000000");
    EXPECT_EQ(org->AddressIndex, "119021");
    EXPECT_EQ(org->AddressRegion, "г. Москва");
    EXPECT_EQ(org->AddressStreet, "ул. Лесная, д. 1");
    // None of these were touched in the test, so they are the values the dialog starts with.
    EXPECT_EQ(org->OrgType, 1);
    EXPECT_EQ(org->IndustryType, 3);
    EXPECT_TRUE(org->IsSmallBusiness);
    EXPECT_FALSE(org->Uuid.isEmpty());
    EXPECT_EQ(org->Factors().AtmosphereFactorId, 8);
}

// The agency follows the region of each code chosen until the user picks
// one in the list; a region without a known body goes back to none.
TEST_F(TFrmCreateOrgTest, ProposesTheAgencyOfTheRegion)
{
    const int moscowKaluga = TcAgencyProposal::ForOktmo("29000000");
    const int moscowRegion = TcAgencyProposal::ForOktmo("46000000");
    ASSERT_GT(moscowKaluga, 0);
    ASSERT_GT(moscowRegion, 0);
    const auto dialog = Open();
    auto* agencies = Child<QComboBox>(*dialog, "cmbAgency");
    EXPECT_EQ(agencies->currentData().toInt(), 36);
    const struct
    {
        const char* code;
        int agency;
    } walk[] = {{"29000000", moscowKaluga}, {"01000000", 36}, {"66000000", moscowRegion}};
    // Each chosen code moves the agency to what that region proposes; "01000000" returns it to 36,
    // and the third code gets the body ForOktmo gives for "46000000".
    for (const auto& step : walk) {
        PickerDriver::ChooseOktmo(step.code);
        Child<QToolButton>(*dialog, "btnSelectOktmo")->click();
        EXPECT_EQ(agencies->currentData().toInt(), step.agency) << step.code;
    }

    agencies->setFocus();
    QTest::keyClick(agencies, Qt::Key_Down);
    const int picked = agencies->currentData().toInt();
    // Proves the key press really moved the selection away from the last proposal.
    ASSERT_NE(picked, moscowRegion);
    PickerDriver::ChooseOktmo("29000000");
    Child<QToolButton>(*dialog, "btnSelectOktmo")->click();
    // Once the user has picked an agency, a later code no longer replaces it.
    EXPECT_EQ(agencies->currentData().toInt(), picked);

    Fill(*dialog, "ООО \"Лютик\"", "7707083893", "773601001");
    Create(*dialog);
    EXPECT_TRUE(Texts().isEmpty()) << Texts().join("|").toStdString();
    EXPECT_EQ(TOrgModel::Get(dialog->CreatedId())->IdAgency, picked);
}

TEST_F(TFrmCreateOrgTest, InfoAndCancel)
{
    const auto dialog = Open();
    const struct
    {
        const char* name;
        int length;
    } limits[] = {{"edtTitle", 250}, {"edtInn", 12},     {"edtKpp", 9},
                  {"edtIndex", 6},   {"edtRegion", 250}, {"edtStreet", 250}};
    for (const auto& limit : limits)
        EXPECT_EQ(Child<QLineEdit>(*dialog, limit.name)->maxLength(), limit.length) << limit.name;
    // The OKTMO code is not typed: it comes from the picker.
    EXPECT_TRUE(Child<QLineEdit>(*dialog, "edtOktmo")->isReadOnly());
    EXPECT_EQ(Child<QLineEdit>(*dialog, "edtOktmo")->text(), "");

    Child<QPushButton>(*dialog, "btnSmallBusinessInfo")->click();
    ASSERT_EQ(Texts().size(), 1);
    EXPECT_TRUE(Texts()[0].startsWith("Автоматическая установка лимитов для субъектов"));
    Child<QPushButton>(*dialog, "btnCancel")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Cancelling leaves CreatedId at -1 and writes no row.
    EXPECT_EQ(dialog->CreatedId(), -1);
    EXPECT_EQ(Rows("org"), 0);
}
