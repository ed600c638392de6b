#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class DataGrid;
class DataSet;
class FilterBar;
class QPushButton;
class QTabWidget;

// The federal waste catalogue and the organisation's wastes outside it. With
// both pages it chooses a catalogue code or a custom waste; in catalogue-only
// mode it is a code picker, optionally limited to one hazard class. Heading
// rows of the catalogue group the wastes and are never a choice.
class TFrmWasteData : public QDialog
{
    Q_OBJECT

public:
    // classFilter -1 for none, else 1 to 5.
    explicit TFrmWasteData(QWidget* owner, int classFilter = -1, bool catalogueOnly = false);
    ~TFrmWasteData() override;

    bool IsCustomFKKO() const { return m_isCustom; }
    QString SelectedFkko() const { return m_selectedFkko; }
    int SelectedCustom() const { return m_selectedCustom; }
    // A custom waste was renamed while the dialog was open: the caller's rows
    // may show the old name.
    bool ForceUpdate() const { return m_forceUpdate; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void btnSelectClick();
    void btnAddClick();
    void btnRemoveClick();

private:
    void CreateCataloguePage();
    void CreateCustomPage();
    void CreateButtons();
    void ReopenCatalogue(const QStringList& texts);
    void ReopenCustom(int locateId = -1);
    void OpenCustom(int id);
    void UpdateButtons();
    bool ChooseCatalogue();
    bool ChooseCustom();
    static void Alternate(DataGrid* grid);
    // The name column takes the width the list has left, so no sideways scroll is needed.
    static void FitName(DataGrid* grid, const QString& nameField);

    int m_classFilter = -1;
    bool m_catalogueOnly = false;
    bool m_isCustom = false;
    QString m_selectedFkko;
    int m_selectedCustom = -1;
    bool m_forceUpdate = false;

    std::unique_ptr<DataSet> m_catalogue;
    std::unique_ptr<DataSet> m_custom;
    QTabWidget* pageControl = nullptr;
    QWidget* tabFkko = nullptr;
    QWidget* tabCustom = nullptr;
    DataGrid* fkkoGrid = nullptr;
    DataGrid* customGrid = nullptr;
    FilterBar* m_filters = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnRemove = nullptr;
};
