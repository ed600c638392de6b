#pragma once

#include "ops/catalog/TcOkatoListReads.h"

#include <QDialog>

#include <memory>

class DataGrid;
class DataSet;
class QComboBox;
class QLineEdit;

// The choice of an OKATO code from the classifier, narrowed by region,
// type of district and district: the list keeps the codes that start with
// the first 2 characters of the region's code, the first 3 of the type's or
// the first 5 of the district's, whichever is the narrowest chosen, and
// those containing the texts of the search boxes.
class TFrmSelectOKATO : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmSelectOKATO(QWidget* owner);
    ~TFrmSelectOKATO() override;

    // Empty until the dialog is accepted.
    QString SelectedOkato() const { return m_okato; }

    // The code prefix the chosen lists give; empty when none is chosen.
    QString CodePrefix() const;

private Q_SLOTS:
    void cmbRegionChange();
    void cmbTypeChange();
    void btnSelectClick();

private:
    void CreateWidgets();
    QWidget* CreateLevels();
    QWidget* CreateSearch();
    QComboBox* Level(const QString& caption, const char* name, int row, QWidget* parent);
    static void Fill(QComboBox* list, const QVector<TcOkatoListReads::Entry>& entries);
    static QString Chosen(const QComboBox* list);
    void Filter();

    std::unique_ptr<DataSet> m_list;
    DataGrid* okatoGrid = nullptr;
    QComboBox* cmbRegion = nullptr;
    QComboBox* cmbType = nullptr;
    QComboBox* cmbDistrict = nullptr;
    QLineEdit* edtCode = nullptr;
    QLineEdit* edtTerritory = nullptr;
    QLineEdit* edtSettlement = nullptr;
    QString m_typeCode;
    QString m_okato;
};
