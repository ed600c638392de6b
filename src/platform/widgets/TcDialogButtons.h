#pragma once

#include <QDialogButtonBox>

#include <functional>

class QDialog;
class QPushButton;

// The button row of a dialog that checks before it closes: the default
// button runs the dialog's own confirmation (which accepts when it is
// satisfied), "Отмена" rejects.
class TcDialogButtons : public QDialogButtonBox
{
    Q_OBJECT

public:
    TcDialogButtons(QDialog* dialog, const QString& confirmText, const QString& confirmName,
                    const std::function<void()>& confirm);

    QPushButton* Confirm() const { return m_confirm; }
    QPushButton* Cancel() const { return m_cancel; }

private:
    QPushButton* m_confirm;
    QPushButton* m_cancel;
};
