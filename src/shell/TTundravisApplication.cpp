/*
 * Sends every event delivery through Deliver, so anything thrown while an event is handled is
 * caught and shown with TcDbFailure's report text, and notify returns false.
 */
#include "shell/TTundravisApplication.h"

#include "base/log/TErMessage.h"
#include "storage/TcDbFailure.h"

TTundravisApplication::TTundravisApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool TTundravisApplication::notify(QObject* receiver, QEvent* event)
{
    return Deliver([&] { return QApplication::notify(receiver, event); });
}

void TTundravisApplication::ShowError(const std::exception_ptr& error)
{
    TErMessage::Error(TcDbFailure::Report(error));
}
