/*
 * Builds a two-button row. The confirm button is the default and calls the given function, with
 * the dialog as connection context; Cancel rejects the dialog.
 */
#include "platform/widgets/TcDialogButtons.h"

#include <QDialog>
#include <QPushButton>

TcDialogButtons::TcDialogButtons(QDialog* dialog, const QString& confirmText, const QString& confirmName,
                                 const std::function<void()>& confirm)
    : QDialogButtonBox(dialog), m_confirm(addButton(confirmText, QDialogButtonBox::AcceptRole)),
      m_cancel(addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole))
{
    m_confirm->setObjectName(confirmName);
    m_confirm->setDefault(true);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    // Without auto-default, Cancel does not take over Enter when it has the focus.
    m_cancel->setAutoDefault(false);
    // The box's own accepted/rejected are not used: the confirmation decides.
    connect(m_confirm, &QPushButton::clicked, dialog, confirm);
    connect(m_cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}
