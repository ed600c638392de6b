/*
 * Supplies, fills and paints the editors of a DataGridModel's cells. createEditor builds a line or
 * an editable drop-down from the column, and setEditorData fills it with the model's EditText.
 * setModelData normalises the typed text and sets it only when it differs from that text; m_taking
 * blocks a second commit that arrives while setData is still running. Key presses reach
 * eventFilter, which turns Esc, Enter and Tab into commit and close steps plus the
 * CancelRequested, EnterRequested and TabRequested signals, unless a drop-down list is open.
 * Button-column cells paint their text short of the strip ButtonRect gives and draw a "..." push
 * button there.
 */
#include "platform/grid/DataGridDelegate.h"

#include "platform/grid/DataGridModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>

#include <algorithm>

namespace {
// The editor an event concerns: a drop-down's own line belongs to the drop-down.
QWidget* EditorOf(QObject* object)
{
    // A drop-down maps to itself. Any other widget whose parent is a drop-down (its line) maps to
    // that drop-down, so keys and commits see the whole editor.
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && !qobject_cast<QComboBox*>(widget))
        if (auto* combo = qobject_cast<QComboBox*>(widget->parentWidget()))
            return combo;
    return widget;
}

const DataGridModel* GridModel(const QModelIndex& index)
{
    // Null when the index comes from another model; callers then fall back to the plain roles or
    // do nothing.
    return qobject_cast<const DataGridModel*>(index.model());
}
}

QRect DataGridDelegate::ButtonRect(const QRect& cell)
{
    // The button is square but never wider than 20 px, and it ends on the cell's last pixel. For
    // example, a cell at x 100 with width 80 and height 24 has right() 179, so the button spans x
    // 160..179.
    const int width = std::min(cell.height(), 20);
    return QRect(cell.right() - width + 1, cell.top(), width, cell.height());
}

bool DataGridDelegate::HasButton(const QModelIndex& index)
{
    const DataGridModel* model = GridModel(index);
    // Group rows never show a button, and neither do cells without a DataGridModel.
    if (!model || index.data(DataGridModel::GroupRowRole).toBool())
        return false;
    const EditorKind kind = model->Editor(index.column());
    return kind == EditorKind::Ellipsis || kind == EditorKind::EditButton;
}

void DataGridDelegate::Commit(QWidget* editor)
{
    Q_EMIT commitData(editor);
}

void DataGridDelegate::Close(QWidget* editor)
{
    Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QWidget* DataGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                        const QModelIndex& index) const
{
    const DataGridModel* model = GridModel(index);
    if (!model)
        return nullptr;
    const GridColumn& column = model->Columns()[index.column()];
    // Title levels are separated by '|'; the accessible name joins them with blanks, so
    // "Amount|Net" becomes "Amount Net".
    const QString name = QString(column.title).replace(QLatin1Char('|'), QLatin1Char(' '));
    QLineEdit* line = nullptr;
    QWidget* editor = nullptr;
    if (model->Editor(index.column()) == EditorKind::PickList) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        // Typed text is never added to the list of choices.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(column.pickList);
        combo->setFrame(false);
        line = combo->lineEdit();
        // Keys typed into the drop-down's line reach this filter too.
        line->installEventFilter(const_cast<DataGridDelegate*>(this));
        editor = combo;
    } else {
        line = new QLineEdit(parent);
        line->setFrame(false);
        editor = line;
    }
    // A maxLength of 0 or less leaves QLineEdit's own limit in place.
    if (column.maxLength > 0)
        line->setMaxLength(column.maxLength);
    editor->setAccessibleName(name);
    return editor;
}

void DataGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const DataGridModel* model = GridModel(index);
    // Without a DataGridModel, the plain EditRole value fills the editor.
    const QString text = model ? model->EditText(index) : index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // Typing replaces the text, as in a line.
        combo->setEditText(text);
        combo->lineEdit()->selectAll();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(text);
}

QString DataGridDelegate::EditorText(QWidget* editor)
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->currentText();
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line->text();
    // An editor of any other type yields an empty text.
    return QString();
}

void DataGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // A nested commit, such as one from a focus change while setData shows a message box, returns
    // here without setting anything.
    if (m_taking)
        return;
    auto* grid = qobject_cast<DataGridModel*>(model);
    QString text = EditorText(editor);
    if (grid) {
        text = grid->Normalized(index.column(), text);
        // An untouched cell keeps its value exactly (the text may round it).
        if (text == grid->EditText(index))
            return;
    }
    // The rollback resets m_taking on every way out of the scope, so later commits are not
    // blocked.
    QScopedValueRollback<bool> taking(m_taking, true);
    model->setData(index, text, Qt::EditRole);
}

void DataGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    QRect rect = option.rect;
    // The editor stops one pixel left of the button, so the button stays visible and clickable
    // while editing.
    if (HasButton(index))
        rect.setRight(ButtonRect(option.rect).left() - 1);
    editor->setGeometry(rect);
}

void DataGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!HasButton(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem text(option);
    text.rect.setRight(ButtonRect(option.rect).left() - 1);
    QStyledItemDelegate::paint(painter, text, index);
    QStyleOptionButton button;
    button.rect = ButtonRect(option.rect);
    button.text = QStringLiteral("...");
    // The button is always drawn enabled and raised; no pressed state is painted.
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    // Falls back to the application style when the option carries no widget.
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

void DataGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // A group row is not enabled only to keep the cursor off it; it reads as any other.
    if (index.data(DataGridModel::GroupRowRole).toBool()) {
        option->state |= QStyle::State_Enabled;
        return;
    }
    const QVariant background = index.data(Qt::BackgroundRole);
    // Only selected cells that have a model background are changed; all other cells keep the
    // style's highlight.
    if (!background.isValid() || !(option->state & QStyle::State_Selected))
        return;
    // Clearing Selected makes the style paint the model's background. Setting both Text and
    // HighlightedText keeps the model's text colour, or black, either way.
    option->state &= ~QStyle::State_Selected;
    const QVariant foreground = index.data(Qt::ForegroundRole);
    const QColor text = foreground.isValid() ? foreground.value<QColor>() : QColor(Qt::black);
    option->palette.setColor(QPalette::Text, text);
    option->palette.setColor(QPalette::HighlightedText, text);
}

bool DataGridDelegate::OnEditorKey(QWidget* editor, int key, Qt::KeyboardModifiers modifiers)
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    // True while the drop-down's list is showing.
    const bool popupOpen = combo && combo->view() && combo->view()->isVisible();
    switch (key) {
    case Qt::Key_Escape:
        // Returning false lets the drop-down close its own list; the editor stays open.
        if (popupOpen)
            return false;
        // Closing without a commit drops the typed text. CancelRequested lets the grid cancel the
        // pending record.
        Close(editor);
        Q_EMIT CancelRequested();
        return true;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        if (popupOpen)
            return false;
        // Commit comes before Close so the text reaches the model before the editor goes away.
        // EnterRequested follows, so the grid acts on the value already taken.
        Commit(editor);
        Close(editor);
        Q_EMIT EnterRequested();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        Commit(editor);
        Close(editor);
        // Both a Backtab key and Tab with Shift count as backward.
        Q_EMIT TabRequested(key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier));
        return true;
    default:
        // Any other key goes on to the editor unchanged.
        return false;
    }
}

bool DataGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    QWidget* editor = EditorOf(object);
    if (!editor)
        return QStyledItemDelegate::eventFilter(object, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Handled keys are consumed and never reach the editor.
        if (OnEditorKey(editor, key->key(), key->modifiers()))
            return true;
    }
    // Focus taken by a message box opened while busy: nothing is taken twice.
    if (event->type() == QEvent::FocusOut && Busy())
        return false;
    // Events on a drop-down's line stop after the key check, so the base filter only ever sees the
    // editor widget itself.
    if (editor != object)
        return false;
    return QStyledItemDelegate::eventFilter(object, event);
}
