// tundravis-screens grab FILE.png: saves the whole screen of the current X
// display, every window on it included.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 3 || args.at(1) != QStringLiteral("grab")) {
        std::fprintf(stderr, "usage: tundravis-screens grab FILE.png\n");
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !screen->grabWindow(0).save(args.at(2), "PNG")) {
        std::fprintf(stderr, "cannot grab the screen into %s\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
