#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The editing of a site's name and address for one period (an air site, a
// water outlet): the kind gives the words. Only the period's [prom] row
// changes; the fixed site it is bound to stays as it is. "Сохранить" checks
// that the trimmed name is not empty and that no other site of the same NV
// section has it, stores both texts and accepts.
//
// Names of the controls: edtEnvironment, edtOktmo, edtOktmoRegion,
// edtFixedProm (read-only), edtName, edtAddress (edited), lblName, lblInfo,
// btnCopy, btnSave, btnCancel.
class TFrmEditSite : public QDialog
{
    Q_OBJECT

public:
    // The words of one kind of site.
    struct TSiteWords
    {
        QString className;
        QString title;
        QString environment; // "1. Атмосфера"
        QString fixedLabel;  // "Наименование промплощадки:"
        QString unbound;     // shown when the site has no fixed site
        QString nameLabel; // before the period: "Наименование промплощадки в расчете за "
        QString infoTail;      // after the period in the information line
        QString copyCaption;   // "Скопировать из промплощадки"
        QString emptyName;     // "Необходимо указать имя промплощадки"
        QString duplicateName; // "Промплощадка с таким именем уже существует. ..."
    };

    // Longest name and address: the columns of [prom].
    static constexpr int kMaxLength = 255;

public Q_SLOTS:
    void CopyFromFixed();
    void Save();

protected:
    TFrmEditSite(QWidget* owner, int promId, TSiteWords words);

    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void Load();
    QLineEdit* Field(const QString& objectName, const QString& accessibleName, bool readOnly);

    int m_promId;
    int m_fixedId = -1;
    TSiteWords m_words;
    QLineEdit* m_edtEnvironment = nullptr;
    QLineEdit* m_edtOktmo = nullptr;
    QLineEdit* m_edtOktmoRegion = nullptr;
    QLineEdit* m_edtFixedProm = nullptr;
    QLineEdit* m_edtName = nullptr;
    QLineEdit* m_edtAddress = nullptr;
    QLabel* m_lblName = nullptr;
    QLabel* m_lblInfo = nullptr;
    QPushButton* m_btnCopy = nullptr;
};
