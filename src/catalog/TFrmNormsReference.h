#pragma once

#include "ops/catalog/TcNormsReads.h"
#include "platform/grid/GridColumn.h"

#include <QDialog>
#include <QList>

#include <memory>

class DataGrid;
class DataSet;
class FilterBar;
class QLabel;

// The common window of the payment norms references of the site views: a
// read-only list of the reference database with a filter box above each
// visible column, "Выбрать" and "Отмена". Any change of a box reads the list
// of the kind again, narrowed by the texts of the boxes (TcNormsReads). A
// choice ("Выбрать", a double-click or Enter on the list) takes the current
// row; with an empty list there is nothing to choose and the user is told so.
// The window's placement is remembered under its class name.
class TFrmNormsReference : public QDialog
{
    Q_OBJECT

public:
    ~TFrmNormsReference() override;

    // The chosen row; -1 and empty until the dialog is accepted.
    int SelectedId() const { return m_selectedId; }
    QString SelectedName() const { return m_selectedName; }

    // Makes the substance the current row; false when the list does not hold it.
    bool Locate(int substanceId);

    // The number of pixels a filter box is narrower than its column.
    static constexpr int FilterDelta = 2;
    static constexpr int LastFilterDelta = 3;

    void done(int result) override;

protected:
    // One visible column with its filter box's limit (the column's size).
    struct Column
    {
        GridColumn grid;
        int maxLength = 0;
        // Long texts are cut rather than widening the column past its
        // designed width (the other columns must stay in sight).
        bool keepWidth = false;
    };

    TFrmNormsReference(QWidget* owner, TcNormsReads::Kind kind, const QString& className, const QString& title);

    static Column Visible(const QString& field, const QString& title, int width, int maxLength, bool keepWidth = false);

    // Builds the list and its boxes, reads the whole list of the kind and
    // positions it on the substance (when not -1). Called by the kind's
    // constructor.
    void Init(const QList<Column>& visible, const QStringList& hidden, int substanceId);
    // Shows the note line under the list, with the text the kind gives for the current row.
    void ShowNoteLine();

    // Takes the kind's own values of the current row as the choice and
    // returns the chosen name.
    virtual QString TakeChoice(DataSet& row) = 0;
    // The note line's text for the current row.
    virtual QString NoteText(DataSet& row) const;

    static const char* const kChooseWarning;

private Q_SLOTS:
    void btnSelectClick();

private:
    void CreateWidgets();
    void Reopen(const QStringList& texts);
    void UpdateNote();
    int DefaultWidth() const;

    TcNormsReads::Kind m_kind;
    std::unique_ptr<DataSet> m_list;
    DataGrid* normsGrid = nullptr;
    FilterBar* m_filters = nullptr;
    QLabel* lblNote = nullptr;
    QStringList m_keptWidths;
    int m_selectedId = -1;
    QString m_selectedName;
};
