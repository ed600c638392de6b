#include "shell/TTundravisApplication.h"

#include "base/log/TErMessage.h"
#include "storage/TcDbFailure.h"

TTundravisApplication::TTundravisApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool TTundravisApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowError(error);
    }
    return false;
}

void TTundravisApplication::ShowError(const std::exception& error)
{
    TErMessage::Error(TcDbFailure::Report(error));
}
