#pragma once

#include "base/log/TErMessageBackend.h"

#include <QObject>

class QMessageBox;
class QWidget;

// The message backend of the GUI: warnings in the program's own dialog
// (TFrmModalOk), everything else in a standard message box, all modal and
// with the caption TErMessage passes. The owner, when it is a widget, parents
// the box; otherwise the active window does. Must run on the GUI thread.
// Escape and the window's close button answer a question with "Нет" or
// "Отмена"; a destructive question has that answer as its default button.
class TErMessageBoxes : public QObject, public TErMessageBackend
{
    Q_OBJECT

public:
    int Show(TErMessageKind kind, const QString& caption, const QString& text, QObject* owner, TErRisk risk) override;

private:
    static QWidget* OwnerWidget(QObject* owner);
    static int ShowWarning(const QString& text, QWidget* parent);
    static int ShowBox(TErMessageKind kind, const QString& caption, const QString& text, QWidget* parent, TErRisk risk);
    static void FitTitle(QMessageBox& box);
    static void SetUpButtons(QMessageBox& box, TErMessageKind kind, TErRisk risk);
    static int Answer(const QMessageBox& box);
};
