#pragma once

#include "base/log/TErMessageBackend.h"

#include <QObject>

class QMessageBox;
class QWidget;

// The message backend of the GUI: warnings in the program's own dialog
// (TFrmModalOk), everything else in a standard message box, all modal and
// with the caption TErMessage passes. The owner, when it is a widget, parents
// the box; otherwise the active window does. Must run on the GUI thread.
class TErMessageBoxes : public QObject, public TErMessageBackend
{
    Q_OBJECT

public:
    int Show(TErMessageKind kind, const QString& caption, const QString& text, QObject* owner) override;

protected:
    // Keeps boxes without an escape button open on Escape and on closing.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QWidget* OwnerWidget(QObject* owner);
    int ShowWarning(const QString& text, QWidget* parent);
    int ShowBox(TErMessageKind kind, const QString& caption, const QString& text, QWidget* parent);
    void SetUpButtons(QMessageBox& box, TErMessageKind kind);
    static int Answer(const QMessageBox& box);
};
