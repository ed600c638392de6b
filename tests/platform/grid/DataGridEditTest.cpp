/*
 * Tests DataGrid editing a DataSet on an [entry] table, driven by real keys, mouse clicks and
 * focus changes in a shown window under the Russian locale. The EditGrid fixture creates and fills
 * the table and opens the set sorted by ordering. It sets up five columns: name read-only, amount
 * numeric, fact with an ellipsis button, factor with a pick list editable only on gas rows, and a
 * hidden id. amount and fact pass through a separator normaliser. Tests check what the grid shows,
 * the set's state, what reached the table and the messages recorded.
 */
#include "base/TcNumFormatter.h"
#include "platform/data/RecordMover.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridDelegate.h"
#include "platform/grid/DataGridModel.h"
#include "support/LocaleScope.h"
#include "support/RecordedMessages.h"
#include "support/StorageFixture.h"
#include "support/WidgetDriver.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace {
// The title is the field name followed by "|1"; the warning test shows the column named without
// that part.
GridColumn Column(const QString& field, bool editable, EditorKind editor = EditorKind::None)
{
    GridColumn column;
    column.field = field;
    column.title = field + QStringLiteral("|1");
    column.readOnly = !editable;
    column.editor = editor;
    return column;
}

// The separator normaliser of the data-entry views.
QString Normalize(const QString& text)
{
    // Each of the eleven passes halves runs of doubled dots or commas after
    // TcNumFormatter::Replace, so "1..5" ends as "1.5" and "1,,5" as "1,5".
    QString result = TcNumFormatter::Replace(text);
    for (int pass = 0; pass < 11; ++pass)
        result.replace(QStringLiteral(".."), QStringLiteral(".")).replace(QStringLiteral(",,"), QStringLiteral(","));
    return result;
}

// A table of rows edited in a grid inside a window, with a line beside the
// grid to take the focus away. Russian locale.
class EditGrid : public StorageFixture
{
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        TcDbHelper::Exec(
            QStringLiteral("CREATE TABLE [entry] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [name] TEXT(50), "
                           "[amount] DOUBLE, [fact] DOUBLE, [gas] YESNO, [factor] DOUBLE, [ordering] LONG)"));
        // Ids 1 to 4 follow the insert order and match the orderings, so row r is id r + 1 until a
        // move. Only the second row has gas set (-1).
        AddRow("первый", "1", "0", 1);
        AddRow("второй", "2", "-1", 2);
        AddRow("третий", "3", "0", 3);
        AddRow("четвертый", "4", "0", 4);
        ds.SetCommandText(QStringLiteral("select [name], [amount], [fact], [factor], [gas], [id], [ordering] "
                                         "from [entry] ORDER BY [ordering] ASC"));
        ds.SetTable(QStringLiteral("entry"), QStringLiteral("id"));
        ds.SetSortField(QStringLiteral("ordering"));
        ds.Open();

        GridColumn factor = Column(QStringLiteral("factor"), true, EditorKind::PickList);
        factor.pickList = QStringList{QStringLiteral("1"), QStringLiteral("4,5"), QStringLiteral("25")};
        GridColumn id = Column(QStringLiteral("id"), false);
        id.visible = false;
        grid = new DataGrid(&window);
        // Qt's checks of the model's rules, through every change the tests make.
        new QAbstractItemModelTester(grid->model(), QAbstractItemModelTester::FailureReportingMode::Fatal, grid);
        grid->setColumns({Column(QStringLiteral("name"), false),
                          Column(QStringLiteral("amount"), true, EditorKind::Numeric),
                          Column(QStringLiteral("fact"), true, EditorKind::Ellipsis), factor, id});
        // The row numbers form the vertical header that the drag test presses on.
        grid->setRowNumbers(true);
        // Only amount and fact are normalised.
        grid->setTextNormalizer({QStringLiteral("amount"), QStringLiteral("fact")}, Normalize);
        // factor is editable only on a row whose gas is true; the columns' own readOnly flags
        // apply as well, as the name column shows.
        grid->setCellEditable([](const DataSet& set, int row, const QString& field) {
            return field != QStringLiteral("factor") || set.Value(row, set.FieldIndex(QStringLiteral("gas"))).toBool();
        });
        grid->setDataSet(&ds);
        // A second focusable widget, so tests can move the focus out of the grid.
        other = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        window.resize(700, 400);
        window.show();
        window.activateWindow();
        // Key clicks and focus changes reach the grid only once the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->view()->setFocus();
    }

    // Deletes the grid before closing the set it shows.
    void TearDown() override
    {
        delete grid;
        ds.Close();
        StorageFixture::TearDown();
    }

    // The values go into the statement as written: the name in double quotes and amount and gas as
    // literal text, with fact starting at 0 and factor at 1.
    static void AddRow(const char* name, const char* amount, const char* gas, int ordering)
    {
        TcDbHelper::Exec(QStringLiteral("insert into [entry] ([name], [amount], [fact], [gas], [factor], [ordering]) "
                                        "values (\"%1\", %2, 0, %3, 1, %4)")
                             .arg(QString::fromUtf8(name), QString::fromLatin1(amount), QString::fromLatin1(gas))
                             .arg(ordering));
    }

    // Reads one column of the row with the given id through TcDbHelper, as a double.
    static double Stored(const char* column, int id)
    {
        return TcDbHelper::ScalarDouble(
            QString::fromLatin1(column),
            QStringLiteral("select [%1] from [entry] where [id] = %2").arg(QString::fromLatin1(column)).arg(id));
    }

    // Selects the cell by row and by the model's column for the field, then gives the view the
    // focus.
    void GoTo(int row, const QString& field)
    {
        // A modal box closed before leaves the window to be activated again.
        if (!window.isActiveWindow()) {
            window.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        }
        grid->view()->setCurrentIndex(grid->model()->index(row, grid->model()->ColumnOf(field)));
        grid->view()->setFocus();
    }

    // Typing into the current cell as a user does: the first key opens the
    // editor, the others go where the focus then is.
    static QWidget* Type(QWidget* target, const QString& text)
    {
        // The first character goes to the view as a Latin-1 key and opens the editor; the rest are
        // typed into whatever then has the focus.
        QTest::keyClick(target, text.at(0).toLatin1());
        QWidget* editor = QApplication::focusWidget();
        QTest::keyClicks(editor, text.mid(1));
        return editor;
    }
    QWidget* TypeIntoCell(const QString& text) { return Type(grid->view(), text); }

    // The cell's display text as the model formats it.
    QString Shown(int row, const QString& field) const
    {
        return grid->model()->index(row, grid->model()->ColumnOf(field)).data().toString();
    }

    // Russian locale for every test, so decimals show with a comma.
    LocaleScope locale{LocaleScope::Russian()};
    // Holds the messages raised during a test, read through messages->.
    RecordedMessages messages;
    DataSet ds;
    QWidget window;
    DataGrid* grid = nullptr;
    QLineEdit* other = nullptr;
};
}

// The first key opens an editor separate from the view, and nothing is stored until Return. Return
// posts, returns the set to Browse, reports the field through enterPressed and moves down to row
// 2, and the value is shown with the comma.
TEST_F(EditGrid, TypingGoesIntoTheCellAndEnterPostsAndMovesDown)
{
    GoTo(1, QStringLiteral("amount"));
    QSignalSpy enter(grid, &DataGrid::enterPressed);
    QWidget* editor = TypeIntoCell(QStringLiteral("7,25"));
    ASSERT_TRUE(grid->isEditing());
    EXPECT_NE(editor, grid->view());
    EXPECT_EQ(Stored("amount", 2), 2.0); // nothing stored while typing
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(Stored("amount", 2), 7.25);
    EXPECT_EQ(ds.GetState(), DataSet::State::Browse);
    ASSERT_EQ(enter.count(), 1);
    EXPECT_EQ(enter.at(0).at(0).toString(), QStringLiteral("amount"));
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(grid->currentField(), QStringLiteral("amount"));
    EXPECT_EQ(Shown(1, QStringLiteral("amount")), QStringLiteral("7,25"));
}

// Tab takes the value and moves on to fact; with the default triggers, leaving the column posts at
// once.
TEST_F(EditGrid, TabTakesTheValueAndMovingToAnotherColumnPosts)
{
    GoTo(0, QStringLiteral("amount"));
    QWidget* editor = TypeIntoCell(QStringLiteral("12"));
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->currentField(), QStringLiteral("fact"));
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(Stored("amount", 1), 12.0);
    EXPECT_EQ(ds.GetState(), DataSet::State::Browse);
}

// Escape in the editor drops both the typed value and the edit. With only PostOnEnter, Tab takes
// 55 into the record but leaves the set in Edit. Escape on the view then cancels, the cell shows 1
// again and nothing was stored.
TEST_F(EditGrid, EscTakesTheEditBackAndRestoresTheRow)
{
    GoTo(0, QStringLiteral("amount"));
    QWidget* editor = TypeIntoCell(QStringLiteral("99"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(ds.GetState(), DataSet::State::Browse);
    EXPECT_EQ(Shown(0, QStringLiteral("amount")), QStringLiteral("1"));

    // A taken but not yet posted value is given back too.
    grid->setPostTriggers(DataGrid::PostOnEnter);
    editor = TypeIntoCell(QStringLiteral("55"));
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(ds.GetState(), DataSet::State::Edit);
    EXPECT_EQ(Shown(0, QStringLiteral("amount")), QStringLiteral("55"));
    QTest::keyClick(grid->view(), Qt::Key_Escape);
    EXPECT_EQ(ds.GetState(), DataSet::State::Browse);
    EXPECT_EQ(Shown(0, QStringLiteral("amount")), QStringLiteral("1"));
    EXPECT_EQ(Stored("amount", 1), 1.0);
}

// The focus leaving the grid closes the editor and posts.
TEST_F(EditGrid, LeavingTheGridPostsWhatWasTyped)
{
    GoTo(2, QStringLiteral("fact"));
    TypeIntoCell(QStringLiteral("3,5"));
    ASSERT_TRUE(grid->isEditing());
    other->setFocus();
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(Stored("fact", 3), 3.5);
    EXPECT_EQ(ds.GetState(), DataSet::State::Browse);
}

// A click on another row closes the editor, posts and moves there.
TEST_F(EditGrid, ClickingAnotherRowPosts)
{
    GoTo(0, QStringLiteral("amount"));
    TypeIntoCell(QStringLiteral("8"));
    const QModelIndex below = grid->model()->index(3, grid->model()->ColumnOf(QStringLiteral("amount")));
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, grid->view()->visualRect(below).center());
    EXPECT_EQ(Stored("amount", 1), 8.0);
    EXPECT_EQ(grid->currentRow(), 3);
}

// Under the Russian locale, a dot, doubled dots and doubled commas all serve as the decimal
// separator, and the value shows with a comma. Under the C locale, a comma or doubled dots also
// give 4.25, shown with a dot.
TEST_F(EditGrid, TheNormaliserTakesEitherSeparator)
{
    const struct
    {
        const char* typed;
        double stored;
    } cases[] = {{"1.5", 1.5}, {"1..5", 1.5}, {"1,,5", 1.5}, {"2,75", 2.75}, {"-3", -3.0}};
    for (const auto& test : cases) {
        GoTo(0, QStringLiteral("amount"));
        QTest::keyClick(TypeIntoCell(QString::fromLatin1(test.typed)), Qt::Key_Return);
        EXPECT_EQ(Stored("amount", 1), test.stored) << test.typed;
    }
    GoTo(0, QStringLiteral("amount"));
    QTest::keyClick(TypeIntoCell(QStringLiteral("1.5")), Qt::Key_Tab);
    EXPECT_EQ(Shown(0, QStringLiteral("amount")), QStringLiteral("1,5"));

    // The C locale holds until c leaves scope at the end of the test.
    LocaleScope c(QLocale::c());
    for (const char* typed : {"4,25", "4..25"}) {
        GoTo(0, QStringLiteral("amount"));
        QTest::keyClick(TypeIntoCell(QString::fromLatin1(typed)), Qt::Key_Return);
        EXPECT_EQ(Stored("amount", 1), 4.25) << typed;
    }
    EXPECT_EQ(Shown(0, QStringLiteral("amount")), QStringLiteral("4.25"));
}

// A non-number is refused, so nothing is stored and the set returns to Browse, and exactly one
// warning names the value and the column.
TEST_F(EditGrid, TextThatIsNoNumberIsRefusedWithAWarning)
{
    GoTo(0, QStringLiteral("amount"));
    QTest::keyClick(TypeIntoCell(QStringLiteral("abc")), Qt::Key_Return);
    EXPECT_EQ(Stored("amount", 1), 1.0);
    EXPECT_EQ(ds.GetState(), DataSet::State::Browse);
    ASSERT_EQ(messages->Entries().size(), 1u);
    EXPECT_EQ(messages->Entries()[0].kind, TErMessageKind::Warning);
    // In Russian, naming the column by its title without its number.
    EXPECT_EQ(messages->Entries()[0].text, QStringLiteral("Значение «abc» в поле «amount» не является числом"));
}

// The setValueTaken callback runs as the value is taken. It may change the value and return true,
// or return false to refuse it. Here a non-gas row always gets 1, and a gas row accepts only 1,
// 4.5 or 25 and warns otherwise. The factor editor is a combo box with a line edit inside.
TEST_F(EditGrid, ValueTakenMayReplaceOrRevertTheValue)
{
    grid->setValueTaken(QStringLiteral("factor"), [](DataSet& set, QVariant& value) {
        if (!set.FieldByName(QStringLiteral("gas")).AsBoolean()) {
            value = QStringLiteral("1");
            return true;
        }
        bool number = false;
        const double typed = QLocale().toDouble(value.toString(), &number);
        if (number && (typed == 1.0 || typed == 4.5 || typed == 25.0))
            return true;
        TErMessage::Warning(QStringLiteral("Введенное Вами значение коэффициента ПНГ некорректно."));
        return false;
    });
    GoTo(1, QStringLiteral("factor")); // a gas row
    QWidget* editor = TypeIntoCell(QStringLiteral("7"));
    EXPECT_NE(editor->findChild<QLineEdit*>(), nullptr) << editor->metaObject()->className();
    EXPECT_TRUE(qobject_cast<QComboBox*>(editor) || qobject_cast<QComboBox*>(editor->parentWidget()));
    QTest::keyClick(editor, Qt::Key_Return);
    // The refused 7 leaves the stored 1, and the hook's warning is the only message.
    EXPECT_EQ(Stored("factor", 2), 1.0);
    EXPECT_EQ(messages->Texts(), QStringList{QStringLiteral("Введенное Вами значение коэффициента ПНГ некорректно.")});

    GoTo(1, QStringLiteral("factor"));
    QTest::keyClick(TypeIntoCell(QStringLiteral("4,5")), Qt::Key_Return);
    EXPECT_EQ(Stored("factor", 2), 4.5);
    // The accepted 4,5 adds no message.
    EXPECT_EQ(messages->Texts().size(), 1) << messages->Texts().join(QLatin1Char('/')).toStdString();
}

// The read-only name column and factor on a non-gas row ignore F2 and Latin or Cyrillic typing,
// and typing neither searches nor moves the row. The model's flags agree: factor (column 3) is
// editable on the gas row 1 only, and setData on name fails.
TEST_F(EditGrid, CellsThatCannotBeEditedRefuseTyping)
{
    for (const auto& [row, field] : {std::pair{0, QStringLiteral("name")}, std::pair{0, QStringLiteral("factor")}}) {
        GoTo(row, field);
        QTest::keyClick(grid->view(), Qt::Key_F2);
        QTest::keyClicks(grid->view(), QStringLiteral("tr5"));
        // Sends a Cyrillic letter as event text with no key code.
        QTest::sendKeyEvent(QTest::Click, grid->view(), Qt::Key_unknown, QStringLiteral("т"), Qt::NoModifier);
        EXPECT_FALSE(grid->isEditing()) << field.toStdString();
        EXPECT_EQ(grid->currentRow(), row) << field.toStdString(); // no search either
        EXPECT_EQ(ds.GetState(), DataSet::State::Browse);
    }
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(2, 3)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->model()->flags(grid->model()->index(1, 3)) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid->model()->setData(grid->model()->index(0, 0), QStringLiteral("x")));
}

// Down past the last row, Insert, Delete and Ctrl+Delete add or remove no record in the grid or in
// the table, and row 3 stays current.
TEST_F(EditGrid, NoRowIsAddedOrRemovedByKeys)
{
    GoTo(3, QStringLiteral("amount"));
    for (const auto key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Insert, Qt::Key_Delete})
        QTest::keyClick(grid->view(), key);
    QTest::keyClick(grid->view(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ds.RecordCount(), 4);
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("entry"), QString()), 4);
}

// The hook opens a modal box when amount exceeds 1000 and then sets 0. The focus change the box
// causes must not start a second post, so the hook runs once and 0 is stored.
TEST_F(EditGrid, AWarningBoxFromTheBeforePostHookDoesNotPostAgain)
{
    int posts = 0;
    ds.SetBeforePost([&posts](DataSet& set) {
        ++posts;
        if (set.FieldByName(QStringLiteral("amount")).AsDouble() > 1000) {
            // A real modal box, which takes the focus from the grid.
            QDialog box;
            // Accepts the box as soon as it shows, so exec returns.
            WidgetDriver::WhenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
            box.exec();
            set.FieldByName(QStringLiteral("amount")).SetValue(0);
        }
    });
    GoTo(0, QStringLiteral("amount"));
    QTest::keyClick(TypeIntoCell(QStringLiteral("5000")), Qt::Key_Return);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(Stored("amount", 1), 0.0);
    EXPECT_EQ(ds.GetState(), DataSet::State::Browse);
}

// The engine's error on posting is shown as the storage shows it, in
// Russian and without the statement or the engine's English words, which go
// to the log.
TEST_F(EditGrid, AnEngineErrorOnPostingIsShownInRussian)
{
    GoTo(0, QStringLiteral("amount"));
    TypeIntoCell(QStringLiteral("7"));
    // With the table gone, the update fails when postIfNeeded posts the typed value.
    TcDbHelper::Exec(QStringLiteral("DROP TABLE [entry]"));
    grid->postIfNeeded();
    ASSERT_EQ(messages->Entries().size(), 1u);
    EXPECT_EQ(messages->Entries()[0].kind, TErMessageKind::Error);
    EXPECT_TRUE(messages->Entries()[0].text.startsWith(QStringLiteral("Возникла ошибка при работе с базой данных")))
        << messages->Entries()[0].text.toStdString();
    EXPECT_FALSE(messages->Entries()[0].text.contains(QStringLiteral("UPDATE")));
    EXPECT_FALSE(messages->Entries()[0].text.contains(QStringLiteral("no such table")));
}

// A click inside DataGridDelegate::ButtonRect of the fact cell sends ellipsisClicked with the
// field and makes that row current.
TEST_F(EditGrid, EllipsisButtonReportsItsField)
{
    QSignalSpy ellipsis(grid, &DataGrid::ellipsisClicked);
    const QModelIndex cell = grid->model()->index(2, grid->model()->ColumnOf(QStringLiteral("fact")));
    const QRect button = DataGridDelegate::ButtonRect(grid->view()->visualRect(cell));
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, button.center());
    ASSERT_EQ(ellipsis.count(), 1);
    EXPECT_EQ(ellipsis.at(0).at(0).toString(), QStringLiteral("fact"));
    EXPECT_EQ(grid->currentRow(), 2);
}

// Dragging the row-number header asks rowMoveRequested whether the move is allowed, then sends
// rowMovePerform, and RecordMover handles both. Moving 1 to 3 gives id 2 the ordering 4, and ids 3
// and 4 get 2 and 3. Moving back restores each id's own ordering, and with dragging off a drag
// changes nothing.
TEST_F(EditGrid, DraggingARecordNumberReordersThroughTheMover)
{
    grid->setRowDragEnabled(true);
    QObject::connect(grid, &DataGrid::rowMoveRequested, grid,
                     [this](int from, int to, bool* allowed) { *allowed = RecordMover(ds).CanMove(from, to); });
    QObject::connect(grid, &DataGrid::rowMovePerform, grid,
                     [this](int from, int to) { RecordMover(ds).Move(from, to); });
    QHeaderView* numbers = grid->view()->verticalHeader();
    const auto center = [numbers](int row) {
        return QPoint(numbers->width() / 2, numbers->sectionViewportPosition(row) + numbers->sectionSize(row) / 2);
    };
    const auto drag = [&](int from, int to) {
        QTest::mousePress(numbers->viewport(), Qt::LeftButton, {}, center(from));
        QTest::mouseMove(numbers->viewport(), center(from) + QPoint(0, 4));
        // The move to the target is built by hand so that it carries the held left button.
        QMouseEvent move(QEvent::MouseMove, center(to), numbers->viewport()->mapToGlobal(center(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(numbers->viewport(), &move);
        QTest::mouseRelease(numbers->viewport(), Qt::LeftButton, {}, center(to));
    };
    drag(1, 3);
    EXPECT_EQ(Shown(3, QStringLiteral("name")), QStringLiteral("второй"));
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_EQ(Stored("ordering", 2), 4.0);
    EXPECT_EQ(Stored("ordering", 3), 2.0);
    EXPECT_EQ(Stored("ordering", 4), 3.0);
    drag(3, 1);
    for (int id = 1; id <= 4; ++id)
        EXPECT_EQ(Stored("ordering", id), id);

    grid->setRowDragEnabled(false);
    drag(0, 2);
    EXPECT_EQ(Stored("ordering", 1), 1.0);
}

// An EditButton column sends editButtonClicked with row and field when its button is clicked, and
// it takes no typed text. setColumnWidth reports the field and new width through columnResized.
TEST_F(EditGrid, EditButtonColumnReportsTheRowAndTakesNoTyping)
{
    GridColumn name = Column(QStringLiteral("name"), true, EditorKind::EditButton);
    grid->setColumns({name, Column(QStringLiteral("amount"), true, EditorKind::Numeric)});
    QSignalSpy pressed(grid, &DataGrid::editButtonClicked);
    const QModelIndex cell = grid->model()->index(3, 0);
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {},
                      DataGridDelegate::ButtonRect(grid->view()->visualRect(cell)).center());
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toInt(), 3);
    EXPECT_EQ(pressed.at(0).at(1).toString(), QStringLiteral("name"));
    QTest::keyClicks(grid->view(), QStringLiteral("abc"));
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(Shown(3, QStringLiteral("name")), QStringLiteral("четвертый"));

    QSignalSpy resized(grid, &DataGrid::columnResized);
    grid->setColumnWidth(QStringLiteral("amount"), 90);
    ASSERT_EQ(resized.count(), 1);
    EXPECT_EQ(resized.at(0).at(0).toString(), QStringLiteral("amount"));
    EXPECT_EQ(resized.at(0).at(1).toInt(), 90);
    EXPECT_EQ(grid->columnWidth(QStringLiteral("amount")), 90);
}

// A value check that opens a modal box runs once per take, whether by Enter, by Tab or by the
// focus leaving. Returning false for 13 keeps the stored 1, the other values are posted, and the
// grid ends out of editing with the set in Browse.
TEST_F(EditGrid, AModalBoxFromTheValueCheckDoesNotReenterTheGrid)
{
    int checks = 0;
    grid->setValueTaken(QStringLiteral("amount"), [&checks](DataSet&, QVariant& value) {
        ++checks;
        QDialog box;
        WidgetDriver::WhenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
        box.exec();
        return value.toString() != QStringLiteral("13");
    });
    // Taken by Enter, by Tab and by the focus leaving the grid.
    GoTo(0, QStringLiteral("amount"));
    QTest::keyClick(TypeIntoCell(QStringLiteral("13")), Qt::Key_Return);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(Stored("amount", 1), 1.0);
    GoTo(1, QStringLiteral("amount"));
    QTest::keyClick(TypeIntoCell(QStringLiteral("21")), Qt::Key_Tab);
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(Stored("amount", 2), 21.0);
    GoTo(2, QStringLiteral("amount"));
    TypeIntoCell(QStringLiteral("31"));
    other->setFocus();
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(Stored("amount", 3), 31.0);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(ds.GetState(), DataSet::State::Browse);
}
