#include "shell/TTundravisApplication.h"

#include "base/TcError.h"
#include "base/log/TErMessage.h"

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
    const auto* own = dynamic_cast<const TcError*>(&error);
    TErMessage::Error(own ? own->Message() : QString::fromLocal8Bit(error.what()));
}
