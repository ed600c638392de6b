#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class DataGrid;
class QLineEdit;

// A row of text boxes standing above the visible columns of a DataGrid, one
// per column, each as wide as its column less a small delta (the last
// column's delta may differ). The boxes follow the columns when they are
// resized (by the user or by the grid's fitting) and when the grid scrolls
// sideways. Any change of any box reports the texts of all boxes, in the
// order of the columns.
class FilterBar : public QWidget
{
    Q_OBJECT

public:
    FilterBar(DataGrid* grid, QWidget* parent);
    ~FilterBar() override;

    // A box is `width - otherDelta` wide, the last one `width - lastDelta`.
    void setWidthDelta(int lastDelta, int otherDelta);
    // Builds the boxes again for the columns visible now (texts are kept).
    void rebuild();

    // The fields of the boxes, in the order of the columns.
    QStringList fields() const { return m_fields; }
    QStringList texts() const;
    // The box above the column; nullptr for a field without one.
    QLineEdit* box(const QString& field) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void filtersChanged(const QStringList& texts);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Relayout();
    void OnTextChanged();
    static QString Caption(const QString& title);

    QPointer<DataGrid> m_grid;
    // Clips the boxes to the part of the header the user sees.
    QWidget* m_strip;
    QStringList m_fields;
    QList<int> m_columns; // the grid's column of each box
    QList<QLineEdit*> m_boxes;
    int m_lastDelta = 0;
    int m_otherDelta = 0;
};
