#include "platform/grid/DataGrid.h"

#include "base/TcDisplayFormat.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DataGridDelegate.h"
#include "platform/grid/DataGridFooter.h"
#include "platform/grid/DataGridHeader.h"
#include "platform/grid/DataGridModel.h"
#include "platform/grid/GridColumnFit.h"
#include "platform/grid/GridColumnSum.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>

DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent), m_model(new DataGridModel(this)), m_table(new QTableView(this)),
      m_header(new DataGridHeader(m_table)), m_footer(new DataGridFooter(m_table, this))
{
    m_table->setHorizontalHeader(m_header);
    // Narrow columns keep the widths they are given (the style's minimum is wider).
    m_header->setMinimumSectionSize(kMinimumColumnWidth);
    m_table->setModel(m_model);
    m_table->setItemDelegate(new DataGridDelegate(m_table));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setWordWrap(false);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->verticalHeader()->setVisible(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_table->installEventFilter(this);
    m_table->viewport()->installEventFilter(this);
    setFocusProxy(m_table);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_footer);

    connect(m_model, &DataGridModel::Changed, this, &DataGrid::UpdateFooter);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        ApplySpans();
        SyncFromDataSet();
    });
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { OnViewCurrentChanged(current); });
    connect(m_header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (column < m_model->Columns().size())
            Q_EMIT columnResized(m_model->Columns()[column].field, width);
    });
}

DataGrid::~DataGrid() = default;

void DataGrid::setDataSet(DataSet* dataSet)
{
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    m_model->SetDataSet(dataSet);
    if (dataSet)
        connect(dataSet, &DataSet::CurrentRowChanged, this, &DataGrid::OnDataSetCurrentChanged);
    SyncFromDataSet();
}

DataSet* DataGrid::dataSet() const
{
    return m_dataSet;
}

void DataGrid::setColumns(const QList<GridColumn>& columns)
{
    m_model->SetColumns(columns);
    m_currentColumn = FirstVisibleColumn();
    ApplyColumns();
}

const QList<GridColumn>& DataGrid::columns() const
{
    return m_model->Columns();
}

void DataGrid::ApplyColumns()
{
    QStringList titles;
    const auto& columns = m_model->Columns();
    for (int c = 0; c < columns.size(); ++c) {
        m_table->setColumnHidden(c, !columns[c].visible);
        if (columns[c].visible)
            m_header->resizeSection(c, columns[c].width);
        titles << columns[c].title;
    }
    m_header->SetTitles(titles);
    UpdateFooter();
}

void DataGrid::setColumnVisible(const QString& field, bool visible)
{
    const int column = m_model->ColumnOf(field);
    if (column < 0)
        return;
    m_table->setColumnHidden(column, !visible);
    if (visible)
        m_header->resizeSection(column, m_model->Columns()[column].width);
    m_header->Relayout();
    m_footer->update();
}

bool DataGrid::isColumnVisible(const QString& field) const
{
    const int column = m_model->ColumnOf(field);
    return column >= 0 && !m_table->isColumnHidden(column);
}

void DataGrid::setColumnWidth(const QString& field, int width)
{
    const int column = m_model->ColumnOf(field);
    if (column >= 0)
        m_header->resizeSection(column, width);
}

int DataGrid::columnWidth(const QString& field) const
{
    const int column = m_model->ColumnOf(field);
    return column < 0 ? 0 : m_header->sectionSize(column);
}

void DataGrid::setCellLook(CellLookFn look)
{
    m_model->SetLook(std::move(look));
}

void DataGrid::setRowNumbers(bool shown)
{
    m_table->verticalHeader()->setVisible(shown);
}

void DataGrid::setReadOnlyList(bool readOnlyList)
{
    m_table->setSelectionBehavior(readOnlyList ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void DataGrid::setFooterVisible(bool visible)
{
    m_footer->setVisible(visible);
}

void DataGrid::setFooterColor(const QColor& color)
{
    m_footer->SetColor(color);
}

void DataGrid::setFooterBold(bool bold)
{
    m_footer->SetBold(bold);
}

void DataGrid::setGrouping(const QString& field, std::function<QString(const QVariant&)> text)
{
    m_model->SetGrouping(field, std::move(text));
}

void DataGrid::setGroupingEnabled(bool enabled)
{
    m_model->SetGroupingEnabled(enabled);
}

bool DataGrid::isGroupingEnabled() const
{
    return m_model->GroupingEnabled();
}

void DataGrid::expandAllGroups()
{
    // Groups always show their records; nothing is folded to unfold.
}

void DataGrid::setGroupBold(bool bold)
{
    m_model->SetGroupBold(bold);
}

// A group row is one cell across the whole width.
void DataGrid::ApplySpans()
{
    m_table->clearSpans();
    if (!m_model->Grouped() || m_model->columnCount() < 2)
        return;
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (m_model->IsGroupRow(row))
            m_table->setSpan(row, 0, 1, m_model->columnCount());
}

QString DataGrid::footerText(const QString& field) const
{
    return m_footer->Text(m_model->ColumnOf(field));
}

void DataGrid::setAccessibleGridName(const QString& name)
{
    setAccessibleName(name);
    m_table->setAccessibleName(name);
    m_header->setAccessibleName(name + QStringLiteral(": заголовки столбцов"));
}

// Sums are read from the rows in memory; a frozen grid keeps its footer.
void DataGrid::UpdateFooter()
{
    if (isFrozen())
        return;
    QStringList texts;
    QList<Qt::Alignment> alignments;
    for (const GridColumn& column : m_model->Columns()) {
        switch (column.footer) {
        case FooterKind::None:
            texts << QString();
            break;
        case FooterKind::Static:
            texts << column.footerText;
            break;
        case FooterKind::Sum:
            texts << (m_dataSet ? GridColumnSum::Text(*m_dataSet, column.field, column.footerFormat)
                                : TcDisplayFormat::Number(0.0L, column.footerFormat));
            break;
        }
        alignments << column.footerAlign;
    }
    m_footer->SetCells(texts, alignments);
    FitColumns(texts);
}

// Columns grow to what they hold (never shrink below what the user chose);
// a few hundred rows show the widths well enough on large sets.
void DataGrid::FitColumns(const QStringList& footers)
{
    constexpr int kRowsMeasured = 500;
    const auto& columns = m_model->Columns();
    const int rows = std::min(m_model->rowCount(), kRowsMeasured);
    for (int c = 0; c < columns.size(); ++c) {
        if (!columns[c].visible)
            continue;
        // Group texts span the row; they widen no column.
        QStringList values;
        for (int row = 0; row < rows; ++row)
            if (!m_model->IsGroupRow(row))
                values << m_model->data(m_model->index(row, c)).toString();
        const int needed = GridColumnFit::Width(columns[c], values, footers.value(c), m_table->fontMetrics(),
                                                m_header->fontMetrics());
        if (needed > m_header->sectionSize(c))
            m_header->resizeSection(c, needed);
    }
}

bool DataGrid::hasRows() const
{
    return m_model->RecordCount() > 0;
}

int DataGrid::currentRow() const
{
    if (!hasRows())
        return -1;
    if (m_dataSet && !isFrozen())
        return m_dataSet->CurrentRow();
    return m_model->RecordRow(m_table->currentIndex().row());
}

int DataGrid::CurrentColumn() const
{
    const QModelIndex current = m_table->currentIndex();
    return current.isValid() ? current.column() : m_currentColumn;
}

QString DataGrid::currentField() const
{
    const int column = CurrentColumn();
    return column >= 0 && column < m_model->Columns().size() ? m_model->Columns()[column].field : QString();
}

void DataGrid::setCurrentField(const QString& field)
{
    const int column = m_model->ColumnOf(field);
    if (column < 0)
        return;
    m_currentColumn = column;
    const QModelIndex current = m_table->currentIndex();
    if (current.isValid())
        m_table->setCurrentIndex(m_model->index(current.row(), column));
}

bool DataGrid::locate(const QString& field, const QVariant& value)
{
    return m_dataSet && m_dataSet->Active() && m_dataSet->Locate(field, value);
}

void DataGrid::beginFreeze()
{
    if (m_freeze++ > 0)
        return;
    m_model->Freeze();
    m_table->setUpdatesEnabled(false);
    m_footer->setUpdatesEnabled(false);
}

void DataGrid::endFreeze()
{
    if (m_freeze == 0 || --m_freeze > 0)
        return;
    m_model->Thaw();
    m_table->setUpdatesEnabled(true);
    m_footer->setUpdatesEnabled(true);
    UpdateFooter();
}

int DataGrid::FirstVisibleColumn() const
{
    const auto& columns = m_model->Columns();
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].visible)
            return c;
    return -1;
}

void DataGrid::SyncFromDataSet()
{
    if (isFrozen())
        return;
    const int row = m_dataSet ? m_dataSet->CurrentRow() : -1;
    OnDataSetCurrentChanged(row);
}

void DataGrid::OnDataSetCurrentChanged(int row)
{
    if (isFrozen())
        return;
    const int shown = m_model->DisplayRow(row);
    if (shown >= 0 && shown < m_model->rowCount() && !m_syncing) {
        m_syncing = true;
        const int column = CurrentColumn() >= 0 ? CurrentColumn() : FirstVisibleColumn();
        m_table->setCurrentIndex(m_model->index(shown, std::max(0, column)));
        m_syncing = false;
    }
    Q_EMIT currentRowChanged(row);
}

void DataGrid::OnViewCurrentChanged(const QModelIndex& current)
{
    if (!current.isValid())
        return;
    m_currentColumn = current.column();
    if (m_syncing || isFrozen() || !m_dataSet || m_dataSet->RecordCount() == 0)
        return;
    const int record = m_model->RecordRow(current.row());
    if (record >= 0 && record != m_dataSet->CurrentRow()) {
        m_syncing = true;
        m_dataSet->SetCurrentRow(record);
        m_syncing = false;
    }
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int column = m_table->columnAt(static_cast<int>(mouse->position().x()));
        if (column >= 0)
            m_currentColumn = column;
        Q_EMIT cellDoubleClicked(currentField(), hasRows());
        return true;
    }
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Q_EMIT enterPressed(currentField(), hasRows());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
