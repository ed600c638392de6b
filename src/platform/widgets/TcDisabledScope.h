#pragma once

#include <QPointer>
#include <QWidget>

// Keeps a widget disabled while an action runs and gives it back the state
// it had, on every way out of the scope, an exception included. The one way
// the windows restore UI state (with DataGridFreeze and TFrmWait::Show).
class TcDisabledScope
{
public:
    explicit TcDisabledScope(QWidget* widget);
    ~TcDisabledScope();
    TcDisabledScope(const TcDisabledScope&) = delete;
    TcDisabledScope& operator=(const TcDisabledScope&) = delete;

private:
    QPointer<QWidget> m_widget;
    bool m_wasEnabled = false;
};
