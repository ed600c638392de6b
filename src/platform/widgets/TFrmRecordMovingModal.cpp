/*
 * Builds and shows the one-time notice about reordering rows by dragging. The constructor lays out
 * an information icon beside the wrapped text, with a right-aligned default "ОК" button below.
 * ShowOnce asks TcRecordMovingSettings first and runs the dialog modally on the stack only while
 * Silent() is false. Only the "ОК" handler calls SetSilent, so closing the window by Escape or its
 * close button leaves the notice to appear again next time.
 */
#include "platform/widgets/TFrmRecordMovingModal.h"

#include "storage/TcRecordMovingSettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int kIconSize = 48;
constexpr int kTextWidth = 380;
}

TFrmRecordMovingModal::TFrmRecordMovingModal(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TFrmRecordMovingModal"));
    setWindowTitle(QStringLiteral("Изменение порядка строк"));

    imgPicture = new QLabel(this);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    imgPicture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    imgPicture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(kIconSize));
    imgPicture->setAccessibleName(QStringLiteral("Информация"));

    lblMessage = new QLabel(Text(), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setWordWrap(true);
    // The minimum width sets where the text wraps, so the dialog's height follows the number of
    // wrapped lines.
    lblMessage->setMinimumWidth(kTextWidth);

    btnOk = new QPushButton(QStringLiteral("ОК"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // As the default button, "ОК" is triggered by Enter, which also records the notice as shown.
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &TFrmRecordMovingModal::btnOkClick);

    auto* message = new QHBoxLayout;
    message->addWidget(imgPicture);
    message->addWidget(lblMessage, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(message);
    layout->addLayout(buttons);
    // SetFixedSize makes the dialog take the layout's size hint and keeps the user from resizing
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TFrmRecordMovingModal::Text()
{
    return QStringLiteral("В программе добавлена возможность изменения порядка строк путем перетаскивания. Для "
                          "изменения позиции строки нужно «зацепить» мышкой ячейку с порядковым номером строки и "
                          "перетащить ее в нужное место.\n\nВы можете включить/отключить данную функцию в окне "
                          "настроек программы.");
}

void TFrmRecordMovingModal::ShowOnce(QWidget* owner)
{
    if (TcRecordMovingSettings::Silent())
        return;
    TFrmRecordMovingModal dialog(owner);
    dialog.exec();
}

void TFrmRecordMovingModal::btnOkClick()
{
    // The flag is stored before the dialog closes, so ShowOnce returns at once on every later
    // call.
    TcRecordMovingSettings::SetSilent();
    accept();
}
