// velk-art: draws VELK's window pictures, buttons and icons, and the contact sheet for review.
//   velk-art images <art source folder> <output folder>
//   velk-art images <art source folder> <output folder> <language>   (the pictures with words)
//   velk-art sheet <pictures folder> <out.png>

#include "ContactSheet.h"
#include "HouseStyle.h"
#include "PictureSet.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    // Drawing needs no screen; the offscreen platform keeps the output the same on any machine.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        velk::art::loadHouseFont(velk::art::defaultFontDir());
        if (args.size() == 4 && args[1] == QLatin1String("images")) {
            const QStringList written =
                velk::art::writeAllPictures(args[2], args[3], QStringLiteral(VELK_VERSION));
            std::printf("velk-art: %lld pictures written to %s\n",
                        static_cast<long long>(written.size()), qPrintable(args[3]));
            return 0;
        }
        if (args.size() == 5 && args[1] == QLatin1String("images")) {
            const QStringList written = velk::art::writeWordPictures(
                args[2], args[3], QStringLiteral(VELK_VERSION), args[4]);
            std::printf("velk-art: %lld pictures in %s written to %s\n",
                        static_cast<long long>(written.size()), qPrintable(args[4]),
                        qPrintable(args[3]));
            return 0;
        }
        if (args.size() == 4 && args[1] == QLatin1String("sheet")) {
            const QImage sheet = velk::art::renderContactSheet(args[2]);
            if (!sheet.save(args[3], "PNG")) {
                std::fprintf(stderr, "velk-art: cannot write %s\n", qPrintable(args[3]));
                return 1;
            }
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velk-art: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: velk-art images <art folder> <output folder> [<language>]\n"
                         "       velk-art sheet <pictures folder> <out.png>\n");
    return 2;
}
