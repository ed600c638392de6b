#include "platform/grid/DataGridDelegate.h"

#include "platform/grid/DataGridModel.h"

void DataGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // A group row is not enabled only to keep the cursor off it; it reads as any other.
    if (index.data(DataGridModel::GroupRowRole).toBool()) {
        option->state |= QStyle::State_Enabled;
        return;
    }
    const QVariant background = index.data(Qt::BackgroundRole);
    if (!background.isValid() || !(option->state & QStyle::State_Selected))
        return;
    option->state &= ~QStyle::State_Selected;
    const QVariant foreground = index.data(Qt::ForegroundRole);
    const QColor text = foreground.isValid() ? foreground.value<QColor>() : QColor(Qt::black);
    option->palette.setColor(QPalette::Text, text);
    option->palette.setColor(QPalette::HighlightedText, text);
}
