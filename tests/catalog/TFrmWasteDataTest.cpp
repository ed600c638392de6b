/*
 * Exercises the waste catalogue dialog. Its FKKO page lists the catalogue with a per-column filter
 * bar, and a second page lists custom wastes with add and remove buttons. The constructor's class
 * filter and catalogueOnly flag narrow it to one hazard class and one page. Choosing reports
 * SelectedFkko, or IsCustomFKKO with SelectedCustom for the custom page. ForceUpdate reports
 * whether a used custom waste was renamed, and the dialog's size is saved and restored between
 * opens.
 */
#include "catalog/TFrmWasteData.h"

#include "catalog/WasteCatalogFixture.h"
#include "storage/TcWindowGeometry.h"

#include <memory>

namespace {
// The tests treat this code as a section heading and kWaste as a waste of hazard class 4.
const QString kHeading = QStringLiteral("11100000000");
const QString kWaste = QStringLiteral("11101111494");
}

class TFrmWasteDataTest : public WasteCatalogFixture
{
protected:
    // With the default class filter of -1, the whole catalogue is listed.
    static std::unique_ptr<TFrmWasteData> Open(int classFilter = -1, bool catalogueOnly = false)
    {
        auto dialog = std::make_unique<TFrmWasteData>(nullptr, classFilter, catalogueOnly);
        dialog->show();
        return dialog;
    }
};

TEST_F(TFrmWasteDataTest, BothPagesWithTheColumnsOfTheForm)
{
    const int custom = AddCustom("Шлам особый", kWaste, 4);
    const auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "Федеральный классификационный каталог отходов");
    QTabWidget* pages = Child<QTabWidget>(*dialog, "pageControl");
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), "ФККО");
    EXPECT_EQ(pages->tabText(1), "Отходы не вошедшие в ФККО");
    EXPECT_EQ(pages->currentIndex(), 0);

    const DataGrid& fkko = FkkoGrid(*dialog);
    EXPECT_EQ(fkko.columns()[0].title, "Код");
    EXPECT_EQ(fkko.columns()[0].width, 100);
    EXPECT_EQ(fkko.columns()[1].title, "Наименование");
    EXPECT_EQ(fkko.columns()[1].width, 481);
    const int catalogue = TcDbHelper::SprCount("fkko", "");
    EXPECT_GT(catalogue, 9000);
    EXPECT_EQ(ShownRows(fkko), catalogue);
    EXPECT_EQ(fkko.columns()[2].title, "Класс опасности");
    EXPECT_EQ(Child<FilterBar>(*dialog, "filterBar")->fields(), (QStringList{"fkko", "title", "class_danger"}));
    // Alternate rows are tinted.
    const QAbstractItemModel* model = fkko.view()->model();
    // Row 2 has no background and row 3 has the tint, so every other row is tinted.
    EXPECT_FALSE(model->index(2, 1).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(model->index(3, 1).data(Qt::BackgroundRole).value<QColor>(), QColor("#E6E6EB"));

    // The extra buttons belong to the custom page.
    EXPECT_FALSE(Child<QPushButton>(*dialog, "btnAdd")->isVisible());
    ShowCustomPage(*dialog);
    EXPECT_TRUE(Child<QPushButton>(*dialog, "btnAdd")->isVisible());
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnAdd")->toolTip(), "Добавить новое вещество на основе вещества из ФККО");
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnRemove")->toolTip(), "Удалить выбранное вещество");
    EXPECT_TRUE(Child<QPushButton>(*dialog, "btnRemove")->isEnabled());
    const DataGrid& customs = CustomGrid(*dialog);
    EXPECT_EQ(customs.columns()[0].title, "Базовое ФККО");
    EXPECT_EQ(customs.columns()[2].title, "Класс опасности");
    EXPECT_EQ(Shown(customs, 1), QStringList{"Шлам особый"});

    // The custom page is current, so Select returns the custom waste. Since nothing was renamed,
    // ForceUpdate stays false.
    Press(*dialog, "btnSelect");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->IsCustomFKKO());
    EXPECT_EQ(dialog->SelectedCustom(), custom);
    EXPECT_FALSE(dialog->ForceUpdate());
}

// Each waste shows its hazard class, the code's last digit; a heading has
// none. The class box keeps the wastes of the class typed.
TEST_F(TFrmWasteDataTest, ShowsAndFiltersTheHazardClass)
{
    const auto dialog = Open();
    const DataGrid& grid = FkkoGrid(*dialog);
    Filter(*dialog, "fkko", "11101");
    const QStringList codes = Shown(grid, 0);
    const QStringList classes = Shown(grid, 2);
    ASSERT_EQ(codes.size(), classes.size());
    ASSERT_TRUE(codes.contains(kWaste));
    EXPECT_EQ(classes.at(codes.indexOf(kWaste)), "4");
    for (int row = 0; row < codes.size(); ++row)
        EXPECT_EQ(classes[row], codes[row].endsWith('0') ? QString() : codes[row].right(1)) << codes[row].toStdString();

    QLineEdit* box = Child<QLineEdit>(*dialog, "edtFilter_class_danger");
    // The class box does not accept 7 and stays empty.
    Type(box, "7");
    EXPECT_EQ(box->text(), "");
    Filter(*dialog, "class_danger", "2");
    const QStringList second = Shown(grid, 0);
    // The expected count joins the code filter, matched anywhere in the code, with the class taken
    // from the last digit.
    EXPECT_EQ(second.size(), TcDbHelper::SprCount("fkko", "where [fkko] like \"%11101%\" and [fkko] like \"%2\""));
    ASSERT_FALSE(second.isEmpty());
    for (const QString& code : second)
        EXPECT_TRUE(code.endsWith('2')) << code.toStdString();
}

TEST_F(TFrmWasteDataTest, TypingNarrowsAndChoosingReturnsTheCode)
{
    const auto dialog = Open();
    Filter(*dialog, "title", "протравленные инсектофунгицидами");
    const QStringList titles = Shown(FkkoGrid(*dialog), 1);
    ASSERT_FALSE(titles.isEmpty());
    for (const QString& title : titles)
        EXPECT_TRUE(title.contains("протравленные инсектофунгицидами")) << title.toStdString();
    Filter(*dialog, "fkko", kWaste);
    ASSERT_EQ(ShownRows(FkkoGrid(*dialog)), 1);
    Press(*dialog, "btnSelect");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->IsCustomFKKO());
    EXPECT_EQ(dialog->SelectedFkko(), kWaste);
    EXPECT_TRUE(messages->Texts().isEmpty());
}

// Headings group the catalogue and are no waste; an empty list offers nothing.
TEST_F(TFrmWasteDataTest, RefusesAHeadingAndAnEmptyList)
{
    const auto dialog = Open();
    // The heading's full code leaves it as the only row.
    Filter(*dialog, "fkko", kHeading);
    ASSERT_EQ(ShownRows(FkkoGrid(*dialog)), 1);
    // Select, a double-click on the row, and Select on an empty list each warn, which gives the
    // three messages checked below.
    Press(*dialog, "btnSelect");
    QTableView* view = FkkoGrid(*dialog).view();
    const QRect rect = view->visualRect(view->model()->index(0, 1));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    Filter(*dialog, "title", "нет такого отхода");
    Press(*dialog, "btnSelect");
    const QString heading =
        "Выбранная строка является заголовком раздела каталога, а не отходом. Необходимо выбрать вещество";
    EXPECT_EQ(messages->Texts(), (QStringList{heading, heading, "Необходимо выбрать вещество"}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->SelectedFkko().isEmpty());
}

TEST_F(TFrmWasteDataTest, CatalogueOnlyWithAClassFilter)
{
    const auto dialog = Open(2, true);
    EXPECT_EQ(Child<QTabWidget>(*dialog, "pageControl")->count(), 1);
    // The catalogue-only dialog opens at a fixed 550 × 300.
    EXPECT_EQ(dialog->size(), QSize(550, 300));
    EXPECT_FALSE(Child<QPushButton>(*dialog, "btnAdd")->isVisible());
    const QStringList codes = Shown(FkkoGrid(*dialog), 0);
    // Class 2 keeps the wastes ending in 2 together with the headings, which end in 0.
    EXPECT_EQ(codes.size(), TcDbHelper::SprCount("fkko", "where [fkko] like \"%2\" or [fkko] like \"%0\""));
    for (const QString& code : codes)
        EXPECT_TRUE(code.endsWith('2') || code.endsWith('0')) << code.toStdString();
    Filter(*dialog, "fkko", "1110102149");
    EXPECT_EQ(Shown(FkkoGrid(*dialog), 0), QStringList{"11101021492"});
    // kWaste is class 4, so the class filter hides it.
    Filter(*dialog, "fkko", kWaste);
    EXPECT_EQ(ShownRows(FkkoGrid(*dialog)), 0);
}

TEST_F(TFrmWasteDataTest, RemovesOnlyAWasteNoRowUses)
{
    const int used = AddCustom("Используемый", kWaste, 4);
    const int limitOnly = AddCustom("Только в лимите", kWaste, 4);
    // The first waste is used in rows and cannot be removed. The second is used only in limits and
    // may be removed.
    UseInRows(used, "Используемый");
    UseInLimits(limitOnly, "Только в лимите");
    const auto dialog = Open();
    ShowCustomPage(*dialog);
    DataGrid& grid = CustomGrid(*dialog);
    ASSERT_TRUE(grid.locate("id", used));
    Press(*dialog, "btnRemove");
    EXPECT_EQ(messages->Texts(), QStringList{"Данное вещество используется, его нельзя удалить"});
    ASSERT_TRUE(grid.locate("id", limitOnly));
    // Answering Cancel at the confirmation keeps both rows.
    messages->SetOkCancelAnswer(TErMessage::mrCancel);
    Press(*dialog, "btnRemove");
    EXPECT_EQ(Count("custom_fkko", ""), 2);
    messages->SetOkCancelAnswer(TErMessage::mrOk);
    Press(*dialog, "btnRemove");
    // mid(1) skips the refusal. The two prompts come from the cancelled removal and the confirmed
    // one.
    EXPECT_EQ(messages->Texts().mid(1), (QStringList{"Удалить вещество?", "Удалить вещество?"}));
    EXPECT_EQ(Count("custom_fkko", ""), 1);
    EXPECT_EQ(Shown(grid, 1), QStringList{"Используемый"});

    // An empty list has nothing to remove or choose.
    TcDbHelper::Exec("delete from [custom_fkko]");
    const auto empty = Open();
    ShowCustomPage(*empty);
    // With no custom waste, the remove button is disabled.
    EXPECT_FALSE(Child<QPushButton>(*empty, "btnRemove")->isEnabled());
    // Earlier messages are dropped, so only the empty-list warning is compared.
    messages->Clear();
    Press(*empty, "btnSelect");
    EXPECT_EQ(messages->Texts(), QStringList{"Необходимо выбрать вещество"});
}

// Renaming a used waste from the list carries the flag out of the dialog.
TEST_F(TFrmWasteDataTest, RenameInTheCustomDialogForcesAnUpdate)
{
    const int custom = AddCustom("Шлам", kWaste, 4);
    UseInRows(custom, "Шлам");
    const auto dialog = Open();
    ShowCustomPage(*dialog);
    bool seen = false;
    // The handler is registered before the double-click, so it can fill in and confirm the editor
    // that the dialog opens.
    PickerDriver::WhenPicker<QDialog>([&seen](QDialog* editor) {
        seen = editor->objectName() == "TFrmCustomFkko";
        Type(Child<QLineEdit>(*editor, "edtName"), "Шлам новый");
        Press(*editor, "btnOk");
    });
    // The signal is emitted directly for the name column, as a double-click on that cell would
    // emit it.
    Q_EMIT CustomGrid(*dialog).cellDoubleClicked("name", true);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(dialog->ForceUpdate());
    EXPECT_EQ(Shown(CustomGrid(*dialog), 1), QStringList{"Шлам новый"});
    Press(*dialog, "btnCancel");
    // Cancelling afterwards leaves the flag set, because the rename has already been made.
    EXPECT_TRUE(dialog->ForceUpdate());
}

TEST_F(TFrmWasteDataTest, KeepsItsPlacementButNotThePickersSize)
{
    {
        const auto dialog = Open();
        dialog->resize(700, 450);
        Press(*dialog, "btnCancel");
    }
    // Closing the full dialog stores its size under its object name.
    EXPECT_EQ(TcWindowGeometry::Load("TFrmWasteData", QRect()).size(), QSize(700, 450));
    {
        const auto picker = Open(-1, true);
        Press(*picker, "btnCancel");
    }
    // The catalogue-only picker closed without storing its fixed size, so the next full dialog
    // opens at 700 × 450 again.
    EXPECT_EQ(Open()->size(), QSize(700, 450));
}
