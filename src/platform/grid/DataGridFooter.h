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
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the table's viewport begins, in this widget's coordinates.
    int ViewportLeft() const;
    QRect CellRect(int column, int left) const;

    QTableView* m_table;
    QStringList m_texts;
    QList<Qt::Alignment> m_alignments;
    QColor m_color;
};
