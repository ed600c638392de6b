#pragma once

#include <QWidget>

#include <memory>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TOrgModel;

// The organisation's card in the main window: its data read-only, with the
// commands to edit them and to add a year. Names of people are labelled by
// the organisation's type; the INN and KPP fields are coloured by whether
// they are filled in.
class TFraMainOrgPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TFraMainOrgPanel(QWidget* parent = nullptr);
    ~TFraMainOrgPanel() override;

    // Reloads the organisation and shows it.
    void UpdateData(int orgId);

    void SetOrgType(int type);
    void SetIndustryType(int type);
    void Colorize();

    static QColor EmptyColor();  // light red: a code is missing
    static QColor FilledColor(); // light blue

Q_SIGNALS:
    // The organisation's tree node must be refreshed.
    void OnNeedChangeOrgNode(int orgId);
    // A year with this id was created and needs a tree node.
    void OnNeedAddYearNode(int yearId);

private Q_SLOTS:
    void btnEditClick();
    void btnAddYearClick();

private:
    void CreateWidgets();
    QWidget* CreateToolStrip();
    QWidget* CreateCard();
    QWidget* CreateIndustry(QWidget* parent);
    QLineEdit* AddField(QGridLayout* grid, int row, const QString& caption, const char* name, QLabel** label = nullptr);
    static void Paint(QLineEdit* field, const QColor& color);

    int orgId = -1;
    std::unique_ptr<TOrgModel> orgInstance;

    QToolButton* btnEdit = nullptr;
    QToolButton* btnAddYear = nullptr;
    QLineEdit* edtAgency = nullptr;
    QLineEdit* edtTitle = nullptr;
    QLineEdit* edtInn = nullptr;
    QLineEdit* edtKpp = nullptr;
    QLineEdit* edtIndex = nullptr;
    QLineEdit* edtRegion = nullptr;
    QLineEdit* edtStreet = nullptr;
    QLineEdit* edtOktmo = nullptr;
    QLineEdit* edtPhone = nullptr;
    QLabel* lblDirector = nullptr;
    QLineEdit* edtDirector = nullptr;
    QLabel* lblBooker = nullptr;
    QLineEdit* edtBooker = nullptr;
    QCheckBox* chkSmallBusiness = nullptr;
    QRadioButton* rbProcessing = nullptr;
    QRadioButton* rbExtractive = nullptr;
    QRadioButton* rbOther = nullptr;
};
