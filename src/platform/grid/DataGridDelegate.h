#pragma once

#include <QStyledItemDelegate>

// Paints a DataGrid cell. A cell whose model gives a background keeps it
// when selected (the current row has a colour of its own in the look), with
// the model's text colour or black; other cells use the style's highlight.
// No style sheet is involved, so the model's colours always win. Group rows
// are painted as enabled text.
class DataGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
