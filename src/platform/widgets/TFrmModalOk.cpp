#include "platform/widgets/TFrmModalOk.h"

#include "base/log/TErMessage.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <cmath>

namespace {

constexpr int kPictureWidth = 73;
constexpr int kPictureHeight = 77;
constexpr int kRightWidth = 335;
constexpr int kLabelMargin = 10;
constexpr int kLabelWidth = kRightWidth - 2 * kLabelMargin;
constexpr int kBottomHeight = 45;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 33;
constexpr int kButtonMargin = 5;
// Labels up to this height fit the design height and are centred in it.
constexpr int kShortLabel = 55;
constexpr int kIconSize = 48;

} // namespace

TFrmModalOk::TFrmModalOk(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmModalOk"));
    setWindowTitle(TErMessage::Caption());
    // Font matching falls back to a similar face where Tahoma is missing.
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    CreateWidgets();
    setFixedSize(kClientWidth, kDesignHeight);
}

void TFrmModalOk::CreateWidgets()
{
    imgPicture = new QLabel(this);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    imgPicture->setAlignment(Qt::AlignCenter);
    imgPicture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(kIconSize));

    pnlRight = new QWidget(this);
    pnlRight->setObjectName(QStringLiteral("pnlRight"));
    lblMessage = new QLabel(pnlRight);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    btnOk = new QPushButton(QStringLiteral("ОК"), pnlBottom);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnOk->setAutoDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    // Escape is handled by QDialog (the button is the cancel button as well).

    PlaceWidgets(kDesignHeight, kLabelMargin, kShortLabel);
}

void TFrmModalOk::SetMessage(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lblMessage->setText(shown);
}

void TFrmModalOk::showEvent(QShowEvent* event)
{
    FitToText();
    CentreOnScreen();
    QDialog::showEvent(event);
}

// A label taller than the design room grows the dialog by the difference, the
// picture keeping its place at the top; a shorter one is centred vertically
// (halves round to even).
void TFrmModalOk::FitToText()
{
    const int height = lblMessage->heightForWidth(kLabelWidth);
    if (height > kShortLabel) {
        const int clientHeight = kDesignHeight + height - kShortLabel;
        setFixedSize(kClientWidth, clientHeight);
        PlaceWidgets(clientHeight, kLabelMargin, height);
    } else {
        const int top = static_cast<int>(std::lrint((kShortLabel - height) / 2.0)) + kLabelMargin;
        setFixedSize(kClientWidth, kDesignHeight);
        PlaceWidgets(kDesignHeight, top, height);
    }
}

void TFrmModalOk::PlaceWidgets(int clientHeight, int labelTop, int labelHeight)
{
    const int topHeight = clientHeight - kBottomHeight;
    imgPicture->setGeometry(0, 0, kPictureWidth, kPictureHeight);
    pnlRight->setGeometry(kClientWidth - kRightWidth, 0, kRightWidth, topHeight);
    lblMessage->setGeometry(kLabelMargin, labelTop, kLabelWidth, labelHeight);
    pnlBottom->setGeometry(0, topHeight, kClientWidth, kBottomHeight);
    btnOk->setGeometry(kClientWidth - kButtonMargin - kButtonWidth, (kBottomHeight - kButtonHeight) / 2, kButtonWidth,
                       kButtonHeight);
}

void TFrmModalOk::CentreOnScreen()
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
