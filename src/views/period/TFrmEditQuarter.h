#pragma once

#include <QDate>
#include <QDialog>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TcDateEdit;
class TQuarterModel;

// Editing of a quarter's report kind, page count and signatories. A save
// writes the quarter row in up to three updates; an empty number or date is
// written as NULL. For a foreign natural person there is no accountant.
class TFrmEditQuarter : public QDialog
{
    Q_OBJECT

public:
    TFrmEditQuarter(QWidget* owner, int quarterId);
    ~TFrmEditQuarter() override;

    static constexpr int kForeignHeight = 239;
    static constexpr int kFieldLength = 255; // TEXT columns
    static constexpr int kNumberLength = 9;  // LONG columns

public Q_SLOTS:
    void FillFromOrg();
    void Save();

private:
    void CreateControls();
    void Load();
    void KindChanged();
    bool Foreign() const;
    static QDate DateOf(const TcDateEdit* edit);
    static std::optional<int> NumberOf(const QLineEdit* field);

    int m_quarterId;
    std::unique_ptr<TQuarterModel> m_quarter;
    int m_orgType = 1;
    QRadioButton* m_rbPrimary = nullptr;
    QRadioButton* m_rbCorrective = nullptr;
    QLineEdit* m_txtNumCorr = nullptr;
    QLineEdit* m_txtPages = nullptr;
    QLabel* m_lblDirector = nullptr;
    QLineEdit* m_txtDirector = nullptr;
    TcDateEdit* m_txtDateDir = nullptr;
    QLabel* m_lblGlBuh = nullptr;
    QLineEdit* m_txtGlBuh = nullptr;
    QLabel* m_lblDateGlBuh = nullptr;
    TcDateEdit* m_txtDateGlBuh = nullptr;
    QPushButton* m_btnFill = nullptr;
    QPushButton* m_btnSave = nullptr;
};
