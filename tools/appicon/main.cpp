// Writes the program's icon for the desktop's theme:
//   tundravis-appicon DIR
// gives DIR/hicolor/<n>x<n>/apps/tundravis.png for each size of TcAppIcon.
#include "platform/widgets/TcAppIcon.h"

#include <QDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    // Drawing into an image needs neither a display nor a font, so no
    // application object either.
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: tundravis-appicon DIR\n";
        return 2;
    }
    const QDir base(QString::fromLocal8Bit(argv[1]));
    for (const int size : TcAppIcon::Sizes()) {
        const QString folder = base.filePath(QStringLiteral("hicolor/%1x%1/apps").arg(size));
        const QString file = QDir(folder).filePath(QStringLiteral("tundravis.png"));
        if (!QDir().mkpath(folder) || !TcAppIcon::Paint(size).save(file, "PNG")) {
            err << "Cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
