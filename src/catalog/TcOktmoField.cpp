/*
 * Wraps a read-only line edit and a "..." button into one field that shows an OKTMO code with its
 * territory. SetCode fills it from the classifier through TcOktmoText, without emitting any
 * signal. Select, reached from the button or a double-click caught by eventFilter, runs
 * TFrmSelectOKTMO modally; only an accepted choice replaces the code and emits CodeChanged.
 */
#include "catalog/TcOktmoField.h"

#include "catalog/TFrmSelectOKTMO.h"
#include "model/TcOktmoText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

TcOktmoField::TcOktmoField(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    edtOktmo = new QLineEdit(this);
    edtOktmo->setObjectName(QStringLiteral("edtOktmo"));
    edtOktmo->setReadOnly(true);
    // The label names the row, not the field inside it.
    edtOktmo->setAccessibleName(QStringLiteral("ОКТМО"));
    edtOktmo->setToolTip(QStringLiteral("Двойной щелчок - выбор ОКТМО"));
    edtOktmo->installEventFilter(this);
    btnSelectOktmo = new QToolButton(this);
    btnSelectOktmo->setObjectName(QStringLiteral("btnSelectOktmo"));
    btnSelectOktmo->setText(QStringLiteral("..."));
    btnSelectOktmo->setToolTip(QStringLiteral("Выбрать ОКТМО"));
    btnSelectOktmo->setAccessibleName(QStringLiteral("Выбрать ОКТМО"));
    connect(btnSelectOktmo, &QToolButton::clicked, this, &TcOktmoField::Select);
    layout->addWidget(edtOktmo, 1);
    layout->addWidget(btnSelectOktmo);
    // The read-only edit has nothing to type, so focus on the field lands on the button.
    setFocusProxy(btnSelectOktmo);
}

void TcOktmoField::SetCode(const QString& code)
{
    Show(code, TcOktmoText::Region(code));
}

void TcOktmoField::Select()
{
    // The picker is parented to the top-level window rather than to this small widget.
    TFrmSelectOKTMO picker(window());
    if (picker.exec() != QDialog::Accepted)
        return;
    Show(picker.SelectedOktmo(), picker.SelectedOktmoRegion());
    // Emitted after Show, so listeners reading Code() already see the new value.
    Q_EMIT CodeChanged(m_code);
}

void TcOktmoField::Show(const QString& code, const QString& region)
{
    m_code = code;
    // A code "123" with territory "T" reads "[123] T"; an empty code leaves no brackets.
    edtOktmo->setText(code.isEmpty() ? QString() : QLatin1Char('[') + code + QStringLiteral("] ") + region);
    // The start of the text, with the code, stays visible in a narrow box.
    edtOktmo->setCursorPosition(0);
}

bool TcOktmoField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtOktmo && event->type() == QEvent::MouseButtonDblClick) {
        Select();
        // The double-click is consumed, so the line edit doesn't also select a word.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
