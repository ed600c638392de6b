#include "platform/widgets/TErMessageBoxes.h"

#include "base/log/TErMessage.h"
#include "platform/widgets/TFrmModalOk.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace {

const char* const kNoEscape = "tundravisNoEscape";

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

} // namespace

int TErMessageBoxes::Show(TErMessageKind kind, const QString& caption, const QString& text, QObject* owner)
{
    QWidget* parent = OwnerWidget(owner);
    if (kind == TErMessageKind::Warning)
        return ShowWarning(text, parent);
    return ShowBox(kind, caption, text, parent);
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

int TErMessageBoxes::ShowBox(TErMessageKind kind, const QString& caption, const QString& text, QWidget* parent)
{
    QMessageBox box(IconOf(kind), caption, DisplayText(text), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    SetUpButtons(box, kind);
    box.exec();
    return Answer(box);
}

// Button texts are set here so that the boxes speak Russian without Qt's
// translation files.
void TErMessageBoxes::SetUpButtons(QMessageBox& box, TErMessageKind kind)
{
    switch (kind) {
    case TErMessageKind::OkCancel:
        box.addButton(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
        box.addButton(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case TErMessageKind::YesNo:
    case TErMessageKind::YesNoWarning:
        box.addButton(QMessageBox::Yes)->setText(QStringLiteral("Да"));
        box.addButton(QMessageBox::No)->setText(QStringLiteral("Нет"));
        box.setDefaultButton(QMessageBox::Yes);
        // Only the two buttons answer: no Escape, no close button.
        box.setWindowFlags((box.windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
                           & ~Qt::WindowCloseButtonHint);
        box.setProperty(kNoEscape, true);
        box.installEventFilter(this);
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

bool TErMessageBoxes::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->property(kNoEscape).toBool())
        return false;
    if (event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::KeyPress)
        return static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel);
    return false;
}
