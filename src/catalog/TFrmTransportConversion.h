#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;

// Converts the litres of a fuel into the unit of its payment norm: tonnes
// through the fuel's density, or thousand cubic metres for a gaseous fuel
// (density 0), whose density is then not shown. The result follows every
// change of the litres or of the density; "ОК" takes it into ResultTonnes.
class TFrmTransportConversion : public QDialog
{
    Q_OBJECT

public:
    TFrmTransportConversion(QWidget* owner, const QString& fuelName);

    // The converted amount; valid once the dialog is accepted.
    double ResultTonnes() const { return m_resultTonnes; }
    double Density() const { return density; }

private Q_SLOTS:
    void edtLitersChange();
    void edtDensityChange();
    void btnOkClick();

private:
    void CreateWidgets(const QString& fuelName);
    void Recalculate();

    double density = 0.0;
    double m_resultTonnes = 0.0;
    std::optional<double> m_result;
    QLabel* lblSubstance = nullptr;
    QLabel* lblDensity = nullptr;
    QLineEdit* edtDensity = nullptr;
    QLineEdit* edtLiters = nullptr;
    QLabel* lblResult = nullptr;
    QLineEdit* edtResult = nullptr;
};
