#pragma once

#include <QApplication>

#include <exception>

// The application object. An error that escapes an event handler is shown to
// the user in an error box and the program goes on, so one failed command
// does not end the session.
class TTundravisApplication : public QApplication
{
    Q_OBJECT

public:
    TTundravisApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    static void ShowError(const std::exception& error);
};
