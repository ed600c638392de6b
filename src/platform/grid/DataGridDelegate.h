#pragma once

#include <QStyledItemDelegate>

// Paints and edits a DataGrid cell. A cell whose model gives a background
// keeps it when selected (the current row has a colour of its own in the
// look), with the model's text colour or black; other cells use the style's
// highlight. No style sheet is involved, so the model's colours always win.
// Group rows are painted as enabled text. Cells of button columns (Ellipsis,
// EditButton) show a "..." button at their right edge on every row.
//
// Editors follow the column's kind (a line, or an editable drop-down). The
// typed text goes through the model's normaliser and is set only when it
// differs from what the cell showed. Keys in an editor: Enter takes the text
// and reports EnterRequested, Tab and Shift+Tab take it and report
// TabRequested, Esc drops it and reports CancelRequested. While the grid is
// busy (a value being taken or a record posted, which may open a message box)
// losing the focus takes nothing, so the grid is not re-entered.
class DataGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Where the button of a button column's cell is.
    static QRect ButtonRect(const QRect& cell);

    // Takes the editor's text into the model / closes it without taking more.
    void Commit(QWidget* editor);
    void Close(QWidget* editor);
    void SetBusy(bool busy) { m_busy = busy; }
    bool Busy() const { return m_busy || m_taking; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

Q_SIGNALS:
    void EnterRequested();
    void TabRequested(bool backward);
    void CancelRequested();

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    static bool HasButton(const QModelIndex& index);
    static QString EditorText(QWidget* editor);
    bool OnEditorKey(QWidget* editor, int key, Qt::KeyboardModifiers modifiers);

    bool m_busy = false;
    mutable bool m_taking = false;
};
