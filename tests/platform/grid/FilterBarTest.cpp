/*
 * Tests FilterBar, a row of text boxes placed over the visible columns of a DataGrid. The fixture
 * puts a bar above a grid in one window, with a hidden id column between name and year, and shows
 * the window before each test. Each box's width and left edge, in window coordinates, are compared
 * with the header sections after the columns are resized, scrolled and hidden. The tests also
 * check filtersChanged and texts().
 */
#include "platform/grid/FilterBar.h"

#include "platform/grid/DataGrid.h"
#include "platform/jet/JetType.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace {
// Passing visible as false gives a column that the bar must skip.
GridColumn Column(const QString& field, const QString& title, int width, bool visible = true)
{
    GridColumn column;
    column.field = field;
    column.title = title;
    column.width = width;
    column.visible = visible;
    return column;
}

// A window with a bar over a grid of three visible columns and a hidden key.
class FilterBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ds.AddField(QStringLiteral("code"), JetType::Text);
        ds.AddField(QStringLiteral("name"), JetType::Text);
        ds.AddField(QStringLiteral("year"), JetType::Text);
        ds.AddField(QStringLiteral("id"), JetType::Long);
        ds.Open();
        auto* layout = new QVBoxLayout(&window);
        grid = new DataGrid(&window);
        grid->setColumns({Column("code", "Код", 40), Column("name", "Наименование", 360), Column("id", "", 30, false),
                          Column("year", "Год", 50)});
        grid->setDataSet(&ds);
        bar = new FilterBar(grid, &window);
        // With these deltas the tests expect the year box to be 3 narrower than its column and
        // every other box 2 narrower.
        bar->setWidthDelta(3, 2);
        layout->addWidget(bar);
        layout->addWidget(grid, 1);
        window.resize(600, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Where the header shows the column, in the bar's coordinates.
    int ColumnLeft(const QString& field) const
    {
        const QHeaderView* header = grid->view()->horizontalHeader();
        int column = 0;
        // The field must be one of the grid's columns; the loop yields its index in the column
        // list.
        while (grid->columns()[column].field != field)
            ++column;
        // sectionViewportPosition already accounts for horizontal scrolling, and mapping from the
        // header's viewport gives the same window coordinates that BoxLeft uses.
        return header->viewport()->mapTo(&window, QPoint(header->sectionViewportPosition(column), 0)).x();
    }

    int BoxLeft(const QString& field) const { return bar->box(field)->mapTo(&window, QPoint()).x(); }

    DataSet ds;
    QWidget window;
    DataGrid* grid = nullptr;
    FilterBar* bar = nullptr;
};
}

TEST_F(FilterBarTest, OneBoxAboveEachVisibleColumnNarrowerByTheDelta)
{
    EXPECT_EQ(bar->fields(), (QStringList{"code", "name", "year"}));
    // The hidden id column gets no box, so box returns null.
    EXPECT_EQ(bar->box(QStringLiteral("id")), nullptr);
    for (const QString& field : bar->fields()) {
        const int delta = field == QStringLiteral("year") ? 3 : 2;
        // year is checked against the larger delta of 3.
        EXPECT_EQ(bar->box(field)->width(), grid->columnWidth(field) - delta) << field.toStdString();
        EXPECT_EQ(BoxLeft(field), ColumnLeft(field)) << field.toStdString();
        EXPECT_FALSE(bar->box(field)->accessibleName().isEmpty());
    }
    // The accessible name is a fixed prefix followed by the column title.
    EXPECT_EQ(bar->box(QStringLiteral("name"))->accessibleName(), "Фильтр: Наименование");
}

TEST_F(FilterBarTest, BoxesFollowAResizedColumn)
{
    QSignalSpy resized(grid, &DataGrid::columnResized);
    // A width set in code emits columnResized with the field and the new width.
    grid->setColumnWidth(QStringLiteral("code"), 120);
    ASSERT_FALSE(resized.isEmpty());
    EXPECT_EQ(resized.constLast().at(0).toString(), "code");
    EXPECT_EQ(resized.constLast().at(1).toInt(), 120);

    // 120 minus the delta of 2.
    EXPECT_EQ(bar->box(QStringLiteral("code"))->width(), 118);
    // The columns to the right move along, their boxes with them.
    EXPECT_EQ(BoxLeft(QStringLiteral("name")), ColumnLeft(QStringLiteral("name")));
    EXPECT_EQ(BoxLeft(QStringLiteral("year")), ColumnLeft(QStringLiteral("year")));

    // The user drags the header's edge.
    grid->view()->horizontalHeader()->resizeSection(3, 90);
    // 90 minus year's delta of 3: a resize made through the header reaches the bar as well.
    EXPECT_EQ(bar->box(QStringLiteral("year"))->width(), 87);
    // New deltas resize the existing boxes at once: 90 - 1 = 89.
    bar->setWidthDelta(1, 1);
    EXPECT_EQ(bar->box(QStringLiteral("year"))->width(), 89);
    EXPECT_EQ(bar->box(QStringLiteral("name"))->width(), grid->columnWidth(QStringLiteral("name")) - 1);
}

TEST_F(FilterBarTest, BoxesScrollWithTheColumns)
{
    // Narrowing the window makes the grid scroll horizontally.
    window.resize(250, 300);
    QApplication::processEvents();
    QScrollBar* scroll = grid->view()->horizontalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    scroll->setValue(100);
    EXPECT_EQ(BoxLeft(QStringLiteral("name")), ColumnLeft(QStringLiteral("name")));
    // After a 100-pixel scroll the code box lies left of the bar's own edge, following its column.
    EXPECT_LT(BoxLeft(QStringLiteral("code")), bar->mapTo(&window, QPoint()).x());
    scroll->setValue(0);
    EXPECT_EQ(BoxLeft(QStringLiteral("code")), ColumnLeft(QStringLiteral("code")));
}

TEST_F(FilterBarTest, AnyChangeReportsAllTextsInColumnOrder)
{
    QSignalSpy changed(bar, &FilterBar::filtersChanged);
    // Two keystrokes into year and two into code make four changes, and each reports the text of
    // every box.
    QTest::keyClicks(bar->box(QStringLiteral("year")), "20");
    QTest::keyClicks(bar->box(QStringLiteral("code")), "\"%");
    ASSERT_EQ(changed.size(), 4);
    // The texts come in visible column order: code, name, year.
    EXPECT_EQ(changed.constLast().at(0).toStringList(), (QStringList{"\"%", "", "20"}));
    EXPECT_EQ(bar->texts(), (QStringList{"\"%", "", "20"}));

    // A box per column shown now; the texts typed stay.
    grid->setColumnVisible(QStringLiteral("name"), false);
    // rebuild is called after the column is hidden; each remaining box keeps the text typed for
    // its field.
    bar->rebuild();
    EXPECT_EQ(bar->fields(), (QStringList{"code", "year"}));
    EXPECT_EQ(bar->texts(), (QStringList{"\"%", "20"}));
}
