#pragma once

#include <QDialog>

#include <memory>

class DataGrid;
class DataSet;
class QLineEdit;
class QTimer;

// The choice of an OKTMO code from the classifier of the reference database.
// The list narrows while the user types a part of the code or of the
// territory's name (TcOktmoListReads); the list is read again a short moment
// after the last keystroke (FilterDelayMs), so typing over the whole
// classifier stays smooth.
class TFrmSelectOKTMO : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmSelectOKTMO(QWidget* owner);
    ~TFrmSelectOKTMO() override;

    // The chosen code and its territory; empty until the dialog is accepted.
    QString SelectedOktmo() const { return m_oktmo; }
    QString SelectedOktmoRegion() const { return m_region; }

    static constexpr int FilterDelayMs = 200;

    // Reads the list for the boxes at once when typing has left it behind.
    void ApplyFilter();

private Q_SLOTS:
    void btnSelectClick();

private:
    void CreateWidgets();
    QWidget* CreateSearch();
    void Reopen();

    std::unique_ptr<DataSet> m_list;
    DataGrid* oktmoGrid = nullptr;
    QLineEdit* edtCode = nullptr;
    QLineEdit* edtRegion = nullptr;
    QTimer* m_filterTimer = nullptr;
    QString m_oktmo;
    QString m_region;
};
