#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QRadioButton;

// The waste object's part of the fixed-site dialogs: the registration
// number, whether it is a specialised landfill and whether it lies within
// the industrial zone, and the place factor (1 or 0,3). A change of a
// characteristic picks the matching factor; a factor the characteristics do
// not match needs the user's confirmation.
class TFraFixedWastePanel : public QWidget
{
    Q_OBJECT

public:
    explicit TFraFixedWastePanel(QWidget* parent = nullptr);

    static constexpr int PanelHeight = 223;
    static QString MismatchQuestion();

    QString RegNv() const;
    bool SpecPolygon() const;
    bool PromZona() const;
    double PlaceFactor() const;
    void SetValues(const QString& regNv, bool specPolygon, bool promZona, double placeFactor);

private:
    QRadioButton* Choice(const char* name, const QString& text);
    void SelectFactor(double factor);
    double Matching() const;
    void CharacteristicChanged();
    void FactorChosen();

    QLineEdit* m_edtRegNv = nullptr;
    QRadioButton* m_rbSpecPolygon = nullptr;
    QRadioButton* m_rbNotSpecPolygon = nullptr;
    QRadioButton* m_rbPromZona = nullptr;
    QRadioButton* m_rbNotPromZona = nullptr;
    QComboBox* m_cmbPlaceFactor = nullptr;
};
