/*
 * Exercises the OKTMO picker. A code box and a territory box narrow the grid, an exact name match
 * moves to the top, and the list is reread by a single-shot timer once typing pauses. The Search
 * helper types into both boxes and then calls ApplyFilter itself, so checks can follow at once
 * without waiting for the timer. Choosing by button, Enter or double-click fills SelectedOktmo and
 * SelectedOktmoRegion, and an empty list warns instead.
 */
#include "catalog/TFrmSelectOKTMO.h"

#include "catalog/CatalogFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

class TFrmSelectOKTMOTest : public CatalogFixture
{
protected:
    std::unique_ptr<TFrmSelectOKTMO> Open()
    {
        auto dialog = std::make_unique<TFrmSelectOKTMO>(nullptr);
        dialog->show();
        return dialog;
    }

    // Types into the search boxes and reads the list as the pause after
    // typing would.
    static void Search(TFrmSelectOKTMO& dialog, const QString& code, const QString& region)
    {
        Type(Child<QLineEdit>(dialog, "edtCode"), code);
        Type(Child<QLineEdit>(dialog, "edtRegion"), region);
        // Calling ApplyFilter directly does what the timer does when it fires, so the grid is
        // current when the helper returns.
        dialog.ApplyFilter();
    }

    static const DataGrid& Grid(const TFrmSelectOKTMO& dialog) { return *Child<DataGrid>(dialog, "oktmoGrid"); }

    // An empty condition counts every row of the table.
    static int Classifier(const QString& condition = QString())
    {
        return TcDbHelper::SprCount(QStringLiteral("oktmo"), condition);
    }
};

TEST_F(TFrmSelectOKTMOTest, ListsTheWholeClassifierByCode)
{
    const auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "Выбор ОКТМО");
    const DataGrid& grid = Grid(*dialog);
    EXPECT_FALSE(grid.accessibleName().isEmpty());
    ASSERT_EQ(grid.columns().size(), 2);
    EXPECT_EQ(grid.columns()[0].title, "Код ОКТМО");
    EXPECT_EQ(grid.columns()[1].title, "Территория");
    EXPECT_EQ(grid.view()->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnSelect")->text(), "Выбрать");
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnCancel")->text(), "Отмена");
    EXPECT_EQ(Child<QLineEdit>(*dialog, "edtCode")->maxLength(), 11);
    EXPECT_EQ(Child<QLineEdit>(*dialog, "edtRegion")->maxLength(), 255);

    // The size check guards against a nearly empty table, under which the order and count checks
    // would prove little.
    EXPECT_GT(Classifier(), 25000);
    EXPECT_EQ(ShownRows(grid), Classifier());
    const QStringList codes = Shown(grid, 0);
    // Sorting a copy and comparing it shows that the grid arrives already in code order.
    QStringList sorted = codes;
    sorted.sort();
    EXPECT_EQ(codes, sorted);
    EXPECT_EQ(codes.first(), "01000000");
}

TEST_F(TFrmSelectOKTMOTest, FiltersByCodeAndTerritory)
{
    const auto dialog = Open();
    const DataGrid& grid = Grid(*dialog);
    // The spaces around the code are dropped before the search, so only 80701000 remains.
    Search(*dialog, " 80701 ", "");
    EXPECT_EQ(Shown(grid, 0), QStringList{"80701000"});
    EXPECT_EQ(Shown(grid, 1), QStringList{"город Уфа"});

    // Any part of the name, without case; the rows stay in code order.
    Search(*dialog, "", "УФА");
    const QStringList regions = Shown(grid, 1);
    ASSERT_FALSE(regions.isEmpty());
    for (const QString& region : regions)
        EXPECT_TRUE(region.contains("уфа", Qt::CaseInsensitive)) << region.toStdString();
    // The count uses a pattern that matches "уфа" anywhere in the name, so the grid must hold
    // exactly those rows.
    EXPECT_EQ(regions.size(), Classifier("where [region] like \"%уфа%\""));
    EXPECT_TRUE(Shown(grid, 0).contains("80701000"));

    // Both boxes narrow together.
    Search(*dialog, "807", "уфа");
    EXPECT_EQ(Shown(grid, 0), QStringList{"80701000"});

    // Emptied boxes show everything again.
    Search(*dialog, "", "  ");
    // A box holding only spaces counts as empty.
    EXPECT_EQ(ShownRows(grid), Classifier());
}

// A territory named exactly as typed, whatever its case, comes first; the
// names holding the typed text follow in code order.
TEST_F(TFrmSelectOKTMOTest, AnExactNameComesFirst)
{
    // Three names share one code prefix. One equals the searched name, and the other two contain
    // it.
    TcDbHelper::SprExec("insert into [oktmo] ([oktmo], [region]) values (\"99000001\", \"Поселок Озерный\")");
    TcDbHelper::SprExec("insert into [oktmo] ([oktmo], [region]) values (\"99000002\", \"Озерный\")");
    TcDbHelper::SprExec("insert into [oktmo] ([oktmo], [region]) values (\"99000003\", \"Озерный район\")");
    const auto dialog = Open();
    const DataGrid& grid = Grid(*dialog);
    const struct
    {
        const char* typed;
        QStringList codes;
    } cases[] = {
        {"озерный ", {"99000002", "99000001", "99000003"}},
        {"Озерный район", {"99000003"}},
        {"Озерн", {"99000001", "99000002", "99000003"}},
    };
    // For "озерный ", the trailing space is dropped and case is ignored, so 99000002 moves to the
    // top and the rest follow by code. "Озерный район" is contained only in its own name. "Озерн"
    // equals no name, so plain code order holds.
    for (const auto& c : cases) {
        Search(*dialog, "9900000", QString::fromUtf8(c.typed));
        EXPECT_EQ(Shown(grid, 0), c.codes) << c.typed;
    }
}

// The list is read once typing pauses, not at each keystroke; a choice made
// before that takes the narrowed list.
TEST_F(TFrmSelectOKTMOTest, TypingRereadsTheListAfterAPause)
{
    const auto dialog = Open();
    const DataGrid& grid = Grid(*dialog);
    // The first QTimer child of the dialog is taken as the filter timer.
    auto* timer = dialog->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), TFrmSelectOKTMO::FilterDelayMs);
    EXPECT_TRUE(timer->isSingleShot());
    Type(Child<QLineEdit>(*dialog, "edtCode"), "80701");
    EXPECT_TRUE(timer->isActive());
    // While the timer runs, the grid still holds the whole classifier.
    EXPECT_EQ(ShownRows(grid), Classifier());

    // Enter in the box is "Выбрать".
    QTest::keyClick(Child<QLineEdit>(*dialog, "edtCode"), Qt::Key_Return);
    // Enter stops the pending timer and applies the filter before choosing. The choice is
    // therefore 80701000 and not 01000000, the first row of the whole classifier.
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->SelectedOktmo(), "80701000");
    EXPECT_EQ(dialog->SelectedOktmoRegion(), "город Уфа");
}

// Quotes, "%", "_" and "[" typed into the boxes stand for themselves.
TEST_F(TFrmSelectOKTMOTest, SearchTextsAreTakenLiterally)
{
    // Doubled quotes inside the SQL literal store single quote characters, so the stored name
    // reads Поселок "Кавычки".
    TcDbHelper::SprExec("insert into [oktmo] ([oktmo], [region]) values (\"99000001\", \"Поселок \"\"Кавычки\"\"\")");
    TcDbHelper::SprExec("insert into [oktmo] ([oktmo], [region]) values (\"99000002\", \"Скидка 50% и т_д\")");
    TcDbHelper::SprExec("insert into [oktmo] ([oktmo], [region]) values (\"99000003\", \"Урочище д'Арк [1]\")");
    const auto dialog = Open();
    const DataGrid& grid = Grid(*dialog);
    const struct
    {
        const char* code;
        const char* region;
        QStringList codes;
    } cases[] = {
        // The classifier's own names hold quotes too: the code keeps to the rows above.
        {"9900000", "\"Кавычки\"", {"99000001"}},
        {"9900000", "\"", {"99000001"}},
        {"9900000", "%", {"99000002"}},
        {"9900000", "50%", {"99000002"}},
        {"9900000", "т_д", {"99000002"}},
        {"9900000", "_", {"99000002"}},
        {"9900000", "'", {"99000003"}},
        {"9900000", "д'Арк [1]", {"99000003"}},
        {"9900000", "[", {"99000003"}},
        {"9900000", "50%%", {}},
        {"9900000", "т%д", {}},
        // Over the whole classifier, whose names hold no "%" and no "_".
        {"", "%", {"99000002"}},
        {"", "_", {"99000002"}},
        {"%", "", {}},
        {"_", "", {}},
        {"\"", "", {}},
        {"9900000_", "", {}},
    };
    // The code box keeps each region case to the three added rows. "50%%" and "т%д" find nothing,
    // which shows "%" is not a wildcard. "9900000_" finds nothing, so "_" in the code box is
    // literal too.
    for (const auto& c : cases) {
        Search(*dialog, QString::fromUtf8(c.code), QString::fromUtf8(c.region));
        EXPECT_EQ(Shown(grid, 0), c.codes) << c.code << " | " << c.region;
    }
    // No text in the table may make the query fail with a message.
    EXPECT_TRUE(messages->Texts().isEmpty());
}

TEST_F(TFrmSelectOKTMOTest, AnEmptyListWarnsAndStaysOpen)
{
    const auto dialog = Open();
    DataGrid& grid = *Child<DataGrid>(*dialog, "oktmoGrid");
    Search(*dialog, "", "Нет такой территории");
    EXPECT_EQ(ShownRows(grid), 0);
    Child<QPushButton>(*dialog, "btnSelect")->click();
    // The double-click lands on an empty viewport and still warns, giving two warnings in all
    // together with the button press.
    QTest::mouseDClick(grid.view()->viewport(), Qt::LeftButton);
    const auto entries = messages->Entries();
    ASSERT_EQ(entries.size(), 2u);
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.kind, TErMessageKind::Warning);
        EXPECT_EQ(entry.text, "Необходимо выбрать ОКТМО");
        EXPECT_EQ(entry.caption, "Tundravis: Расчет платы за НВОС");
    }
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->SelectedOktmo().isEmpty());
}

TEST_F(TFrmSelectOKTMOTest, ADoubleClickChoosesTheRow)
{
    const auto dialog = Open();
    DataGrid& grid = *Child<DataGrid>(*dialog, "oktmoGrid");
    Search(*dialog, "8070", "");
    ASSERT_GT(ShownRows(grid), 2);
    const QStringList codes = Shown(grid, 0);
    // The cell at row 1 is clicked first to make it current and then double-clicked, so the second
    // row is chosen rather than the first.
    const QRect second = grid.view()->visualRect(grid.view()->model()->index(1, 1));
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(grid.view()->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->SelectedOktmo(), codes[1]);
    EXPECT_EQ(dialog->SelectedOktmoRegion(), Shown(grid, 1)[1]);
    EXPECT_TRUE(messages->Texts().isEmpty());
}

TEST_F(TFrmSelectOKTMOTest, CancelChoosesNothing)
{
    const auto dialog = Open();
    // Escape closes a QDialog as rejected.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(dialog->SelectedOktmo().isEmpty());
    EXPECT_TRUE(dialog->SelectedOktmoRegion().isEmpty());
}
