/*
 * Tests the atmospheric emission norms picker over the generated reference database. It checks the
 * columns and their filter boxes, narrowing the list by typing (including literal wildcard and
 * quote characters), opening on a given substance with its note line, and choosing by
 * double-click, Enter or button. It also checks the warnings on an empty list, cancelling, and the
 * window geometry kept between openings. Row counts the dialog shows are compared with SQL counts
 * on DirAtmosphere.
 */
#include "catalog/TFrmAtmosphereData.h"

#include "base/TcSqlLiteral.h"
#include "catalog/NormsFixture.h"
#include "platform/widgets/TcWindowPlacement.h"

#include <QHeaderView>
#include <QLabel>

class TFrmAtmosphereDataTest : public NormsFixture
{
protected:
    // By default counts every row whose id is above -1, which is the whole list the dialog shows
    // unfiltered.
    static int Reference(const QString& condition = QStringLiteral("where [id]>-1"))
    {
        return TcDbHelper::SprCount(QStringLiteral("DirAtmosphere"), condition);
    }

    static QString Note(const QDialog& dialog) { return Child<QLabel>(dialog, "lblNote")->text(); }
};

TEST_F(TFrmAtmosphereDataTest, ListsTheReferenceByCodeWithTheColumnsOfTheForm)
{
    const auto dialog = Open<TFrmAtmosphereData>();
    EXPECT_EQ(dialog->objectName(), "TFrmAtmosphereData");
    EXPECT_EQ(dialog->windowTitle(),
              "Справочник нормативов платы за выбросы в атмосферный воздух стационарными источниками");
    const DataGrid& grid = Grid(*dialog);
    EXPECT_FALSE(grid.accessibleName().isEmpty());
    EXPECT_EQ(grid.view()->selectionBehavior(), QAbstractItemView::SelectRows);
    const struct
    {
        const char* field;
        const char* title;
        int width;
        int maxLength;
    } columns[] = {{"code1", "Код", 40, 10}, {"name", "Наименование", 360, 255},
                   {"PDV", "ПДВ", 50, 30},   {"VSV", "ВСВ", 50, 30},
                   {"year", "Год", 50, 4},   {"code", "Код по пост.", 80, 10}};
    // Asserted first so the loop below cannot index past the columns.
    ASSERT_GE(grid.columns().size(), 6);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(grid.columns()[c].field, columns[c].field);
        EXPECT_EQ(grid.columns()[c].title, columns[c].title);
        EXPECT_EQ(grid.columns()[c].width, columns[c].width);
        // The shown width may grow beyond the declared one, except for the name column checked
        // below.
        EXPECT_GE(grid.columnWidth(columns[c].field), columns[c].width);
        // Each filter box limits input to the length of its field.
        EXPECT_EQ(Box(*dialog, columns[c].field)->maxLength(), columns[c].maxLength) << columns[c].field;
    }
    // Long names are cut, so the figures stay in sight.
    EXPECT_EQ(grid.columnWidth("name"), 360);
    for (const char* hidden : {"id", "note", "class_danger", "PDKmr", "PDKss", "OBUV"})
        EXPECT_FALSE(grid.isColumnVisible(hidden)) << hidden;
    EXPECT_EQ(Filters(*dialog).fields(), (QStringList{"code1", "name", "PDV", "VSV", "year", "code"}));
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnSelect")->text(), "Выбрать");
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnCancel")->text(), "Отмена");

    // A large reference keeps the equality with the shown rows meaningful.
    EXPECT_GT(Reference(), 1000);
    EXPECT_EQ(ShownRows(grid), Reference());
    QList<int> codes;
    for (const QString& code : ShownField(*dialog, "code1"))
        codes << code.toInt();
    // Codes are compared as numbers, so the list is in numeric order of code1.
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
}

TEST_F(TFrmAtmosphereDataTest, FilterBoxesFollowTheColumnWidths)
{
    const auto dialog = Open<TFrmAtmosphereData>();
    DataGrid& grid = Grid(*dialog);
    const auto check = [&](const char* when) {
        const QStringList fields = Filters(*dialog).fields();
        for (const QString& field : fields) {
            // The last box is 3 pixels narrower than its column and the others 2. After resizing,
            // the name column at 250 gives a box of 248 and code at 120 gives 117.
            const int delta = field == fields.constLast() ? 3 : 2;
            EXPECT_EQ(Box(*dialog, field)->width(), grid.columnWidth(field) - delta)
                << when << " " << field.toStdString();
        }
    };
    check("opened");
    // Header section 1 is the name column and section 5 the code column.
    grid.view()->horizontalHeader()->resizeSection(1, 250);
    grid.view()->horizontalHeader()->resizeSection(5, 120);
    EXPECT_EQ(Box(*dialog, "name")->width(), 248);
    EXPECT_EQ(Box(*dialog, "code")->width(), 117);
    check("resized");
    // A narrowed list keeps the widths the user chose.
    Filter(*dialog, "name", "азот");
    EXPECT_EQ(grid.columnWidth("name"), 250);
    check("filtered");
}

TEST_F(TFrmAtmosphereDataTest, TypingNarrowsTheList)
{
    const auto dialog = Open<TFrmAtmosphereData>();
    const DataGrid& grid = Grid(*dialog);

    Filter(*dialog, "code1", "301");
    ASSERT_FALSE(ShownField(*dialog, "code1").isEmpty());
    for (const QString& code : ShownField(*dialog, "code1"))
        EXPECT_TRUE(code.contains("301")) << code.toStdString();
    // The shown count must match SQL like with the text anywhere in code1.
    EXPECT_EQ(ShownRows(grid), Reference("where [code1] like \"%301%\""));

    // The name box also searches the other wording, without case.
    Filter(*dialog, "code1", "");
    Filter(*dialog, "name", "АЗОТА ДИОКСИД");
    // Upper-case input matches the lower-case pattern, and hits in note count too.
    EXPECT_EQ(ShownRows(grid), Reference("where [name] like \"%азота диоксид%\" or [note] like \"%азота диоксид%\""));
    EXPECT_TRUE(ShownField(*dialog, "code1").contains("301"));

    // Boxes narrow together; the year and the figure as the list shows them.
    Filter(*dialog, "year", "2025");
    // The figure is typed with a comma, as the Russian locale shows it.
    Filter(*dialog, "PDV", "209,59");
    ASSERT_FALSE(ShownField(*dialog, "PDV").isEmpty());
    for (const QString& pdv : ShownField(*dialog, "PDV"))
        EXPECT_EQ(pdv, "209,59");
    for (const QString& year : ShownField(*dialog, "year"))
        EXPECT_EQ(year, "2025");

    // Emptied boxes show everything again.
    for (const QString& field : Filters(*dialog).fields())
        Filter(*dialog, field, "");
    EXPECT_EQ(ShownRows(grid), Reference());
    EXPECT_TRUE(messages->Texts().isEmpty());
}

// Quotes, "%", "_" and "[" typed into a box stand for themselves.
TEST_F(TFrmAtmosphereDataTest, SearchTextsAreTakenLiterally)
{
    // The inserted name holds doubled quotes (SQL for one quote), brackets and an underscore, so
    // every special character has a row to find.
    TcDbHelper::SprExec("insert into [DirAtmosphere] ([id], [code], [code1], [name], [PDV], [VSV], [year]) "
                        "values (99001, \"9901\", \"9901\", \"Смесь \"\"Особая\"\" [тип_1]\", 1, 5, \"2025\")");
    const auto dialog = Open<TFrmAtmosphereData>();
    const struct
    {
        const char* field;
        const char* text;
        int rows; // -1: the rows of the reference holding the text in the name or note
    } cases[] = {
        {"name", "\"Особая\"", 1}, {"name", "\"", 1}, {"name", "[тип_1]", 1}, {"name", "_", 1},    {"name", "[", 1},
        {"name", "10%", -1},       {"name", "%", -1}, {"name", "т%п", 0},     {"code1", "%", 0},   {"code1", "_", 0},
        {"code1", "\"", 0},        {"code", "'", 0},  {"PDV", "%", 0},        {"year", "20_5", 0}, {"year", "[2]", 0},
    };
    for (const auto& c : cases) {
        // All boxes are emptied before each case, since filters combine.
        for (const QString& field : Filters(*dialog).fields())
            Filter(*dialog, field, "");
        Filter(*dialog, c.field, QString::fromUtf8(c.text));
        if (c.rows < 0) {
            // For these cases the expected count is built with the same literal-escaping helper
            // and must be neither zero nor the whole list, so the text really narrows.
            const QString pattern = TcSqlLiteral::LikeContains(QString::fromUtf8(c.text));
            const int expected = Reference("where [name] like " + pattern + " or [note] like " + pattern);
            EXPECT_GT(expected, 0) << c.text;
            EXPECT_LT(expected, Reference()) << c.text;
            EXPECT_EQ(ShownRows(Grid(*dialog)), expected) << c.text;
            for (const QString& name : ShownField(*dialog, "name"))
                EXPECT_TRUE(name.contains(QString::fromUtf8(c.text)) || name.contains("процент")) << c.text;
        } else {
            EXPECT_EQ(ShownRows(Grid(*dialog)), c.rows) << c.field << " " << c.text;
            if (c.rows == 1) {
                // One-row cases must find exactly the inserted row.
                EXPECT_EQ(ShownField(*dialog, "code1"), QStringList{"9901"}) << c.text;
            }
        }
    }
    EXPECT_TRUE(messages->Texts().isEmpty());
}

TEST_F(TFrmAtmosphereDataTest, OpensOnTheRowsSubstanceWithItsNote)
{
    // Substance 2026049 has another wording in its note; 1743 has none.
    const auto changed = Open<TFrmAtmosphereData>(2026049);
    EXPECT_EQ(CurrentId(*changed), 2026049);
    // The view's current row and the data set's cursor must agree.
    EXPECT_EQ(Grid(*changed).currentRow(), Grid(*changed).dataSet()->CurrentRow());
    EXPECT_EQ(Note(*changed), "Пыль асбестосодержащая (с содержанием хризотиласбеста до 10%) (по асбесту)");
    EXPECT_TRUE(Child<QLabel>(*changed, "lblNote")->isVisible());
    // Also accepted when the application has no focused widget at all.
    EXPECT_TRUE(Grid(*changed).view()->hasFocus() || !QApplication::focusWidget());

    // The note line follows the current row.
    ASSERT_TRUE(changed->Locate(1743));
    EXPECT_EQ(Note(*changed), "Пыль аминопластов");

    // A substance the reference no longer holds leaves the list at its start.
    const auto missing = Open<TFrmAtmosphereData>(123456789);
    // An unknown id, like no id, leaves the cursor on the first row.
    EXPECT_EQ(Grid(*missing).currentRow(), 0);
    const auto added = Open<TFrmAtmosphereData>();
    EXPECT_EQ(Grid(*added).currentRow(), 0);
}

TEST_F(TFrmAtmosphereDataTest, ChoosingReturnsTheCurrentRow)
{
    const auto expect = [](const TFrmAtmosphereData& dialog, int id, const char* how) {
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << how;
        EXPECT_EQ(dialog.SelectedId(), id) << how;
        const QString where = " from [DirAtmosphere] where [id] = " + QString::number(id);
        // The code is compared with clng of code1, so the selection returns it as an integer.
        EXPECT_EQ(dialog.SelectedCode(), TcDbHelper::SprScalarInteger("c", "select clng([code1]) as c" + where)) << how;
        EXPECT_EQ(dialog.SelectedName(), TcDbHelper::SprScalarString("name", "select [name]" + where)) << how;
    };
    {
        const auto dialog = Open<TFrmAtmosphereData>();
        Filter(*dialog, "name", "Азота");
        ASSERT_GT(ShownRows(Grid(*dialog)), 1);
        const DataSet& list = *Grid(*dialog).dataSet();
        // The id is read from data set row 1 before the double-click, to compare what gets chosen.
        const int second = list.Value(1, list.FieldIndex("id")).toInt();
        // DoubleClickRow clicks first so row 1 becomes current, then double-clicks it.
        DoubleClickRow(*dialog, 1);
        expect(*dialog, second, "double-click");
    }
    {
        const auto dialog = Open<TFrmAtmosphereData>(2025002);
        QTest::keyClick(Grid(*dialog).view(), Qt::Key_Return);
        expect(*dialog, 2025002, "enter");
    }
    const auto chosen = Open<TFrmAtmosphereData>(2025002);
    Select(*chosen);
    expect(*chosen, 2025002, "button");
    EXPECT_EQ(chosen->SelectedCode(), 304);
    EXPECT_EQ(chosen->SelectedName(), "Азота оксид (азот (II) оксид; азот монооксид)");
    EXPECT_TRUE(messages->Texts().isEmpty());
}

TEST_F(TFrmAtmosphereDataTest, AnEmptyListWarnsAndChoosesNothing)
{
    const auto dialog = Open<TFrmAtmosphereData>();
    Filter(*dialog, "name", "Нет такого вещества");
    ASSERT_EQ(ShownRows(Grid(*dialog)), 0);
    EXPECT_TRUE(Child<QLabel>(*dialog, "lblNote")->text().isEmpty());
    Select(*dialog);
    QTest::mouseDClick(Grid(*dialog).view()->viewport(), Qt::LeftButton);
    QTest::keyClick(Grid(*dialog).view(), Qt::Key_Return);
    const auto entries = messages->Entries();
    // Button, double-click and Enter each give one warning, so exactly three are recorded.
    ASSERT_EQ(entries.size(), 3u);
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.kind, TErMessageKind::Warning);
        EXPECT_EQ(entry.text, "Необходимо выбрать вещество");
    }
    EXPECT_TRUE(dialog->isVisible());
    // Nothing is chosen: id -1, code 0 and an empty name.
    EXPECT_EQ(dialog->SelectedId(), -1);
    EXPECT_EQ(dialog->SelectedCode(), 0);
    EXPECT_TRUE(dialog->SelectedName().isEmpty());
}

TEST_F(TFrmAtmosphereDataTest, CancelChoosesNothing)
{
    const auto dialog = Open<TFrmAtmosphereData>(2025002);
    // Escape rejects, leaving no selection.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(dialog->SelectedId(), -1);
}

TEST_F(TFrmAtmosphereDataTest, KeepsItsPlacementBetweenOpenings)
{
    const QString ns = QStringLiteral("TFrmAtmosphereData");
    // Nothing is stored under the dialog's name before the first opening.
    EXPECT_FALSE(TcWindowGeometry::HasStoredPosition(ns));
    {
        const auto dialog = Open<TFrmAtmosphereData>();
        dialog->resize(700, 450);
        dialog->move(30, 40);
        // Closing, even with Cancel, stores size and position.
        Child<QPushButton>(*dialog, "btnCancel")->click();
    }
    EXPECT_TRUE(TcWindowGeometry::HasStoredPosition(ns));
    EXPECT_EQ(TcWindowGeometry::Load(ns, QRect()).size(), QSize(700, 450));
    // The constructor alone, without show(), restores the stored geometry.
    const auto again = std::make_unique<TFrmAtmosphereData>(nullptr);
    EXPECT_EQ(again->size(), QSize(700, 450));
    EXPECT_EQ(again->pos(), TcWindowGeometry::Load(ns, QRect()).topLeft());

    // A stored size larger than the screen is fitted into its work area.
    TcWindowGeometry::Store(ns, QRect(-50, -20, 5000, 4000));
    const auto fitted = std::make_unique<TFrmAtmosphereData>(nullptr);
    const QRect work = TcWindowPlacement::WorkArea(fitted.get());
    EXPECT_LE(fitted->width(), work.width());
    EXPECT_LE(fitted->height(), work.height());
    EXPECT_GE(fitted->x(), work.left());
    EXPECT_GE(fitted->y(), work.top());
}
