#pragma once

#include <QDialog>

#include <memory>

class DataGrid;
class DataSet;
class QPushButton;

// Adds a site to an NV section: the quarterly instance of one of the
// organisation's fixed sites of the section's territory and kind. Fixed
// sites the section holds already are listed last, in grey.
class TFrmAddProm : public QDialog
{
    Q_OBJECT

public:
    TFrmAddProm(QWidget* owner, int nvId);
    ~TFrmAddProm() override;

    // The new site's id once the dialog is accepted.
    int Selected() const { return m_selected; }
    // True when the user opened the object manager from here, whatever the result.
    bool ManagerHasOpened() const { return m_managerHasOpened; }

    static QString ManagerHint();

public Q_SLOTS:
    void AddSelected();
    void OpenManager();

private:
    void ReadSection();
    void CreateControls();
    void OpenList();

    int m_nvId;
    int m_selected = 0;
    bool m_managerHasOpened = false;
    int m_kind = 0;
    int m_orgId = 0;
    QString m_oktmo;
    std::unique_ptr<DataSet> m_fixedSites;
    DataGrid* m_grid = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnManager = nullptr;
};
