/*
 * Tests an old FKKO code that has no candidates, so the wizard opens the waste catalogue through
 * PickerDriver. The fixture adds code 300 only to the reference table, adds one waste row using
 * it, and sets the marker. The test cancels once, then picks a heading, which is refused with a
 * message, then a real waste code. After saving it checks the rows.
 */
#include "catalog/TFrmWasteData.h"
#include "repair/RepairWizardFixture.h"
#include "repair/TFrmUndefinedFkko.h"

#include <QLineEdit>
#include <QTabWidget>

// An old code without any candidate is matched in the waste catalogue itself:
// the catalogue alone, its headings refused, the code chosen written to the rows.
class UndefinedFkkoCatalogue : public RepairWizardFixture
{
protected:
    void SetUp() override
    {
        RepairWizardFixture::SetUp();
        // No converter row names 300, so it has no candidates.
        TcDbHelper::SprExec("insert into [DirGarbage] ([id], [name]) values (\"300\", \"Прочий отход\")");
        const Node waste = AddSite(AddNv(AddSection(quarter), 4));
        // The values are SQL literals and carry their own quotes.
        AddRow("garbage", waste, {"name", "old_fkko"}, {"\"Старый\"", "\"300\""});
        TcLocalConfig::SetVal(TcUpdateMarkers::UndefinedFkko(), "1");
    }
};

TEST_F(UndefinedFkkoCatalogue, TheCodeIsChosenInTheCatalogue)
{
    TFrmUndefinedFkko wizard(nullptr);
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    ASSERT_EQ(Column(wizard, "fkko2003"), QStringList{"[300] Прочий отход"});

    // Cancelled: nothing chosen.
    int opened = 0;
    // Runs when the catalogue opens; cancelling leaves the cell empty.
    PickerDriver::WhenPicker<TFrmWasteData>([&opened](TFrmWasteData* catalogue) {
        ++opened;
        Child<QPushButton>(*catalogue, "btnCancel")->click();
    });
    PressChoice(wizard, 0, "fkko2014");
    EXPECT_EQ(Column(wizard, "fkko2014"), QStringList{""});

    PickerDriver::WhenPicker<TFrmWasteData>([&opened](TFrmWasteData* catalogue) {
        ++opened;
        // The catalogue opens with a single tab.
        EXPECT_EQ(Child<QTabWidget>(*catalogue, "pageControl")->count(), 1);
        // 11100000000 is a heading, so it is refused and the window stays open.
        Type(Child<QLineEdit>(*catalogue, "edtFilter_fkko"), "11100000000");
        Child<QPushButton>(*catalogue, "btnSelect")->click();
        EXPECT_TRUE(catalogue->isVisible());
        // The second pick is a waste, so it is accepted.
        Type(Child<QLineEdit>(*catalogue, "edtFilter_fkko"), "11101301494");
        Child<QPushButton>(*catalogue, "btnSelect")->click();
    });
    PressChoice(wizard, 0, "fkko2014");
    // Counts both times the catalogue was opened.
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(Texts(), QStringList{"Выбранная строка является заголовком раздела каталога, а не отходом. "
                                   "Необходимо выбрать вещество"});
    EXPECT_EQ(Column(wizard, "fkko2014"), QStringList{"11101301494"});

    Press(wizard, "btnSave");
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    // Saving writes the chosen code to fkko and the name from the catalogue to the row.
    EXPECT_EQ(Text("select [fkko] as v from [garbage] where [old_fkko] = \"300\""), "11101301494");
    EXPECT_TRUE(
        Text("select [name] as v from [garbage] where [old_fkko] = \"300\"").startsWith("Семена ярового рапса"));
    // The marker is removed once the save is accepted.
    EXPECT_FALSE(TcLocalConfig::Exists(TcUpdateMarkers::UndefinedFkko()));
}
