/*
 * Command-line entry with two modes: grab saves one picture of the primary screen to a file, and
 * gallery runs TcGallery over a folder with error messages routed to message boxes. Any other
 * argument count or mode prints the usage and exits with 2.
 */
#include "TcGallery.h"
#include "base/log/TErMessage.h"
#include "platform/widgets/TErMessageBoxes.h"
#include "shell/TTundravisApplication.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: tundravis-screens grab FILE.png | gallery DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    TTundravisApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3)
        return Usage();
    if (args.at(1) == QStringLiteral("grab"))
        return TcGallery::Grab(args.at(2)) ? 0 : 1;
    if (args.at(1) == QStringLiteral("gallery")) {
        TErMessage::SetBackend(std::make_shared<TErMessageBoxes>());
        return TcGallery(args.at(2)).Run();
    }
    return Usage();
}
