/*
 * Builds a small data tree, opens several windows over it and reads back their label, button, tab
 * and title texts to compare them with the expected Russian wording. It then checks that
 * cancelling the site creation dialog leaves no row in prom_s, and that a refused ИНН gives one
 * identical message from both organisation dialogs. SetUp builds the tree that each test window is
 * opened on. Keep hands each window to a vector that TearDown empties before the base fixture
 * tears down, so every kept window is destroyed first.
 */
#include "calc/factors/TcFactors.h"
#include "manage/TFrmAddProm.h"
#include "manage/TFrmCreateProm.h"
#include "manage/TFrmFactors.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridModel.h"
#include "shell/TcMainRibbon.h"
#include "views/ViewFixture.h"
#include "views/oktmo/TFraMainOKTMOPanel.h"
#include "views/org/TFrmCreateOrg.h"
#include "views/org/TFrmEditOrg.h"
#include "views/period/TFraMainQuarterPanel.h"
#include "views/waste/TFraWastePanel.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// The words a first-time user met in the windows, read back from the
// windows themselves.
class WindowWordsTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // The chain runs from a 2016 year of Org() to its quarter, a section, an AddNv node with 3
        // (water), a further AddNv node with 4 and a site below it (waste).
        quarter = AddQuarter(AddYear({Org()}, 2016));
        water = AddNv(AddSection(quarter), 3);
        waste = AddSite(AddNv(water, 4));
    }
    void TearDown() override
    {
        // Clearing here destroys the windows while the base fixture's state is still in place,
        // before ViewFixture::TearDown runs.
        windows.clear();
        ViewFixture::TearDown();
    }

    // Keeps the window for the test's length.
    template <typename T>
    T& Keep(T* window)
    {
        // The vector takes ownership; the returned reference stays valid after later Keep calls
        // because growing the vector moves only the pointers, not the windows.
        windows.emplace_back(window);
        return *window;
    }

    static QString Title(const DataGrid& grid, const QString& field)
    {
        // Maps the field name to a column index through the grid's model, then returns that
        // column's title.
        return grid.columns()[grid.model()->ColumnOf(field)].title;
    }

    static QString LabelOf(const QWidget& window, const char* buddy)
    {
        // Returns the text of the first label whose buddy has the given object name; with no match
        // it returns an empty QString, so the comparison fails instead of dereferencing null.
        for (const QLabel* label : window.findChildren<QLabel*>())
            if (label->buddy() && label->buddy()->objectName() == QLatin1String(buddy))
                return label->text();
        return QString();
    }

    Node quarter;
    Node water;
    Node waste;
    std::vector<std::unique_ptr<QWidget>> windows;
};

} // namespace

TEST_F(WindowWordsTest, EachWindowSaysWhatItMeans)
{
    auto& sectionPanel = Keep(new TFraMainOKTMOPanel);
    sectionPanel.Update(water.object);
    const auto factorSet = TcFactors::Get(water.object, 3);
    auto& factors = Keep(new TFrmFactors(nullptr, water.object, 3, factorSet.get(), -1));
    auto& ribbonOwner = Keep(new QMainWindow);
    // The ribbon gets ribbonOwner as its Qt parent and is deleted with it, so it needs no Keep.
    new TcMainRibbon(&ribbonOwner);
    auto& addOutlet = Keep(new TFrmAddProm(nullptr, water.type));
    auto& wastePanel = Keep(new TFraWastePanel);
    wastePanel.Initialize();
    wastePanel.Update(waste.prom);
    auto& createSite = Keep(new TFrmCreateProm(nullptr, true, true, QString(), 1, quarter.org));

    // Each read lambda fetches the text from the live widget only when the loop calls it; where
    // names the window in a failure message.
    const struct
    {
        const char* where;
        std::function<QString()> read;
        const char* expected;
    } words[] = {
        {"КБК воды", [&] { return Child<QLabel>(sectionPanel, "lblKbkName3")->text(); },
         "Плата за сбросы загрязняющих веществ в водные объекты"},
        {"Коэффициенты", [&] { return LabelOf(factors, "TxtRbK"); },
         "Коэффициент для взвешенных веществ к нормативу платы\nза сброс в водный объект"},
        {"Каталог с отчетами", [&] { return Child<QToolButton>(ribbonOwner, "btnReportFolder")->text(); },
         "Каталог с отчетами"},
        {"вкладка Данные", [&] { return ribbonOwner.findChild<QTabBar*>()->accessibleTabName(1); }, "Данные"},
        {"Добавить выпуск", [&] { return addOutlet.windowTitle(); }, "Добавить выпуск"},
        {"Выберите выпуск", [&] { return Child<QLabel>(addOutlet, "lblHeading")->text(); }, "Выберите выпуск"},
        {"Добавить отход", [&] { return Child<QToolButton>(wastePanel, "btnAddSubstance")->text(); }, "Добавить отход"},
        {"Удалить отход", [&] { return Child<QToolButton>(wastePanel, "btnRemoveSubstance")->text(); },
         "Удалить отход"},
        {"Создание объекта", [&] { return Child<QPushButton>(createSite, "btnCancel")->text(); }, "Отмена"},
    };
    // The expected literals are UTF-8, so they are converted with fromUtf8 before comparing with
    // the widget's QString.
    for (const auto& word : words)
        EXPECT_EQ(word.read(), QString::fromUtf8(word.expected)) << word.where;

    // "Отмена" closes the creation dialog without a site.
    createSite.show();
    Child<QPushButton>(createSite, "btnCancel")->click();
    // The cast reaches QDialog::result; Rejected together with zero prom_s rows shows that
    // cancelling created nothing.
    EXPECT_EQ(static_cast<QDialog&>(createSite).result(), QDialog::Rejected);
    EXPECT_EQ(TcDbHelper::Count("prom_s", QString()), 0);
}

// A refused ИНН reads the same in the creation and in the edit dialog.
TEST_F(WindowWordsTest, OneWordingForARefusedInn)
{
    // Both strings must be refused by both dialogs: each pass expects exactly two messages.
    for (const char* inn : {"7707083894", "77070838"}) {
        // Clearing at the start of each pass leaves Texts() holding only this pass's two messages.
        messages->Clear();
        TFrmCreateOrg create(nullptr);
        Type(Child<QLineEdit>(create, "edtTitle"), "ООО");
        Type(Child<QLineEdit>(create, "edtInn"), inn);
        Child<QPushButton>(create, "btnCreate")->click();
        // The edit dialog works on the organisation that SetUp already made, so only the typed ИНН
        // differs from the creation case.
        TFrmEditOrg edit(nullptr, quarter.org);
        Type(Child<QLineEdit>(edit, "edtTitle"), "ООО");
        Type(Child<QLineEdit>(edit, "edtInn"), inn);
        Child<QPushButton>(edit, "btnSave")->click();
        const QStringList texts = Texts();
        // ASSERT ends the test when the count is wrong, before texts[1] could be read out of
        // range.
        ASSERT_EQ(texts.size(), 2) << inn;
        EXPECT_EQ(texts[0], texts[1]) << inn;
        EXPECT_TRUE(texts[0].startsWith("ИНН введен неверно: ")) << texts[0].toStdString();
    }
}
