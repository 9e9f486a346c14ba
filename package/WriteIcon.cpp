// Writes the program's icon into a folder laid out as an icon theme: write-icon <folder> <side>...
#include "widgets/Icons.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments().sliced(1);
    if (arguments.size() < 2) {
        std::fputs("write-icon <folder> <side>...\n", stderr);
        return EXIT_FAILURE;
    }
    const QDir theme(arguments.first());
    for (const QString& side : arguments.sliced(1)) {
        const QString folder = u"%1x%1/apps"_s.arg(side);
        const QString path = theme.filePath(folder + u"/pekova.png"_s);
        if (!theme.mkpath(folder) || !pekova::applicationPicture(side.toInt()).save(path)) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
