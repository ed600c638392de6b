#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// The organisation manager: the list of organisations to choose one from,
// add one to or remove one from. Ends with OK when one was chosen (or added).
// Closing otherwise asks whether the program should end, unless the window
// was opened with silent close.
class TFrmSelectOrg : public QDialog
{
    Q_OBJECT

public:
    TFrmSelectOrg(QWidget* owner, bool silentClose);

    int SelectedId() const { return selectedId; }
    QString SelectedName() const { return selectedName; }

    static QString Caption();

    // Escape, the window's close button and "Закрыть" all end here.
    void reject() override;

private Q_SLOTS:
    void btnSelectClick();
    void btnAddClick();
    void btnDeleteClick();
    void lstOrgCurrentChanged();

private:
    void CreateWidgets();
    void LoadList(int currentId = -1);
    void UpdateButtons();
    int CurrentId() const;
    QString CurrentTitle() const;

    bool silentClose;
    int selectedId = -1;
    QString selectedName;

    QListWidget* lstOrg = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* btnSelect = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnClose = nullptr;
};
