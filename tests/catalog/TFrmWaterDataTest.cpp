/*
 * Tests the picker of water-discharge payment norms against the `DirWater` reference table. It
 * checks the picker's title, columns and filter boxes, that typing narrows the grid, and that
 * choosing a row hands back its id, code and name. It also checks that an empty list warns and
 * returns nothing, and that the window's size is stored under its own name. Expected row counts
 * come from `Reference`, which counts the table itself, so they follow whatever the reference
 * database holds.
 */
#include "catalog/TFrmWaterData.h"

#include "catalog/NormsFixture.h"

#include <QLabel>

class TFrmWaterDataTest : public NormsFixture
{
protected:
    // Counts the `DirWater` rows that match the condition; the default counts every row whose id
    // is above -1.
    static int Reference(const QString& condition = QStringLiteral("where [id]>-1"))
    {
        return TcDbHelper::SprCount(QStringLiteral("DirWater"), condition);
    }
};

TEST_F(TFrmWaterDataTest, ListsTheReferenceWithTheColumnsOfTheForm)
{
    const auto dialog = Open<TFrmWaterData>();
    EXPECT_EQ(dialog->objectName(), "TFrmWaterData");
    EXPECT_EQ(dialog->windowTitle(), "Справочник нормативов платы за сбросы в водные объекты");
    const DataGrid& grid = Grid(*dialog);
    const QStringList titles{"Код", "Наименование", "ПДС", "ВСС", "Год", "Код по пост."};
    const QList<int> widths{40, 360, 50, 50, 50, 72};
    // Checked before the loop so indexing the first six columns cannot run past the end.
    ASSERT_GE(grid.columns().size(), 6);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(grid.columns()[c].title, titles[c]);
        EXPECT_EQ(grid.columns()[c].width, widths[c]);
    }
    EXPECT_EQ(Filters(*dialog).fields(), (QStringList{"code1", "name", "PDS", "VSS", "year", "code"}));
    // No note line under this list.
    EXPECT_FALSE(Child<QLabel>(*dialog, "lblNote")->isVisible());
    // Makes sure the reference is loaded, so the next check cannot pass by comparing two empty
    // lists.
    EXPECT_GT(Reference(), 1000);
    EXPECT_EQ(ShownRows(grid), Reference());
}

TEST_F(TFrmWaterDataTest, TypingNarrowsTheListAndChoosingReturnsTheRow)
{
    // The name holds a percent sign and quotes (doubled inside the SQL literal). The text "Другое"
    // sits only in the note column. PDS is 0.000123.
    TcDbHelper::SprExec(
        "insert into [DirWater] ([id], [code], [code1], [name], [note], [PDS], [VSS], [year]) "
        "values (99001, \"9901\", \"9901\", \"Сброс 5% \"\"особый\"\"\", \"Другое имя\", 0.000123, 37.5, "
        "\"2025\")");
    // Opening with an id puts the cursor on that row.
    const auto dialog = Open<TFrmWaterData>(99001);
    EXPECT_EQ(CurrentId(*dialog), 99001);

    Filter(*dialog, "name", "алюминий");
    ASSERT_FALSE(ShownField(*dialog, "name").isEmpty());
    for (const QString& name : ShownField(*dialog, "name"))
        EXPECT_TRUE(name.contains("Алюминий", Qt::CaseInsensitive)) << name.toStdString();
    EXPECT_EQ(ShownRows(Grid(*dialog)), Reference("where [name] like \"%алюминий%\""));

    const struct
    {
        const char* field;
        const char* text;
        int rows;
    } cases[] = {{"name", "5% \"особый\"", 1}, {"name", "\"", 1}, {"name", "Другое", 0}, {"name", "_", 0},
                 {"PDS", "0,000123", 1},       {"VSS", "%", 0},   {"code1", "9901", 1}};
    for (const auto& c : cases) {
        // Clears every box first, so one case's text does not narrow the next.
        for (const QString& field : Filters(*dialog).fields())
            Filter(*dialog, field, "");
        Filter(*dialog, c.field, QString::fromUtf8(c.text));
        EXPECT_EQ(ShownRows(Grid(*dialog)), c.rows) << c.field << " " << c.text;
    }
    // Leaves only the inserted row, so `Select` picks it.
    Filter(*dialog, "code1", "9901");
    Select(*dialog);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->SelectedId(), 99001);
    EXPECT_EQ(dialog->SelectedCode(), 9901);
    EXPECT_EQ(dialog->SelectedName(), "Сброс 5% \"особый\"");
    EXPECT_TRUE(messages->Texts().isEmpty());
}

TEST_F(TFrmWaterDataTest, AnEmptyListWarnsAndChoosesNothing)
{
    const auto dialog = Open<TFrmWaterData>();
    Filter(*dialog, "year", "1900");
    ASSERT_EQ(ShownRows(Grid(*dialog)), 0);
    Select(*dialog);
    // Choosing from an empty list shows this message, keeps the dialog open and leaves the
    // selected id at -1.
    EXPECT_EQ(messages->Texts(), QStringList{"Необходимо выбрать вещество"});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->SelectedId(), -1);
}

TEST_F(TFrmWaterDataTest, KeepsItsPlacementUnderItsOwnName)
{
    {
        // The inner scope destroys the dialog after Cancel, so its geometry is saved before the
        // checks below.
        const auto dialog = Open<TFrmWaterData>();
        dialog->resize(640, 420);
        Child<QPushButton>(*dialog, "btnCancel")->click();
    }
    EXPECT_EQ(TcWindowGeometry::Load("TFrmWaterData", QRect()).size(), QSize(640, 420));
    // Only the water picker's own key is written; the air picker's key stays empty.
    EXPECT_FALSE(TcWindowGeometry::HasStoredPosition("TFrmAtmosphereData"));
    EXPECT_EQ(std::make_unique<TFrmWaterData>(nullptr)->size(), QSize(640, 420));
}
