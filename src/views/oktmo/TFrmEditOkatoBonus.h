#pragma once

#include <QDialog>

#include <array>

class QLineEdit;

// Editing of the reliefs of an OKTMO section, declaration lines 040, 050 and
// 060. Accepted once the three amounts were stored; each must be a number in
// the program's number format (an empty box counts as 0) and not below 0.
//
// Names of the controls: edtPrivelegeMp, edtPrivelegeScb, edtPrivelegeSewage
// (labelled lblPrivelegeMp ...), btnSave, btnCancel.
class TFrmEditOkatoBonus : public QDialog
{
    Q_OBJECT

public:
    TFrmEditOkatoBonus(QWidget* owner, int objectId);

    // Longest text a box takes: more digits than a double keeps.
    static constexpr int kMaxLength = 30;

public Q_SLOTS:
    void Save();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void Load();
    // The boxes' values, or false after the warning when one is no number.
    bool ReadValues(std::array<double, 3>& values);

    int m_objectId;
    std::array<QLineEdit*, 3> m_boxes{};
};
