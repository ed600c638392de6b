#include "platform/widgets/TcDisabledScope.h"

TcDisabledScope::TcDisabledScope(QWidget* widget) : m_widget(widget)
{
    if (!m_widget)
        return;
    m_wasEnabled = m_widget->isEnabled();
    m_widget->setEnabled(false);
}

TcDisabledScope::~TcDisabledScope()
{
    // The widget may be gone when the action closed its window.
    if (m_widget && m_wasEnabled)
        m_widget->setEnabled(true);
}
