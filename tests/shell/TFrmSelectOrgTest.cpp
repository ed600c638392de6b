/*
 * Exercises the organisation picker dialog against organisations the fixture inserts: listing
 * them, choosing by button or double click, deleting with a yes/no prompt, creating one through
 * the nested creation dialog, and the close prompt. Open builds and shows a parentless dialog, and
 * the helpers look widgets up by object name, so every assertion depends on the names in the
 * dialog's form. A modal step is scripted with WhenModal before the click that opens that modal,
 * so the handler is in place when the modal appears. TOrgManager is checked last, as a caller that
 * runs the dialog and keeps the chosen id and name.
 */
#include "shell/TFrmSelectOrg.h"

#include "base/TcVersion.h"
#include "shell/TOrgManager.h"
#include "views/ViewFixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

class TFrmSelectOrgTest : public ViewFixture
{
protected:
    // silentClose goes straight to the dialog's constructor; the closing test shows that true lets
    // the close button end the dialog without the prompt. The returned pointer owns the dialog, so
    // assigning a new Open() to it destroys the previous dialog.
    static std::unique_ptr<TFrmSelectOrg> Open(bool silentClose = false)
    {
        auto dialog = std::make_unique<TFrmSelectOrg>(nullptr, silentClose);
        dialog->show();
        return dialog;
    }

    static QListWidget* List(const TFrmSelectOrg& dialog) { return Child<QListWidget>(dialog, "lstOrg"); }
    static QPushButton* Button(const TFrmSelectOrg& dialog, const char* name)
    {
        return Child<QPushButton>(dialog, name);
    }
    static QString Name(const TFrmSelectOrg& dialog) { return Child<QLabel>(dialog, "lblName")->text(); }

    // Texts are collected row by row in display order, so comparing the result also checks the
    // order of the list.
    static QStringList Items(const TFrmSelectOrg& dialog)
    {
        QStringList items;
        for (int row = 0; row < List(dialog)->count(); ++row)
            items << List(dialog)->item(row)->text();
        return items;
    }

    // The creation dialog filled and confirmed with a new organisation.
    static void CreateInModal(const QString& title)
    {
        // The modal's object name is checked first, so a different modal fails the test instead of
        // having its fields filled in.
        WhenModal([title](QWidget* dialog) {
            EXPECT_EQ(dialog->objectName(), "TFrmCreateOrg");
            Type(Child<QLineEdit>(*dialog, "edtTitle"), title);
            Type(Child<QLineEdit>(*dialog, "edtInn"), "7707083893");
            Type(Child<QLineEdit>(*dialog, "edtKpp"), "773601001");
            Child<QPushButton>(*dialog, "btnCreate")->click();
        });
    }
};

// The expected order matches both the insertion order and the alphabetical order of the two names,
// so this test cannot tell those two orderings apart. The first row is current on opening, and the
// name label follows the current row.
TEST_F(TFrmSelectOrgTest, ListsTheOrganisations)
{
    Org("[name] = \"Вторая\"");
    Org("[name] = \"Первая\"");
    const auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "Tundravis: Расчет платы за НВОС – Менеджер организаций");
    EXPECT_EQ(Child<QLabel>(*dialog, "lblVersion")->text(), "Версия программы: " + TcVersion::Program());
    EXPECT_EQ(Items(*dialog), QStringList({"Вторая", "Первая"}));
    EXPECT_FALSE(List(*dialog)->accessibleName().isEmpty());
    EXPECT_EQ(Name(*dialog), "Вторая");
    List(*dialog)->setCurrentRow(1);
    EXPECT_EQ(Name(*dialog), "Первая");
    // Every button is expected to be enabled while the list has rows. The close button is expected
    // to have an empty tooltip.
    const struct
    {
        const char *name, *text, *hint;
    } buttons[] = {{"btnSelect", "Выбрать", "Выбрать организацию"},
                   {"btnAdd", "Добавить", "Добавить организацию"},
                   {"btnDelete", "Удалить", "Удалить организацию"},
                   {"btnClose", "Закрыть", ""}};
    for (const auto& b : buttons) {
        EXPECT_EQ(Button(*dialog, b.name)->text(), b.text);
        EXPECT_EQ(Button(*dialog, b.name)->toolTip(), b.hint);
        EXPECT_TRUE(Button(*dialog, b.name)->isEnabled()) << b.name;
    }
    // Select is the default button, so Enter in the dialog chooses the current row.
    EXPECT_TRUE(Button(*dialog, "btnSelect")->isDefault());
}

TEST_F(TFrmSelectOrgTest, SelectsTheCurrentRow)
{
    Org("[name] = \"Вторая\"");
    // Org returns the id of the inserted row, which SelectedId must report once that row is
    // chosen.
    const int first = Org("[name] = \"Первая\"");
    auto dialog = Open();
    List(*dialog)->setCurrentRow(1);
    Button(*dialog, "btnSelect")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->SelectedId(), first);
    EXPECT_EQ(dialog->SelectedName(), "Первая");

    // The second dialog chooses through the list's itemDoubleClicked signal, emitted directly,
    // rather than a simulated mouse double click.
    dialog = Open();
    QListWidget* list = List(*dialog);
    list->setCurrentRow(0);
    Q_EMIT list->itemDoubleClicked(list->item(0));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->SelectedName(), "Вторая");
    // No message is shown by either way of choosing.
    EXPECT_TRUE(Texts().isEmpty());
}

TEST_F(TFrmSelectOrgTest, DeletingTheLastOrganisationDisablesSelectAndDelete)
{
    // The organisation has a year and a quarter under it, so a confirmed delete is also checked to
    // empty the year and quarter tables.
    const Node quarter = AddQuarter(AddYear({Org("[name] = \"Единственная\"")}, 2016));
    const auto dialog = Open();

    // The first attempt is answered No: the prompt is shown and the row stays.
    messages->SetYesNoAnswer(TErMessage::mrNo);
    Button(*dialog, "btnDelete")->click();
    EXPECT_EQ(Texts(), QStringList{"Вы действительно хотите удалить организацию?"});
    EXPECT_EQ(Rows("org"), 1);

    messages->SetYesNoAnswer(TErMessage::mrYes);
    Button(*dialog, "btnDelete")->click();
    for (const char* table : {"org", "year", "quarter"})
        EXPECT_EQ(Rows(table), 0) << table;
    EXPECT_EQ(List(*dialog)->count(), 0);
    EXPECT_EQ(Name(*dialog), "");
    EXPECT_FALSE(Button(*dialog, "btnSelect")->isEnabled());
    EXPECT_FALSE(Button(*dialog, "btnDelete")->isEnabled());
    EXPECT_TRUE(Button(*dialog, "btnAdd")->isEnabled());
    EXPECT_TRUE(Button(*dialog, "btnClose")->isEnabled());
    // Deleting the last organisation leaves the dialog open, with only Add and Close usable.
    EXPECT_TRUE(dialog->isVisible());
    (void)quarter;

    // Choosing from the empty list (the command itself, its button being off).
    messages->Clear();
    // The slot is called by name because its button is disabled and cannot be clicked. If the slot
    // is renamed, this call does nothing and the message check fails.
    QMetaObject::invokeMethod(dialog.get(), "btnSelectClick");
    EXPECT_EQ(Texts(), QStringList{"Выберите организацию"});
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(TFrmSelectOrgTest, AddCreatesAndSelectsTheNewOrganisation)
{
    Org("[name] = \"Старая\"");
    const auto dialog = Open();
    // The creation modal's handler must be registered before Add is clicked.
    CreateInModal("Новая");
    Button(*dialog, "btnAdd")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->SelectedName(), "Новая");
    EXPECT_EQ(dialog->SelectedId(),
              TcDbHelper::ScalarInteger("id_org", "select [id_org] from [org] where [name] = \"Новая\""));
    EXPECT_EQ(OrgText(dialog->SelectedId(), "id_agency"), "36");
}

// With the answer No, the close button and Escape each show the prompt, and the dialog stays open.
// With Yes, close() ends it as Rejected.
TEST_F(TFrmSelectOrgTest, ClosingAsksUnlessSilentOrChosen)
{
    Org();
    auto dialog = Open();
    messages->SetYesNoAnswer(TErMessage::mrNo);
    Button(*dialog, "btnClose")->click();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(Texts(), QStringList({"Завершить работу программы?", "Завершить работу программы?"}));
    EXPECT_TRUE(dialog->isVisible());
    messages->SetYesNoAnswer(TErMessage::mrYes);
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    // Messages are cleared once here. The final empty check therefore covers both the silent close
    // and closing by Select, neither of which may prompt.
    messages->Clear();
    dialog = Open(true);
    Button(*dialog, "btnClose")->click();
    EXPECT_FALSE(dialog->isVisible());
    dialog = Open();
    Button(*dialog, "btnSelect")->click();
    EXPECT_TRUE(Texts().isEmpty());
}

TEST_F(TFrmSelectOrgTest, ManagerTakesTheChosenOrganisation)
{
    Org("[name] = \"Первая\"");
    const int second = Org("[name] = \"Вторая\"");
    TOrgManager manager;
    // OrgId is -1 until something has been chosen.
    EXPECT_EQ(manager.OrgId(), -1);

    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "TFrmSelectOrg");
        Child<QListWidget>(*dialog, "lstOrg")->setCurrentRow(1);
        Child<QPushButton>(*dialog, "btnSelect")->click();
    });
    manager.SelectOrg(false, nullptr);
    EXPECT_FALSE(manager.Cancelled());
    EXPECT_EQ(manager.OrgId(), second);
    EXPECT_EQ(manager.OrgName(), "Вторая");

    WhenModal([](QWidget* dialog) { Child<QPushButton>(*dialog, "btnClose")->click(); });
    // Cancelling the picker sets Cancelled but keeps the previously chosen id.
    manager.SelectOrg(true, nullptr);
    EXPECT_TRUE(manager.Cancelled());
    EXPECT_EQ(manager.OrgId(), second);

    // The outer handler runs inside the picker's modal and registers the creation dialog's handler
    // before it clicks Add. The two WhenModal calls are nested in this order so that each modal is
    // met by its own handler.
    WhenModal([](QWidget* dialog) {
        CreateInModal("Третья");
        Child<QPushButton>(*dialog, "btnAdd")->click();
    });
    manager.SelectOrg(false, nullptr);
    EXPECT_FALSE(manager.Cancelled());
    EXPECT_EQ(manager.OrgName(), "Третья");
}
