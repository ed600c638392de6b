/*
 * Tests TFrmAddOktmo, the dialog that adds an OKTMO section to a quarter. A code arrives through
 * the pickers, through TakeOktmo or TakeOkato, or is proposed from the organisation. OK refuses a
 * code the quarter already has and a missing OKTMO. Otherwise it writes an object row, named in
 * adding order, that copies the quarter's coefficients, and returns its id through Selected. The
 * fixture gives the quarter distinct coefficient values so the copy can be checked column by
 * column.
 */
#include "views/oktmo/TFrmAddOktmo.h"

#include "storage/TcQuery.h"
#include "support/PickerDriver.h"
#include "views/ViewFixture.h"

#include <QPushButton>
#include <QToolButton>

class TFrmAddOktmoTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        quarter = AddQuarter(AddYear(AddOrg()));
        // These values are checked again on the new section row; [rbk_enabled] -1 is read back as
        // true.
        TcDbHelper::Exec("update [quarter] set [cb1] = 3, [cb2] = 4, [atmosphere_factor_id] = 5, "
                         "[water_factor_id] = 70, [cf] = 0.5, [rbK] = 1.25, [rbk_enabled] = -1, [s_dop] = 0.8 "
                         "where [id_quarter] = "
                         + Num(quarter.quarter));
    }

    void TearDown() override
    {
        // Dialogs and pickers left open are closed so that they cannot reach the next test.
        for (QWidget* widget : QApplication::topLevelWidgets())
            widget->close();
        ViewFixture::TearDown();
    }

    // The caller owns the dialog, which is created for the fixture's quarter and shown with
    // show(), so tests click its buttons directly.
    std::unique_ptr<TFrmAddOktmo> Open()
    {
        auto dialog = std::make_unique<TFrmAddOktmo>(nullptr, quarter.quarter);
        dialog->show();
        return dialog;
    }

    static QString Text(const TFrmAddOktmo& dialog, const char* name) { return Child<QLineEdit>(dialog, name)->text(); }
    static QPushButton* Ok(const TFrmAddOktmo& dialog) { return Child<QPushButton>(dialog, "btnOk"); }

    // Adds the code through the dialog; returns the new section's id.
    int Add(const QString& code)
    {
        const auto dialog = Open();
        // TakeOktmo sets the code directly, without opening a picker.
        dialog->TakeOktmo(code);
        Ok(*dialog)->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << code.toStdString();
        // Selected is 0 when no section was written.
        return dialog->Selected();
    }

    static std::unique_ptr<TcQuery> Section(int id)
    {
        auto row = std::make_unique<TcQuery>(
            TcDbHelper::Query("select * from [object] where [id_object] = " + Num(id)));
        // A missing row fails the test here rather than later in the getters.
        EXPECT_TRUE(row->Next());
        return row;
    }

    int Sections() const { return Rows("object", "where [id_quarter] = " + Num(quarter.quarter)); }

    Node quarter;
};

// The organisation's own code is proposed while the quarter has no section
// with it; "ОК" takes it as it is.
TEST_F(TFrmAddOktmoTest, ProposesTheOrganisationsCode)
{
    TcDbHelper::Exec("update [org] set [oktmo] = \"80701000\" where [id_org] = " + Num(quarter.org));
    const auto dialog = Open();
    // The region text comes from the reference for the proposed code.
    EXPECT_EQ(Text(*dialog, "edtOktmo"), "80701000");
    EXPECT_EQ(Text(*dialog, "edtOktmoRegion"), "город Уфа");
    ASSERT_TRUE(Ok(*dialog)->isEnabled());
    Ok(*dialog)->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Section(dialog->Selected())->GetString("oktmo"), "80701000");

    // The quarter has it now: nothing is proposed.
    const auto again = Open();
    // With the code already in the quarter, nothing is proposed and OK stays disabled.
    EXPECT_EQ(Text(*again, "edtOktmo"), "");
    EXPECT_FALSE(Ok(*again)->isEnabled());
    EXPECT_TRUE(Texts().isEmpty());
}

TEST_F(TFrmAddOktmoTest, ACodeChosenInThePickerBecomesASectionOfTheQuarter)
{
    const auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "Добавление ОКТМО");
    EXPECT_FALSE(Ok(*dialog)->isEnabled());
    EXPECT_EQ(Ok(*dialog)->text(), "ОК");
    for (const char* name : {"edtOktmo", "edtOktmoRegion", "edtOkato", "edtOkatoPlace"}) {
        EXPECT_TRUE(Child<QLineEdit>(*dialog, name)->isReadOnly()) << name;
        EXPECT_FALSE(Child<QLineEdit>(*dialog, name)->accessibleName().isEmpty()) << name;
    }
    auto* select = Child<QToolButton>(*dialog, "btnSelectOktmo");
    EXPECT_EQ(select->text(), "...");
    EXPECT_FALSE(select->accessibleName().isEmpty());

    bool seen = false;
    // Arms the picker to choose the code starting with 80701 and set seen; the click below then
    // opens it.
    PickerDriver::ChooseOktmo("80701", &seen);
    select->click();
    ASSERT_TRUE(seen);
    EXPECT_EQ(Text(*dialog, "edtOktmo"), "80701000");
    EXPECT_EQ(Text(*dialog, "edtOktmoRegion"), "город Уфа");
    EXPECT_EQ(Text(*dialog, "edtOkato"), "80401000000");
    // The place joins two reference columns with "; "; here the second one is empty, hence the
    // trailing separator.
    EXPECT_EQ(Text(*dialog, "edtOkatoPlace"), "г Уфа; ");
    EXPECT_TRUE(Ok(*dialog)->isEnabled());

    Ok(*dialog)->click();
    EXPECT_TRUE(Texts().isEmpty()) << Texts().join("|").toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_GT(dialog->Selected(), 0);
    EXPECT_EQ(Sections(), 1);
    const auto row = Section(dialog->Selected());
    EXPECT_EQ(row->GetInteger("id_org"), quarter.org);
    EXPECT_EQ(row->GetInteger("id_year"), quarter.year);
    EXPECT_EQ(row->GetInteger("id_quarter"), quarter.quarter);
    // A 32-character uuid plus the fixed name, KBK and zero total of a new section; the
    // coefficient columns below come from the quarter.
    EXPECT_EQ(row->GetString("uuid").size(), 32);
    EXPECT_EQ(row->GetString("object"), "Объект");
    EXPECT_EQ(row->GetString("kbk"), "04811201000010000120");
    EXPECT_EQ(row->GetString("oktmo"), "80701000");
    EXPECT_EQ(row->GetString("okato"), "80401000000");
    EXPECT_EQ(row->GetString("mun_obr"), "г Уфа; ");
    EXPECT_EQ(row->GetString("oktmo_region"), "город Уфа");
    EXPECT_EQ(row->GetInteger("cb1"), 3);
    EXPECT_EQ(row->GetInteger("cb2"), 4);
    EXPECT_EQ(row->GetInteger("atmosphere_factor_id"), 5);
    EXPECT_EQ(row->GetInteger("water_factor_id"), 70);
    EXPECT_DOUBLE_EQ(row->GetDouble("cf"), 0.5);
    EXPECT_DOUBLE_EQ(row->GetDouble("rbK"), 1.25);
    EXPECT_TRUE(row->GetBoolean("rbk_enabled"));
    EXPECT_DOUBLE_EQ(row->GetDouble("s_dop"), 0.8);
    EXPECT_EQ(row->GetDouble("total"), 0.0);
    EXPECT_FALSE(row->GetValue("kbk4").isNull());
}

TEST_F(TFrmAddOktmoTest, TheSameCodeTwiceIsRefused)
{
    const int first = Add("80701000");
    ASSERT_GT(first, 0);
    const auto dialog = Open();
    dialog->TakeOktmo("80701000");
    Ok(*dialog)->click();
    // Within one quarter the code is refused: the message is shown, the dialog stays open and
    // nothing is written.
    EXPECT_EQ(Texts(), QStringList{"ОКТМО с данным номером уже существует"});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Selected(), 0);
    EXPECT_EQ(Sections(), 1);

    // Another quarter may have the code.
    quarter = AddQuarter(quarter);
    EXPECT_GT(Add("80701000"), 0);
}

TEST_F(TFrmAddOktmoTest, ACodeWithoutOkatoGetsElevenZeros)
{
    const auto dialog = Open();
    dialog->TakeOktmo("80700000");
    // A code with no OKATO gets eleven zeros and an empty place, while its region text still comes
    // from the OKTMO reference.
    EXPECT_EQ(Text(*dialog, "edtOkato"), "00000000000");
    EXPECT_EQ(Text(*dialog, "edtOkatoPlace"), "");
    Ok(*dialog)->click();
    const auto row = Section(dialog->Selected());
    EXPECT_EQ(row->GetString("okato"), "00000000000");
    EXPECT_EQ(row->GetString("mun_obr"), "");
    EXPECT_EQ(row->GetString("oktmo_region"), "Городские округа Республики Башкортостан");
}

TEST_F(TFrmAddOktmoTest, SectionsAreNamedInTheOrderTheyAreAdded)
{
    const char* codes[] = {"80701000", "80703000", "80707000"};
    const char* names[] = {"Объект", "Объект2", "Объект3"};
    // The first section is named Объект, and later ones get the suffixes 2 and 3 in adding order.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Section(Add(codes[i]))->GetString("object"), names[i]) << i;
}

TEST_F(TFrmAddOktmoTest, AnOkatoAloneIsNotEnough)
{
    // An OKATO row is added to the reference database so the picker can offer it; its two place
    // columns give "Ленинский район; г Уфа".
    TcDbHelper::SprExec("insert into [okato] ([code], [Поле2], [Поле3], [Поле4]) values "
                        "(\"80401370000\", 4, \"Ленинский район\", \"г Уфа\")");
    const auto dialog = Open();
    bool seen = false;
    PickerDriver::ChooseOkato("80401370000", &seen);
    // A double-click on the region field opens the OKATO picker.
    QTest::mouseDClick(Child<QLineEdit>(*dialog, "edtOktmoRegion"), Qt::LeftButton);
    ASSERT_TRUE(seen);
    EXPECT_EQ(Text(*dialog, "edtOkato"), "80401370000");
    EXPECT_EQ(Text(*dialog, "edtOkatoPlace"), "Ленинский район; г Уфа");
    EXPECT_TRUE(Ok(*dialog)->isEnabled());
    // The OKATO alone enables OK, but saving still requires an OKTMO.
    Ok(*dialog)->click();
    EXPECT_EQ(Texts(), QStringList{"Необходимо выбрать ОКТМО."});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Sections(), 0);

    // The button beside the OKATO code opens the picker as well.
    seen = false;
    PickerDriver::ChooseOkato("80403000000", &seen);
    Child<QToolButton>(*dialog, "btnSelectOkato")->click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(Text(*dialog, "edtOkato"), "80403000000");
    EXPECT_EQ(Text(*dialog, "edtOkatoPlace"), "г Агидель; ");

    // A code the classifier lacks clears the OKATO choice.
    dialog->TakeOkato("80401999999");
    EXPECT_EQ(Text(*dialog, "edtOkato"), "");
    EXPECT_EQ(Text(*dialog, "edtOkatoPlace"), "");
}

// The OKATO chosen after the OKTMO code replaces the code's own.
TEST_F(TFrmAddOktmoTest, AChosenOkatoReplacesTheCodesOwn)
{
    const auto dialog = Open();
    dialog->TakeOktmo("80701000");
    dialog->TakeOkato("80403000000");
    Ok(*dialog)->click();
    const auto row = Section(dialog->Selected());
    EXPECT_EQ(row->GetString("okato"), "80403000000");
    EXPECT_EQ(row->GetString("mun_obr"), "г Агидель; ");
}

TEST_F(TFrmAddOktmoTest, ADoubleClickOnTheCodeOpensThePickerAndCancelKeepsAll)
{
    const auto dialog = Open();
    dialog->TakeOktmo("80701000");
    bool seen = false;
    // The picker is cancelled, so the earlier choice survives.
    PickerDriver::WhenPicker<TFrmSelectOKTMO>([&](TFrmSelectOKTMO* picker) {
        seen = true;
        Child<QPushButton>(*picker, "btnCancel")->click();
    });
    QTest::mouseDClick(Child<QLineEdit>(*dialog, "edtOktmo"), Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_EQ(Text(*dialog, "edtOktmo"), "80701000");
    // Cancel leaves Selected at 0 and writes no section.
    Child<QPushButton>(*dialog, "btnCancel")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(dialog->Selected(), 0);
    EXPECT_EQ(Sections(), 0);
}
