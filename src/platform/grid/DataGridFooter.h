#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class QTableView;

// The footer row under a DataGrid's table: one cell per visible column,
// following the columns' positions and widths (resizing and horizontal
// scrolling included). Texts and alignments are set by the grid.
class DataGridFooter : public QWidget
{
    Q_OBJECT

public:
    explicit DataGridFooter(QTableView* table, QWidget* parent = nullptr);

    void SetCells(const QStringList& texts, const QList<Qt::Alignment>& alignments);
    QString Text(int column) const { return m_texts.value(column); }
    void SetColor(const QColor& color);
    QColor Color() const { return m_color; }
    void SetBold(bool bold);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableView* m_table;
    QStringList m_texts;
    QList<Qt::Alignment> m_alignments;
    QColor m_color;
};
