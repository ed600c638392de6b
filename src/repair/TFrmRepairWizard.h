#pragma once

#include "platform/grid/GridColumn.h"

#include <QDialog>

#include <memory>

class DataGrid;
class DataSet;
class QHBoxLayout;
class QLabel;

// The common window of the classifier repairs: a text over a table of the
// codes to resolve, one row per code, whose last column the user fills
// through its button (in the colour of a choice), and a row of buttons. The
// table lives in memory. Any close other than the accepted save asks first
// whether to end the program; only "Да" lets the window close. The button,
// Enter or a double-click on the chosen column chooses.
class TFrmRepairWizard : public QDialog
{
    Q_OBJECT

public:
    ~TFrmRepairWizard() override;

    void done(int result) override;

protected:
    TFrmRepairWizard(QWidget* owner, const QString& className, const QString& text, const QString& closeQuestion);

    // The table's fields (text 255 unless an integer) and columns; the
    // chosen column gets an edit button.
    void InitTable(const QList<GridColumn>& columns, const QStringList& integerFields, const QString& chosenField);
    // Adds a row of values in the order of the columns.
    void AppendRow(const QVariantList& values);
    // Shows the chosen value in the row.
    void SetChosen(int row, const QString& value);

    QHBoxLayout* ButtonRow() const { return m_buttons; }
    DataGrid* Grid() const { return grdCodes; }

    // The user asks to choose the value of the row.
    virtual void Choose(int row) = 0;

private:
    QLabel* lblText = nullptr;
    DataGrid* grdCodes = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    std::unique_ptr<DataSet> m_rows;
    QString m_chosenField;
    QString m_closeQuestion;
};
