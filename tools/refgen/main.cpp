// Generates the reference database "objects.dll" from the CSV sources under
// data/reference/. Run by the build; usable by hand after editing the data:
//   tundravis-refgen <source folder> <target file>

#include "base/TcError.h"
#include "model/reference/TcReferenceBuilder.h"
#include "platform/jet/JetError.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        err << "Usage: tundravis-refgen <source folder> <target file>\n";
        return 2;
    }
    try {
        TcReferenceBuilder(args.at(1)).Build(args.at(2));
    } catch (const TcError& error) {
        err << error.Message() << '\n';
        return 1;
    } catch (const JetError& error) {
        err << error.Message() << '\n';
        return 1;
    }
    return 0;
}
