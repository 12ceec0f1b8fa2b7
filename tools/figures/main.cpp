// Draws the title picture and the picture of every exercise and setup step into a folder.
//
//   velk-figures <titles file> <output folder> [--sheet <contact sheet.png>]
//   velk-figures <titles file> <output folder> --titles-only
//
// The titles file has one line per title picture: its file name, a tab, the lettered title.
// Every title picture "<name>_title.gif" comes with a picture "<name>.gif" drawn by the scene
// of that name; a title without a scene, or a scene without a title, stops the run.
// With --titles-only it draws the title pictures alone: the figures carry no words, so a
// translated titles file needs only its own titles, and the figures of the English run serve
// every language.

#include "GifWriter.h"
#include "HouseStyle.h"
#include "IcoWriter.h"
#include "Scenes.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>

#include <cstdio>
#include <exception>
#include <map>
#include <stdexcept>

namespace {

std::map<QString, QString> readTitles(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read the titles file " + path.toStdString());
    std::map<QString, QString> titles;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QString suffix = QStringLiteral("_title.gif");
        if (fields.size() != 2 || !fields[0].endsWith(suffix))
            throw std::runtime_error("bad line in " + path.toStdString() + ": " +
                                     line.toStdString());
        titles[fields[0].chopped(suffix.size())] = fields[1].trimmed();
    }
    return titles;
}

// All pictures side by side with their names, for a person to look over.
QImage contactSheet(const std::vector<std::pair<QString, QImage>>& pictures)
{
    const int columns = 7;
    const QSize cell(237 + 16, 56 / 2 + 358 + 40);
    const int rows = (static_cast<int>(pictures.size()) / 2 + columns - 1) / columns;
    QImage sheet(cell.width() * columns, cell.height() * rows, QImage::Format_RGB32);
    sheet.fill(velk::art::colour::paper);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setFont(velk::art::houseFont(12));
    for (std::size_t i = 0; i + 1 < pictures.size(); i += 2) {
        const int index = static_cast<int>(i / 2);
        const QPoint origin((index % columns) * cell.width() + 8,
                            (index / columns) * cell.height() + 8);
        const QImage& title = pictures[i].second;
        p.drawImage(QRect(origin, QSize(237, 237 * title.height() / title.width())), title);
        p.drawImage(origin + QPoint(0, 30), pictures[i + 1].second);
        p.setPen(velk::art::colour::ink);
        p.drawText(origin + QPoint(0, 30 + 358 + 16), pictures[i + 1].first);
    }
    return sheet;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool titlesOnly = args.size() == 4 && args[3] == QStringLiteral("--titles-only");
    if (args.size() != 3 && !titlesOnly &&
        !(args.size() == 5 && args[3] == QStringLiteral("--sheet"))) {
        std::fprintf(stderr, "usage: velk-figures <titles file> <output folder> [--sheet <png>]\n"
                             "       velk-figures <titles file> <output folder> --titles-only\n");
        return 2;
    }
    try {
        velk::art::loadHouseFont(velk::art::defaultFontDir());
        std::map<QString, QString> titles = readTitles(args[1]);
        const QDir out(args[2]);
        if (!QDir().mkpath(out.path()))
            throw std::runtime_error("cannot make the folder " + out.path().toStdString());
        std::vector<std::pair<QString, QImage>> drawn;
        for (const figures::Scene& scene : figures::scenes()) {
            const auto title = titles.find(scene.name);
            if (title == titles.end())
                throw std::runtime_error("no title for the picture " + scene.name.toStdString());
            const auto accent = scene.name.startsWith(QStringLiteral("setup"))
                                    ? velk::art::setupAccent()
                                    : velk::art::exerciseAccent();
            using velk::art::scaledName;
            for (const int scale : velk::art::pictureScales) {
                if (scale == 1)
                    continue;
                // The variant for high-density screens, drawn afresh at that scale.
                velk::art::writeGif(
                    velk::art::renderTitle(title->second, accent, scale),
                    out.filePath(scaledName(scene.name + QStringLiteral("_title.gif"), scale)));
                if (titlesOnly)
                    continue;
                velk::art::writeGif(
                    scene.render(scale),
                    out.filePath(scaledName(scene.name + QStringLiteral(".gif"), scale)));
            }
            QImage titleImage = velk::art::renderTitle(title->second, accent);
            velk::art::writeGif(titleImage,
                                out.filePath(scene.name + QStringLiteral("_title.gif")));
            if (titlesOnly) {
                titles.erase(title);
                continue;
            }
            QImage picture = scene.render(1);
            velk::art::writeGif(picture, out.filePath(scene.name + QStringLiteral(".gif")));
            drawn.emplace_back(scene.name + QStringLiteral("_title"), std::move(titleImage));
            drawn.emplace_back(scene.name, std::move(picture));
            titles.erase(title);
        }
        if (!titles.empty())
            throw std::runtime_error("no picture is drawn for the title " +
                                     titles.begin()->first.toStdString());
        if (args.size() == 5)
            velk::art::writePng(contactSheet(drawn), args[4]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velk-figures: %s\n", error.what());
        return 1;
    }
    return 0;
}
