/*
 * The base dialog of the repair windows. A subclass calls InitTable once, then AppendRow for each
 * code, adds its buttons to ButtonRow and implements Choose. The rows live in an owned in-memory
 * DataSet shown by a DataGrid. The edit button, Enter or a double-click on the chosen column calls
 * Choose with the row, and the subclass writes the picked value back through SetChosen. done
 * catches every close that is not an accept and asks m_closeQuestion first.
 */
#include "repair/TFrmRepairWizard.h"

#include "base/log/TErMessage.h"
#include "ops/rows/TcMemoryTable.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DataGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QColor kChosen(0xFD, 0xFE, 0xA8);
// A darker shade of the choice colour, for the current cell.
const QColor kChosenCurrent(0xE4, 0xE5, 0x8F);

// The texts keep the line breaks of the messages ("\r\n", "\n\r").
QString Shown(QString text)
{
    // "\r\n" is replaced first, which matters for mixed runs: "\n\r\n\r" becomes "\n\n\r" after
    // the first pass and "\n\n" after the second.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
}
}

TFrmRepairWizard::TFrmRepairWizard(QWidget* owner, const QString& className, const QString& text,
                                   const QString& closeQuestion)
    : QDialog(owner), m_rows(std::make_unique<DataSet>()), m_closeQuestion(closeQuestion)
{
    setObjectName(className);
    setWindowTitle(QStringLiteral("Обновление"));
    m_rows->setObjectName(QStringLiteral("codesDataSet"));

    lblText = new QLabel(Shown(text));
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setWordWrap(true);
    grdCodes = new DataGrid;
    grdCodes->setObjectName(QStringLiteral("grdCodes"));
    grdCodes->setAccessibleGridName(QStringLiteral("Коды"));
    m_buttons = new QHBoxLayout;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblText);
    layout->addWidget(grdCodes, 1);
    layout->addLayout(m_buttons);
    resize(760, 420);

    // Button clicks in other columns are ignored.
    connect(grdCodes, &DataGrid::editButtonClicked, this, [this](int row, const QString& field) {
        if (field == m_chosenField)
            Choose(row);
    });
    // From the keyboard: Enter on the chosen column; a double-click there too.
    const auto chooseCurrent = [this](const QString& field, bool hasRows) {
        // Acts only when the grid reports rows, so an empty table never passes its current row to
        // Choose.
        if (field == m_chosenField && hasRows)
            Choose(grdCodes->currentRow());
    };
    connect(grdCodes, &DataGrid::enterPressed, this, chooseCurrent);
    connect(grdCodes, &DataGrid::cellDoubleClicked, this, chooseCurrent);
}

// Member destructors run before QDialog deletes its child widgets, so without the explicit delete
// the grid would outlive m_rows.
TFrmRepairWizard::~TFrmRepairWizard()
{
    // The grid goes before the rows it shows.
    delete grdCodes;
}

void TFrmRepairWizard::InitTable(const QList<GridColumn>& columns, const QStringList& integerFields,
                                 const QString& chosenField)
{
    m_chosenField = chosenField;
    QStringList fields;
    // A copy, so the caller's columns stay unchanged; only the chosen column becomes editable,
    // with an edit button.
    QList<GridColumn> shown = columns;
    for (GridColumn& column : shown) {
        fields << column.field;
        if (column.field == chosenField) {
            column.readOnly = false;
            column.editor = EditorKind::EditButton;
        }
    }
    // The fields follow the column order, which AppendRow depends on for placing values.
    TcMemoryTable::Open(*m_rows, fields, integerFields);
    grdCodes->setColumns(shown);
    grdCodes->setFooterVisible(false);
    grdCodes->setDataSet(m_rows.get());
    // chosenField is captured by value, so the cell colouring does not read m_chosenField later.
    grdCodes->setCellLook([chosenField](const DataSet&, int, const QString& field, bool current) {
        CellLook look;
        if (field == chosenField)
            look.background = current ? kChosenCurrent : kChosen;
        return look;
    });
}

void TFrmRepairWizard::AppendRow(const QVariantList& values)
{
    m_rows->Append();
    // Values beyond the field count are dropped, and fields with no value are left unset.
    for (int field = 0; field < values.size() && field < m_rows->FieldCount(); ++field)
        m_rows->Field(field).SetValue(values[field]);
    m_rows->Post();
    // The cursor goes back to the first row after each append.
    m_rows->First();
}

void TFrmRepairWizard::SetChosen(int row, const QString& value)
{
    // Moves the DataSet's current row to the given row before editing; the caller is relied on to
    // pass a valid row.
    m_rows->SetCurrentRow(row);
    m_rows->Edit();
    m_rows->FieldByName(m_chosenField).SetValue(value);
    m_rows->Post();
}

void TFrmRepairWizard::done(int result)
{
    // Reject, Escape and the window's close button all come here with a result other than
    // Accepted; any answer but Yes keeps the window open.
    if (result != Accepted && TErMessage::YesNo(m_closeQuestion, this) != TErMessage::mrYes)
        return;
    QDialog::done(result);
}
