#include "platform/widgets/TErMessageBoxes.h"

#include "base/log/TErMessage.h"
#include "platform/widgets/TFrmModalOk.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {

QString DisplayText(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QMessageBox::Icon IconOf(TErMessageKind kind)
{
    switch (kind) {
    case TErMessageKind::Info:
        return QMessageBox::Information;
    case TErMessageKind::Error:
        return QMessageBox::Critical;
    case TErMessageKind::Warning:
    case TErMessageKind::YesNoWarning:
        return QMessageBox::Warning;
    default:
        return QMessageBox::Question;
    }
}

// Room a title bar takes besides its text: the icon and three buttons.
constexpr int kTitleBarExtra = 160;

} // namespace

int TErMessageBoxes::Show(TErMessageKind kind, const QString& caption, const QString& text, QObject* owner,
                          TErRisk risk)
{
    QWidget* parent = OwnerWidget(owner);
    if (kind == TErMessageKind::Warning)
        return ShowWarning(text, parent);
    return ShowBox(kind, caption, text, parent, risk);
}

QWidget* TErMessageBoxes::OwnerWidget(QObject* owner)
{
    if (auto* widget = qobject_cast<QWidget*>(owner))
        return widget->window();
    return QApplication::activeWindow();
}

int TErMessageBoxes::ShowWarning(const QString& text, QWidget* parent)
{
    TFrmModalOk dialog(parent);
    dialog.SetMessage(text);
    dialog.exec();
    return TErMessage::mrOk;
}

int TErMessageBoxes::ShowBox(TErMessageKind kind, const QString& caption, const QString& text, QWidget* parent,
                             TErRisk risk)
{
    QMessageBox box(IconOf(kind), caption, DisplayText(text), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    SetUpButtons(box, kind, risk);
    FitTitle(box);
    box.exec();
    return Answer(box);
}

// A short question makes a narrow box, whose title the window manager cuts:
// the box is kept at least as wide as its title bar needs. A message box
// sizes itself from its layout, so the width goes in as a spacer.
void TErMessageBoxes::FitTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont title = box.font();
    title.setBold(true);
    const int width = QFontMetrics(title).horizontalAdvance(box.windowTitle()) + kTitleBarExtra;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// Button texts are set here so that the boxes speak Russian without Qt's
// translation files. The escape button also answers the window's close
// button; the default button takes the focus, so Enter and Space press it.
void TErMessageBoxes::SetUpButtons(QMessageBox& box, TErMessageKind kind, TErRisk risk)
{
    const bool destructive = risk == TErRisk::Destructive;
    switch (kind) {
    case TErMessageKind::OkCancel:
        box.addButton(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
        box.addButton(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
        box.setDefaultButton(destructive ? QMessageBox::Cancel : QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case TErMessageKind::YesNo:
    case TErMessageKind::YesNoWarning:
        box.addButton(QMessageBox::Yes)->setText(QStringLiteral("Да"));
        box.addButton(QMessageBox::No)->setText(QStringLiteral("Нет"));
        box.setDefaultButton(destructive ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        break;
    default:
        box.addButton(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
        break;
    }
}

int TErMessageBoxes::Answer(const QMessageBox& box)
{
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return TErMessage::mrOk;
    case QMessageBox::Yes:
        return TErMessage::mrYes;
    case QMessageBox::No:
        return TErMessage::mrNo;
    default:
        return TErMessage::mrCancel;
    }
}
