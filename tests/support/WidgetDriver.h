#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Drives windows by the object names of their controls, as a user would.
class WidgetDriver
{
public:
    template <typename T>
    static T* Child(const QObject& window, const char* name)
    {
        T* child = window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // Replaces the field's text by typing, so the field's input filter
    // applies. Characters beyond ASCII (Cyrillic) are sent as key events
    // without a key code, as an input method sends them.
    static void Type(QLineEdit* field, const QString& text)
    {
        field->selectAll();
        field->del();
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(field, static_cast<char>(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Runs the action on the next modal window that opens, once the current
    // call has opened it; the action must close it.
    static void WhenModal(std::function<void(QWidget*)> action)
    {
        QTimer::singleShot(0, [action = std::move(action)] {
            QWidget* modal = QApplication::activeModalWidget();
            EXPECT_NE(modal, nullptr);
            if (modal)
                action(modal);
        });
    }
};
