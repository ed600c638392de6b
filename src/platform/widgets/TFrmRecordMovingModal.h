#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// Explains, once, that rows are reordered by dragging their record number:
// a picture, the text and "ОК", centred on its owner. "ОК" stores that the
// explanation was shown (TcRecordMovingSettings::SetSilent); closing the
// window otherwise stores nothing.
class TFrmRecordMovingModal : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmRecordMovingModal(QWidget* owner = nullptr);

    static QString Text();
    // Shows the explanation modally unless it was shown before.
    static void ShowOnce(QWidget* owner);

private:
    void btnOkClick();

    QLabel* imgPicture = nullptr;
    QLabel* lblMessage = nullptr;
    QPushButton* btnOk = nullptr;
};
