#pragma once

#include <QApplication>

#include <exception>

// The application object. An error that escapes an event handler is logged
// and shown to the user in an error box, and the program goes on, so one
// failed command does not end the session.
class TTundravisApplication : public QApplication
{
    Q_OBJECT

public:
    TTundravisApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs one delivery of an event the way notify does: whatever it throws
    // is logged and shown, and the delivery counts as not handled.
    template <typename Delivery>
    static bool Deliver(Delivery&& delivery)
    {
        try {
            return delivery();
        } catch (...) {
            ShowError(std::current_exception());
        }
        return false;
    }

    // Logs the error and shows the user the text TcDbFailure gives for it.
    static void ShowError(const std::exception_ptr& error);
};
