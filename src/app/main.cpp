#include "base/TcNumericLocale.h"
#include "base/log/TErMessage.h"
#include "platform/widgets/TErMessageBoxes.h"
#include "platform/widgets/TcAppIcon.h"
#include "shell/TApplicationController.h"
#include "shell/TTundravisApplication.h"

#include <cstdlib>
#include <ctime>
#include <exception>

int main(int argc, char** argv)
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    TTundravisApplication app(argc, argv);
    // Files never follow the user's number format; QLocale still shows it.
    TcNumericLocale::UseCForProcess();
    // Every window, message boxes included, shows the program's icon; the
    // desktop matches the windows to the menu entry tundravis.desktop.
    QApplication::setWindowIcon(TcAppIcon::Icon());
    QGuiApplication::setDesktopFileName(QStringLiteral("tundravis"));
    // Before anything can show a message: real boxes instead of recording.
    TErMessage::SetBackend(std::make_shared<TErMessageBoxes>());
    try {
        TApplicationController controller;
        return controller.Run();
    } catch (...) {
        // Start-up errors end the program after the user has seen them.
        TTundravisApplication::ShowError(std::current_exception());
        return 1;
    }
}
