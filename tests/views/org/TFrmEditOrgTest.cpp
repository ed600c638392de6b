/*
 * Tests the dialog that edits an existing organisation: the checks before saving, the question
 * about a KPP beside a personal INN, and what a save writes back. It also covers the agency the
 * dialog proposes and how the small-business flag removes bindings. Each test opens a shown dialog
 * on a seeded [org] row through Open and reads the result back with OrgText or Rows, while
 * RecordedMessages collects every message and scripts yes/no answers. The last fixture saves an
 * agency through the dialog, then runs the federal XML export to check that the report carries the
 * chosen agency's code.
 */
#include "views/org/TFrmEditOrg.h"

#include "reports/PortalQuarter.h"
#include "reports/portal/TcAdicomXMLExport.h"
#include "support/PickerDriver.h"
#include "views/ViewFixture.h"
#include "views/org/TcAgencyProposal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {
const QString kBadInn = QStringLiteral("ИНН введен неверно: не сходятся контрольные цифры, проверьте номер");
// Asked when a 12-digit INN is saved with a KPP filled in; the answer decides whether the save
// goes on.
const QString kKppQuestion = QStringLiteral(
    "Для введенного ИНН недопустим ввод КПП. Данные из поля КПП будут обнулены при сохранении. Продолжить?");
}

class TFrmEditOrgTest : public ViewFixture
{
protected:
    std::unique_ptr<TFrmEditOrg> Open(int orgId)
    {
        auto dialog = std::make_unique<TFrmEditOrg>(nullptr, orgId);
        dialog->show();
        return dialog;
    }

    static QLineEdit* Edit(const TFrmEditOrg& dialog, const char* name) { return Child<QLineEdit>(dialog, name); }
    static void Save(const TFrmEditOrg& dialog) { Child<QPushButton>(dialog, "btnSave")->click(); }

    // A waste site bound to a permit in the year, and its binding's id.
    static int BoundSite(const Node& year, int num)
    {
        // Builds a year, quarter, section, an nv numbered num and a site in it, then a certificate
        // of type 1 for the site's organisation, and binds the site to it with fixed day counts;
        // the returned id is the cert_mappings row.
        const Node site = AddSite(AddNv(AddSection(AddQuarter(year)), num));
        const int cert = Insert("certificate", "id", {"id_org", "type"}, {Num(site.org), "1"});
        return Insert("cert_mappings", "id",
                      {"id_prom", "id_cert", "year_days", "quarter_cross_days", "period_cross_days"},
                      {Num(site.prom), Num(cert), "365", "90", "365"});
    }
};

TEST_F(TFrmEditOrgTest, SavesAValidInnAndRefusesAWrongCheckDigit)
{
    // The INN starts empty, so a refused save can be seen to leave the column untouched.
    const int org = Org("[inn] = \"\", [kpp] = \"773601001\", [id_agency] = 36");
    const auto dialog = Open(org);
    EXPECT_EQ(dialog->windowTitle(), "Данные по организации");
    Type(Edit(*dialog, "edtInn"), "7707083894");
    Save(*dialog);
    EXPECT_EQ(Texts(), QStringList{kBadInn});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(OrgText(org, "inn"), "");

    Type(Edit(*dialog, "edtInn"), "7707083893");
    Save(*dialog);
    // Messages are not cleared, so a list still holding only the first refusal shows that the
    // valid save added none.
    EXPECT_EQ(Texts(), QStringList{kBadInn});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(OrgText(org, "inn"), "7707083893");
    // The KPP, not typed in this test, is saved as loaded.
    EXPECT_EQ(OrgText(org, "kpp"), "773601001");
}

// Name, INN and KPP are trimmed; the first failing check is the only message.
TEST_F(TFrmEditOrgTest, ChecksInOrder)
{
    const auto dialog = Open(Org());
    // Each row expects the message of its first failing check, or none; a 12-digit INN passes with
    // an empty KPP.
    const struct
    {
        const char *title, *inn, *kpp, *message;
    } cases[] = {
        {"", "7707083894", "", "Введите наименование организации"},
        {"ООО", "7707083894", "", "ИНН введен неверно: не сходятся контрольные цифры, проверьте номер"},
        {"ООО", "0000000000", "773601001", "ИНН введен неверно: номер не может состоять из одних нулей"},
        {"ООО", "77070838", "773601001",
         "ИНН введен неверно: нужно 10 цифр (организация) или 12 цифр (физическое лицо)"},
        {"ООО", "7707083893", "77360100", "КПП введен неверно: нужно 9 цифр"},
        {"ООО", "7707083893", "773601001", ""},
        {"ООО", "500100732259", "", ""},
    };
    for (const auto& c : cases) {
        messages->Clear();
        // CheckFields returns true only when no check fails, and the joined texts show that each
        // call gives at most one message.
        EXPECT_EQ(dialog->CheckFields(c.title, c.inn, c.kpp), QString(c.message).isEmpty()) << c.inn;
        EXPECT_EQ(Texts().join("|"), c.message) << c.inn;
    }
}

TEST_F(TFrmEditOrgTest, PersonalInnAsksAndClearsTheKpp)
{
    const int org = Org("[inn] = \"7707083893\", [kpp] = \"773601001\"");
    const auto dialog = Open(org);
    Type(Edit(*dialog, "edtInn"), "500100732259");

    // The scripted No keeps the dialog open and the stored INN unchanged.
    messages->SetYesNoAnswer(TErMessage::mrNo);
    Save(*dialog);
    EXPECT_EQ(Texts(), QStringList{kKppQuestion});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(OrgText(org, "inn"), "7707083893");

    messages->SetYesNoAnswer(TErMessage::mrYes);
    Save(*dialog);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(OrgText(org, "inn"), "500100732259");
    // Answering Yes saves the new INN and writes an empty KPP in place of the old one.
    EXPECT_EQ(OrgText(org, "kpp"), "");
}

TEST_F(TFrmEditOrgTest, SmallBusinessSaveDropsTheWasteBindingsOnly)
{
    const int org = Org("[inn] = \"7707083893\", [kpp] = \"773601001\"");
    const Node owner{org};
    // Four bindings: under nv 4 in 2015 and 2016, and under nv 1 and 3 in 2016.
    const int waste2015 = BoundSite(AddYear(owner, 2015), 4);
    const Node year2016 = AddYear(owner, 2016);
    const int waste2016 = BoundSite(year2016, 4);
    const int air = BoundSite(year2016, 1);
    const int water = BoundSite(year2016, 3);

    // Saved without the flag: the bindings stay.
    auto dialog = Open(org);
    Save(*dialog);
    EXPECT_EQ(Rows("cert_mappings"), 4);

    // Reassigning destroys the first dialog and opens a fresh one on the saved row.
    dialog = Open(org);
    Child<QCheckBox>(*dialog, "chkSmallBusiness")->setChecked(true);
    Save(*dialog);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Checking the flag removes the nv 4 bindings of every year, including 2015, and keeps those
    // under nv 1 and 3.
    EXPECT_EQ(Rows("cert_mappings", "where [id] in (" + Num(waste2015) + ", " + Num(waste2016) + ")"), 0);
    EXPECT_EQ(Rows("cert_mappings", "where [id] in (" + Num(air) + ", " + Num(water) + ")"), 2);
    // The flag is stored as -1.
    EXPECT_EQ(OrgText(org, "small_business"), "-1");
}

// Saving writes what the user changed over what was changed elsewhere since
// the dialog opened; an organisation without an agency keeps none.
TEST_F(TFrmEditOrgTest, SavesOnlyWhatTheUserChanged)
{
    const int org = Org("[name] = \"ООО Старое\", [inn] = \"7707083893\", [kpp] = \"773601001\", [telephone] = "
                        "\"111\", [id_agency] = NULL");
    const auto dialog = Open(org);
    // A NULL agency shows no selection, index -1.
    EXPECT_EQ(Child<QComboBox>(*dialog, "cmbAgency")->currentIndex(), -1);
    // Changed behind the dialog's back after it opened; the user then edits only the title.
    TcDbHelper::Exec("update [org] set [telephone] = \"222\", [director] = \"Петров\" where [id_org] = " + Num(org));
    Type(Edit(*dialog, "edtTitle"), "ООО Новое");
    Save(*dialog);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(OrgText(org, "name"), "ООО Новое");
    EXPECT_EQ(OrgText(org, "telephone"), "222");
    // The phone and director written elsewhere survive the save, since the dialog did not change
    // them.
    EXPECT_EQ(OrgText(org, "director"), "Петров");
    // The agency stays NULL rather than taking a default, because nothing was selected.
    EXPECT_TRUE(TcDbHelper::Scalar(*TcDbHelper::GetConnection(), "id_agency",
                                   "select [id_agency] from [org] where [id_org] = " + Num(org))
                    .isNull());

    // An agency the user picks is stored.
    const auto again = Open(org);
    auto* agency = Child<QComboBox>(*again, "cmbAgency");
    agency->setCurrentIndex(1);
    Save(*again);
    // The stored id is the item data behind the chosen entry, not its position.
    EXPECT_EQ(OrgText(org, "id_agency"), agency->itemData(1).toString());
}

// The people are loaded into the fields of the stored type, only that type's
// fields are enabled, and the checked type decides what is saved.
TEST_F(TFrmEditOrgTest, TypesAndTheirPeople)
{
    const int org = Org("[inn] = \"7707083893\", [kpp] = \"773601001\", [type] = \"opo\", [director] = "
                        "\"Иванов\", [gl_buh] = \"Петрова\", [type_prod] = 3, [id_agency] = 36");
    auto dialog = Open(org);
    // The stored type "opo" checks its button, and type_prod 3 checks the extractive one.
    EXPECT_TRUE(Child<QRadioButton>(*dialog, "rbOpo")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(*dialog, "rbExtractive")->isChecked());
    EXPECT_EQ(Edit(*dialog, "edtOpoDirector")->text(), "Иванов");
    EXPECT_EQ(Edit(*dialog, "edtOpoBooker")->text(), "Петрова");
    // The people go only into the fields of the stored type; the other types' fields stay empty
    // and disabled.
    EXPECT_EQ(Edit(*dialog, "edtOrgDirector")->text(), "");
    EXPECT_TRUE(Edit(*dialog, "edtOpoDirector")->isEnabled());
    EXPECT_FALSE(Edit(*dialog, "edtOrgDirector")->isEnabled());
    EXPECT_FALSE(Edit(*dialog, "edtForeignName")->isEnabled());
    const auto* agencies = Child<QComboBox>(*dialog, "cmbAgency");
    EXPECT_EQ(agencies->currentData().toInt(), 36);
    EXPECT_GT(agencies->count(), 1);

    Child<QRadioButton>(*dialog, "rbForeign")->click();
    EXPECT_TRUE(Edit(*dialog, "edtForeignName")->isEnabled());
    EXPECT_FALSE(Edit(*dialog, "edtOpoDirector")->isEnabled());
    // Typed with spaces to show that the name is stored trimmed.
    Type(Edit(*dialog, "edtForeignName"), "  John Smith ");
    Child<QRadioButton>(*dialog, "rbProcessing")->click();
    Save(*dialog);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(OrgText(org, "type"), "foreign");
    EXPECT_EQ(OrgText(org, "director"), "John Smith");
    // Under "foreign" the booker is saved empty, and the processing button stores type_prod 2.
    EXPECT_EQ(OrgText(org, "gl_buh"), "");
    EXPECT_EQ(OrgText(org, "type_prod"), "2");
}

TEST_F(TFrmEditOrgTest, FieldLimitsAndTheOktmoCode)
{
    const int org = Org("[inn] = \"7707083893\", [kpp] = \"773601001\", [oktmo] = \"01000000\"");
    const auto dialog = Open(org);
    const struct
    {
        const char* name;
        int length;
    } limits[] = {{"edtTitle", 250},     {"edtInn", 12},          {"edtKpp", 9},         {"edtPhone", 50},
                  {"edtIndex", 6},       {"edtRegion", 250},      {"edtStreet", 250},    {"edtOrgDirector", 100},
                  {"edtOrgBooker", 100}, {"edtOpoDirector", 100}, {"edtOpoBooker", 100}, {"edtForeignName", 100}};
    for (const auto& limit : limits)
        EXPECT_EQ(Edit(*dialog, limit.name)->maxLength(), limit.length) << limit.name;
    EXPECT_EQ(Edit(*dialog, "edtOktmo")->text(), "[01000000] Муниципальные образования Алтайского края");
    EXPECT_TRUE(Edit(*dialog, "edtOktmo")->isReadOnly());

    Type(Edit(*dialog, "edtIndex"), "12a34");
    // The index field accepts digits only, so the letter is dropped.
    EXPECT_EQ(Edit(*dialog, "edtIndex")->text(), "1234");
    // Typing does not change the code; a double-click opens the picker.
    QTest::keyClick(Edit(*dialog, "edtOktmo"), Qt::Key_Backspace);
    QTest::keyClicks(Edit(*dialog, "edtOktmo"), "0100");
    EXPECT_EQ(Edit(*dialog, "edtOktmo")->text(), "[01000000] Муниципальные образования Алтайского края");
    bool seen = false;
    PickerDriver::ChooseOktmo("01600000", &seen);
    // A double-click on the code field opens the picker, armed above to choose "01600000".
    QTest::mouseDClick(Edit(*dialog, "edtOktmo"), Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_EQ(Edit(*dialog, "edtOktmo")->text(), "[01600000] Муниципальные районы Алтайского края");
    Save(*dialog);
    EXPECT_TRUE(Texts().isEmpty()) << Texts().join("|").toStdString();
    // The saved code is the bare eight digits, without the name shown beside it.
    EXPECT_EQ(OrgText(org, "oktmo"), "01600000");
    EXPECT_EQ(OrgText(org, "address_index"), "1234");
}

// With no agency chosen (none, or one the reference lacks) the dialog
// proposes the body of the organisation's region where it knows one; a
// chosen one stays, and so does none in a region without a known body.
TEST_F(TFrmEditOrgTest, ProposesTheAgencyWhenNoneIsChosen)
{
    const int moscowKaluga = TcAgencyProposal::ForOktmo("45000000");
    ASSERT_GT(moscowKaluga, 0);
    const struct
    {
        int stored;
        const char* oktmo;
        int shown;
    } cases[] = {
        {36, "45000000", moscowKaluga},
        {0, "45000000", moscowKaluga},
        {0, "01000000", 0},
        {1, "45000000", 1},
    };
    // Each case gets a fresh organisation; the dialog must show the expected agency at once, and
    // saving without changes writes that shown value back. Stored 36 and stored 0 both give way to
    // the proposal for "45000000", 0 with "01000000" stays 0 because no body is known there, and 1
    // is kept.
    for (const auto& c : cases) {
        const int org = Org("[inn] = \"7707083893\", [kpp] = \"773601001\", [id_agency] = " + Num(c.stored)
                            + ", [oktmo] = \"" + c.oktmo + "\"");
        const auto dialog = Open(org);
        EXPECT_EQ(Child<QComboBox>(*dialog, "cmbAgency")->currentData().toInt(), c.shown) << c.stored << c.oktmo;
        Save(*dialog);
        EXPECT_EQ(OrgText(org, "id_agency"), Num(c.shown)) << c.stored << c.oktmo;
    }
}

// A picker closed without a choice keeps the code.
TEST_F(TFrmEditOrgTest, ACancelledPickerKeepsTheCode)
{
    const int org = Org("[inn] = \"7707083893\", [kpp] = \"773601001\", [oktmo] = \"01000000\"");
    const auto dialog = Open(org);
    bool seen = false;
    // Arms the picker to close without a choice and to set seen when it appears.
    PickerDriver::Cancel(&seen);
    Child<QToolButton>(*dialog, "btnSelectOktmo")->click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(Edit(*dialog, "edtOktmo")->text(), "[01000000] Муниципальные образования Алтайского края");
    Save(*dialog);
    EXPECT_EQ(OrgText(org, "oktmo"), "01000000");
}

TEST_F(TFrmEditOrgTest, SmallBusinessInfo)
{
    const auto dialog = Open(Org());
    Child<QPushButton>(*dialog, "btnSmallBusinessInfo")->click();
    const auto entries = messages->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, TErMessageKind::Info);
    // The info text is four paragraphs separated by blank lines written as CR LF pairs.
    const QStringList paragraphs = entries[0].text.split("\r\n\r\n");
    ASSERT_EQ(paragraphs.size(), 4);
    EXPECT_EQ(paragraphs[0], "Автоматическая установка лимитов для субъектов малого и среднего предпринимательства");
    EXPECT_TRUE(paragraphs[3].endsWith("«Пересчитать уст. лимиты [6] по факту»"));

    Child<QPushButton>(*dialog, "btnCancel")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// The quarter of the federal report with its organisation's agency changed
// through the dialog: the report names the chosen agency by its code.
class TFrmEditOrgAgencyTest : public PortalQuarter, public WidgetDriver
{
protected:
    // The Russian locale is held for the whole test through the member's lifetime.
    TFrmEditOrgAgencyTest() : m_locale(LocaleScope::Russian()) {}

    // Collects the messages raised during the test; Texts must be empty after the save.
    RecordedMessages messages;

private:
    LocaleScope m_locale;
};

TEST_F(TFrmEditOrgAgencyTest, ReportCarriesTheAgencyChosenInTheDialog)
{
    TcDbHelper::SprExec("insert into [rpn] ([id], [full_name], [short_name], [rpn_code]) values (9002, "
                        "\"Управление Росприроднадзора по Другой области\", \"Другое управление\", 57)");
    // CorrectionQuarter gives the report quarter, and its organisation is the one edited.
    const int quarter = CorrectionQuarter();
    const int org = TcDbHelper::ScalarInteger("id", "select [id_org] as id from [quarter] where [id_quarter] = "
                                                        + Num(quarter));
    // Every organisation row gets a valid INN and KPP, so the save passes its checks.
    TcDbHelper::Exec("update [org] set [inn] = \"7707083893\", [kpp] = \"773601001\"");
    {
        // The dialog lives only inside this block, so it is gone before the export runs.
        TFrmEditOrg dialog(nullptr, org);
        dialog.show();
        auto* agencies = Child<QComboBox>(dialog, "cmbAgency");
        // Agency 9001 is the one the fixture's organisation starts with; the new body is found by
        // its short name, which is what the list shows.
        EXPECT_EQ(agencies->currentData().toInt(), 9001);
        agencies->setCurrentIndex(agencies->findText("Другое управление"));
        Child<QPushButton>(dialog, "btnSave")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(messages->Texts(), QStringList());

    TcAdicomXMLExport exporter(quarter);
    // The export must pass its own check and run without error before its file is read.
    EXPECT_EQ(exporter.Check(), QString());
    exporter.Perform();
    ASSERT_EQ(exporter.LastError(), QString());
    const QString xml = ReadAll(exporter.GetTargetPath());
    // The new agency's code 57 must appear as the RPN_TO attribute and the RPN_CODE element, and
    // its full name in ROSPRIR.
    EXPECT_TRUE(xml.contains(" RPN_TO=\"57\" ")) << xml.left(300).toStdString();
    EXPECT_TRUE(xml.contains("<RPN_CODE>57</RPN_CODE>"));
    EXPECT_TRUE(xml.contains("<ROSPRIR>Управление Росприроднадзора по Другой области</ROSPRIR>"));
}
