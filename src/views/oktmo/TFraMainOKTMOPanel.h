#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <map>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TcToggleButton;

// The view of an OKTMO section: its codes, the declaration lines 010-070 and
// the budget classification sums; adds and removes its NV sections.
//
// Names of the controls:
// - tool strip "pnlTools": the NV toggles btnAtmosphere, btnTransport,
//   btnWater, btnWaste (TcToggleButton: picture 0 absent, 1 present) and
//   btnRemoveOktmo;
// - codes: edt010 ([kbk]), edt020 ([oktmo]), edtOkato, edtRegion;
// - declaration lines: edt030, edt031 ... edt039, edt040, edt050, edt060,
//   edt070, labelled by lbl030 ... lbl070, their codes in lblCode030 ...;
//   btnEditBonus ("Изменить...") beside lines 040-060;
// - classification block "pnlKbk": btnDetails ("Подробнее..."), the codes
//   lblKbkCode1 ... lblKbkCode4, the names lblKbkName1 ... and the sums
//   edtKbk1 ... edtKbk4.
class TFraMainOKTMOPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TFraMainOKTMOPanel(QWidget* parent = nullptr);

    // Recounts the section's totals and shows them.
    void Update(int objectId);
    void AddNv(int num);
    void RemoveNv(int num);

    int ObjectId() const { return m_objectId; }

    // An amount as the panel shows it: two decimals, halves away from zero,
    // the program's decimal separator.
    static QString AmountText(long double value);

Q_SIGNALS:
    void OnNeedRemoveOktmoNode(int objectId);
    void OnNeedAddNvNode(int nvId);
    void OnNeedRemoveNvNode(int nvId);
    void OnNeedAddPromNode(int promId);
    void OnNeedUpdateTray(const QString& period, const QString& oktmo, const QString& region);

public Q_SLOTS:
    void EditBonus();
    void ShowDetails();
    void RemoveOktmo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CreateToolStrip();
    QWidget* CreateDeclaration();
    QWidget* CreateKbkBlock();
    QLineEdit* CreateField(const QString& objectName, const QString& accessibleName);
    void AddLine(QGridLayout* grid, int row, const QString& code, const QString& label);
    // False when the section's row is missing.
    bool ShowSection();
    void ShowNvSections();
    void ShowPeriod();
    void NvClick(int num);
    void SetCommandsEnabled(bool enabled);

    int m_objectId = 0;
    QString m_oktmo;
    QString m_region;
    std::array<TcToggleButton*, 4> m_btnNv{};
    QToolButton* m_btnRemoveOktmo = nullptr;
    QPushButton* m_btnEditBonus = nullptr;
    QPushButton* m_btnDetails = nullptr;
    QLineEdit* m_edtKbk = nullptr;
    QLineEdit* m_edtOktmo = nullptr;
    QLineEdit* m_edtOkato = nullptr;
    QLineEdit* m_edtRegion = nullptr;
    // Line code -> its value field.
    std::map<QString, QLineEdit*> m_lines;
    std::array<QLineEdit*, 4> m_kbkSums{};
};
