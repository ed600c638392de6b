/*
 * Tests the dialog that creates or changes a user-defined waste on a catalogue code. Browsing
 * picks a code through the waste picker, which fills the base name and may lock the danger class.
 * A waste that report rows or limits already use locks its class and, with a full code, its code
 * too, and renaming it renames those rows after a question. Refused input keeps the dialog open
 * with a message. The fixture records messages and sets answers to questions.
 */
#include "catalog/TFrmCustomFkko.h"

#include "catalog/WasteCatalogFixture.h"
#include "storage/TcLocalConfig.h"

#include <QComboBox>

#include <memory>

namespace {
const QString kClass4 = QStringLiteral("11101111494");
const QString kClass4Title = QStringLiteral("Семена кукурузы, протравленные инсектофунгицидами, отбракованные");
const QString kClass3 = QStringLiteral("11251001333");
// The catalogue's codes ending in 0 are all headings; a waste of such a code is the test's own.
const QString kOpenClass = QStringLiteral("99999999990");
}

class TFrmCustomFkkoTest : public WasteCatalogFixture
{
protected:
    void SetUp() override
    {
        WasteCatalogFixture::SetUp();
        // A non-group catalogue row with a code ending in 0 gives the picker a waste whose class
        // is left open.
        TcDbHelper::SprExec("insert into [fkko] ([fkko], [title], [is_group]) values (\"" + kOpenClass
                            + "\", \"Отход без класса в коде\", 0)");
    }

    static std::unique_ptr<TFrmCustomFkko> Open(int id = -1)
    {
        auto dialog = std::make_unique<TFrmCustomFkko>(nullptr, id);
        dialog->show();
        return dialog;
    }
    static QLineEdit* Field(const QWidget& dialog, const char* name) { return Child<QLineEdit>(dialog, name); }
    static QComboBox* ClassBox(const QWidget& dialog) { return Child<QComboBox>(dialog, "cmbClass"); }
    static QColor Base(const QWidget* field) { return field->palette().color(QPalette::Base); }

    static void Browse(const QWidget& dialog, const QString& code)
    {
        bool seen = false;
        // PickCode arranges for the picker to choose the code and set seen; the check confirms the
        // picker opened.
        PickCode(code, &seen);
        Press(dialog, "btnBrowse");
        EXPECT_TRUE(seen);
    }
};

// A full code fixes the class: the list is locked on it; the name is the
// catalogue's with the refinement mark, the mark selected for typing over.
TEST_F(TFrmCustomFkkoTest, NewWasteOfACodeEndingIn4)
{
    const auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "Создание вещества");
    // The code box starts with this base colour; a locked code box shows #DFE9F5 instead.
    EXPECT_EQ(Base(Field(*dialog, "edtFkko")), QColor("#FDFEA8"));
    // The class list stays locked until a code is chosen.
    EXPECT_FALSE(ClassBox(*dialog)->isEnabled());
    Browse(*dialog, kClass4);

    EXPECT_EQ(Field(*dialog, "edtFkko")->text(), kClass4);
    EXPECT_EQ(Field(*dialog, "edtBaseName")->text(), kClass4Title);
    EXPECT_EQ(ClassBox(*dialog)->currentText(), "4");
    EXPECT_FALSE(ClassBox(*dialog)->isEnabled());
    QLineEdit* name = Field(*dialog, "edtName");
    EXPECT_EQ(name->text(), kClass4Title + " (уточнение)");
    // Only the mark inside the brackets is selected, so typing replaces it. This test then types a
    // whole new name.
    EXPECT_EQ(name->selectedText(), "уточнение");
    EXPECT_EQ(dialog->focusWidget(), name);

    Type(name, "Семена кукурузы списанные");
    Press(*dialog, "btnOk");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_GT(dialog->Id(), 0);
    EXPECT_EQ(TcDbHelper::ScalarString("name", "select [name] from [custom_fkko] where [id] = " + Num(dialog->Id())),
              "Семена кукурузы списанные");
    // The saved row keeps the class 4 the code fixed.
    EXPECT_EQ(Count("custom_fkko", "where [fkko] = \"" + kClass4 + "\" and [class_danger] = 4"), 1);
    EXPECT_TRUE(messages->Texts().isEmpty());
}

TEST_F(TFrmCustomFkkoTest, NewWasteOfACodeEndingIn0ChoosesItsClass)
{
    const auto dialog = Open();
    Browse(*dialog, kOpenClass);
    EXPECT_EQ(ClassBox(*dialog)->currentText(), "5");
    ASSERT_TRUE(ClassBox(*dialog)->isEnabled());
    // Index 1 stores class 2, as the count below checks.
    ClassBox(*dialog)->setCurrentIndex(1);
    Press(*dialog, "btnOk");
    EXPECT_EQ(Count("custom_fkko", "where [fkko] = \"" + kOpenClass + "\" and [class_danger] = 2"), 1);
}

// A waste no row uses, of a code with a fixed class: the setting decides.
TEST_F(TFrmCustomFkkoTest, ClassOfAnUnusedWasteFollowsTheSetting)
{
    const int custom = AddCustom("Навоз особый", kClass3, 3);
    for (const char* setting : {"0", "1"}) {
        TcLocalConfig::SetVal("allow_change_custom_class_danger", setting);
        const auto dialog = Open(custom);
        EXPECT_EQ(dialog->windowTitle(), "Изменение вещества");
        EXPECT_EQ(Field(*dialog, "edtName")->text(), "Навоз особый");
        EXPECT_EQ(ClassBox(*dialog)->currentText(), "3");
        // Not used in any row, a waste of a fixed-class code unlocks its class only when the
        // setting is "1".
        EXPECT_EQ(ClassBox(*dialog)->isEnabled(), QString(setting) == "1") << setting;
        EXPECT_TRUE(Field(*dialog, "edtFkko")->isEnabled());
    }
    EXPECT_TRUE(messages->Texts().isEmpty());
}

// A used waste warns, locks its class and full code, and a rename asks
// and then renames every waste and limit row of it.
TEST_F(TFrmCustomFkkoTest, RenamingAUsedWasteRenamesItsRows)
{
    const int custom = AddCustom("Шлам", kClass4, 4);
    const int row = UseInRows(custom, "Шлам");
    const int limit = UseInLimits(custom, "Шлам");
    const int other = UseInRows(AddCustom("Другой", kClass4, 4), "Другой");
    // The setting allows class changes, yet use in rows still locks them.
    TcLocalConfig::SetVal("allow_change_custom_class_danger", "1");

    const auto dialog = Open(custom);
    EXPECT_EQ(messages->Texts(), QStringList{"Выбранное вещество используется в отчетах. Изменение класса опасности и "
                                             "кода ФККО заблокировано."});
    EXPECT_FALSE(ClassBox(*dialog)->isEnabled());
    EXPECT_FALSE(Field(*dialog, "edtFkko")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(*dialog, "btnBrowse")->isEnabled());
    EXPECT_EQ(Base(Field(*dialog, "edtFkko")), QColor("#DFE9F5"));

    Type(Field(*dialog, "edtName"), "Шлам очищенный");
    messages->SetYesNoAnswer(TErMessage::mrNo);
    // Answering No keeps the dialog open, and no row is renamed.
    Press(*dialog, "btnOk");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(TcDbHelper::ScalarString("name", "select [name] from [garbage] where [id] = " + Num(row)), "Шлам");

    messages->SetYesNoAnswer(TErMessage::mrYes);
    Press(*dialog, "btnOk");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->ForceUpdate());
    const QString question = "Вы изменили название вещества. Все вхождения этого вещества в отчете также будут "
                             "переименованы. Продолжить?";
    // The first message is the usage warning. The question follows once for each press of OK.
    EXPECT_EQ(messages->Texts().mid(1), (QStringList{question, question}));
    EXPECT_EQ(TcDbHelper::ScalarString("name", "select [name] from [garbage] where [id] = " + Num(row)),
              "Шлам очищенный");
    EXPECT_EQ(TcDbHelper::ScalarString("name", "select [name] from [waste_cert] where [id] = " + Num(limit)),
              "Шлам очищенный");
    // Rows of another waste with the same code keep their name.
    EXPECT_EQ(TcDbHelper::ScalarString("name", "select [name] from [garbage] where [id] = " + Num(other)), "Другой");
    EXPECT_EQ(TcDbHelper::ScalarString("name", "select [name] from [custom_fkko] where [id] = " + Num(custom)),
              "Шлам очищенный");
}

// Used with a base code that is no full catalogue code: the code stays open,
// browsing limited to the stored class.
TEST_F(TFrmCustomFkkoTest, UsedWasteOfAShortCodeBrowsesItsClass)
{
    const int custom = AddCustom("Старый отход", "1234", 4);
    UseInLimits(custom, "Старый отход");
    const auto dialog = Open(custom);
    // With a short code only the class is locked, so the code box stays open.
    EXPECT_EQ(messages->Texts(),
              QStringList{"Выбранное вещество используется в отчетах. Изменение класса опасности заблокировано."});
    EXPECT_TRUE(Field(*dialog, "edtFkko")->isEnabled());
    bool onlyClass4 = false;
    // Runs when the picker opens. A class-3 code filters to nothing, showing the picker is limited
    // to class 4.
    PickerDriver::WhenPicker<TFrmWasteData>([&onlyClass4](TFrmWasteData* picker) {
        Filter(*picker, "fkko", kClass3);
        onlyClass4 = Shown(FkkoGrid(*picker), 0).isEmpty();
        Filter(*picker, "fkko", kClass4);
        Press(*picker, "btnSelect");
    });
    Press(*dialog, "btnBrowse");
    EXPECT_TRUE(onlyClass4);
    EXPECT_EQ(Field(*dialog, "edtFkko")->text(), kClass4);
    // The name the user gave stays.
    EXPECT_EQ(Field(*dialog, "edtName")->text(), "Старый отход");
    // After a code is picked, the class stays locked on the used waste.
    EXPECT_FALSE(ClassBox(*dialog)->isEnabled());
}

TEST_F(TFrmCustomFkkoTest, RefusalsKeepTheDialogOpen)
{
    AddCustom("Занятое имя", kClass4, 4);
    const auto dialog = Open();
    // In order, OK is refused for no code, a blank name, no class, and a name another waste
    // already has, each with its message.
    Press(*dialog, "btnOk");
    Browse(*dialog, kOpenClass);
    Type(Field(*dialog, "edtName"), "  ");
    Press(*dialog, "btnOk");
    // Index -1 clears the class.
    ClassBox(*dialog)->setCurrentIndex(-1);
    Type(Field(*dialog, "edtName"), "Новое имя");
    Press(*dialog, "btnOk");
    ClassBox(*dialog)->setCurrentIndex(0);
    Type(Field(*dialog, "edtName"), "Занятое имя");
    Press(*dialog, "btnOk");
    EXPECT_EQ(messages->Texts(),
              (QStringList{"Необходимо выбрать код ФККО базового вещества", "Необходимо указать наименование вещества",
                           "Необходимо указать класс опасности",
                           "Вещество с именем \"Занятое имя\" уже существует. Выберите другое имя."}));
    EXPECT_TRUE(dialog->isVisible());
    // Only the waste added at the start exists; no refused attempt saved a row.
    EXPECT_EQ(Count("custom_fkko", ""), 1);
}
