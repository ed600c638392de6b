#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The program's own warning dialog: a picture on the left, the message on the
// right and one "ОК" button below. The design client area is 407 x 122; on
// showing, the label is fitted to its text and a long message grows the
// dialog downwards while a short one is centred vertically. The dialog owns
// its widgets; the caller creates, executes and frees it.
class TFrmModalOk : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kClientWidth = 407;
    static constexpr int kDesignHeight = 122;

    explicit TFrmModalOk(QWidget* parent = nullptr);

    void SetMessage(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateWidgets();
    void FitToText();
    void PlaceWidgets(int clientHeight, int labelTop, int labelHeight);
    void CentreOnScreen();

    QLabel* imgPicture = nullptr;
    QWidget* pnlRight = nullptr;
    QLabel* lblMessage = nullptr;
    QWidget* pnlBottom = nullptr;
    QPushButton* btnOk = nullptr;
};
