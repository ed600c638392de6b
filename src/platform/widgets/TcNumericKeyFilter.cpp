/*
 * Filters a decimal field in two steps. eventFilter lets TcNumFormatter decide on each printable
 * key before it is typed. CleanText then rewrites the whole text after every change, which also
 * covers pasted text and the replacements the filter inserts.
 */
#include "platform/widgets/TcNumericKeyFilter.h"

#include "base/TcNumFormatter.h"
#include "base/TcTextField.h"

#include <QKeyEvent>
#include <QLineEdit>

TcNumericKeyFilter::TcNumericKeyFilter(QLineEdit* field, int decimals)
    : QObject(field), m_field(field), m_decimals(decimals)
{
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, &TcNumericKeyFilter::CleanText);
}

bool TcNumericKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_field || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Navigation, deletion and shortcuts (paste included) pass; pasted text is
    // cleaned after the change.
    if (key->text().isEmpty() || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QChar typed = key->text().at(0);
    // Control characters such as Backspace, Tab or Enter reach the field unchanged.
    if (typed.unicode() < 0x20)
        return false;
    const TcTextField field{m_field->text(), m_field->cursorPosition()};
    const QChar accepted = TcNumFormatter::OnPressTextBox(field, typed);
    if (accepted == TcNumFormatter::NoKey)
        return true;
    // A replacement is inserted in place of the typed key, and the original key is swallowed.
    if (accepted != typed) {
        m_field->insert(QString(accepted));
        return true;
    }
    return false;
}

void TcNumericKeyFilter::CleanText()
{
    if (m_cleaning)
        return;
    const TcTextField field{m_field->text(), m_field->cursorPosition()};
    const TcTextField clean = m_decimals < 0 ? TcNumFormatter::OnChangeTextBox(field)
                                             : TcNumFormatter::OnChangeRoundedTextBox(field, m_decimals);
    // Only a changed text is written back; a different cursor alone is left as it is.
    if (clean.text == field.text)
        return;
    // setText emits textChanged again, and the flag stops that from re-entering the cleanup.
    m_cleaning = true;
    m_field->setText(clean.text);
    m_field->setCursorPosition(clean.cursor);
    m_cleaning = false;
}
