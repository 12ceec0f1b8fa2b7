#include "PictureSet.h"

#include "AppIcon.h"
#include "GifWriter.h"
#include "HouseStyle.h"
#include "IcoWriter.h"
#include "IntroPages.h"
#include "PictureWords.h"
#include "WindowPictures.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

#include <stdexcept>

namespace velk::art {

namespace {

using GifOut = std::function<void(const QString&, const QImage&)>;

// The buttons, notes and window backgrounds at one scale.
void writeWindowPictures(const GifOut& gif, const QString& svg, const QString& version,
                         const PictureWords& words, qreal scale)
{
    // Buttons: each part of the program in its own accent, on the paper of its window, apart from
    // the introduction's, which stand on its light footer.
    struct Part {
        QString prefix;
        Accent accent;
        QColor backdrop;
    };
    const Part exercise{QString(), exerciseAccent(), colour::paper};
    const Part setup{QStringLiteral("ws_"), setupAccent(), colour::paper};
    const Part intro{QStringLiteral("intro_"), brandAccent(), colour::nightLight};
    const Part about{QString(), exerciseAccent(), colour::paper};
    struct Button {
        const Part* part;
        QString base; // the file's name and the key of its label
        bool greyed;
    };
    const std::vector<Button> buttons{
        {&exercise, QStringLiteral("previous"), true}, {&exercise, QStringLiteral("next"), true},
        {&exercise, QStringLiteral("close"), false},   {&setup, QStringLiteral("previous"), true},
        {&setup, QStringLiteral("next"), true},        {&setup, QStringLiteral("close"), false},
        {&intro, QStringLiteral("previous"), true},    {&intro, QStringLiteral("next"), false},
        {&intro, QStringLiteral("finish"), false},     {&about, QStringLiteral("ok"), false},
    };
    for (const Button& b : buttons) {
        const QString name = b.part->prefix + b.base;
        const QString label = words.text(b.base);
        const Accent& accent = b.part->accent;
        gif(name + QStringLiteral(".gif"),
            renderButton(label, ButtonState::Normal, accent, b.part->backdrop, scale));
        gif(name + QStringLiteral("_over.gif"),
            renderButton(label, ButtonState::Pressed, accent, b.part->backdrop, scale));
        if (b.greyed)
            gif(name + QStringLiteral("_grey.gif"),
                renderButton(label, ButtonState::Greyed, accent, b.part->backdrop, scale));
    }

    const QString note = words.text(QStringLiteral("note"));
    gif(QStringLiteral("note.gif"), renderNote(exerciseAccent(), false, note, scale));
    gif(QStringLiteral("note_over.gif"), renderNote(exerciseAccent(), true, note, scale));
    gif(QStringLiteral("ws_note.gif"), renderNote(setupAccent(), false, note, scale));

    gif(QStringLiteral("exercise_background.gif"),
        renderViewerBackground(exerciseAccent(), words.text(QStringLiteral("exercises")), scale));
    gif(QStringLiteral("setup_background.gif"),
        renderViewerBackground(setupAccent(), words.text(QStringLiteral("setup")), scale));
    gif(QStringLiteral("about_background.gif"), renderAbout(svg, version, words, scale));
    gif(QStringLiteral("splash.gif"), renderSplash(svg, version, words, scale));
}

// The window pictures and the introduction's pages at every scale, in the language `words` and
// `pages` are written in.
void writePicturesWithWords(const QDir& out, const QString& artDir, const QString& version,
                            const PictureWords& words, const std::vector<IntroPage>& pages,
                            const std::function<void(int scale)>& alsoAtScale, QStringList& written)
{
    const QString svg = QDir(artDir).filePath(QStringLiteral("icons/velk.svg"));
    const QString merlin = QDir(artDir).filePath(QStringLiteral("merlin"));
    // Every picture twice: at 1x under its own name and drawn afresh at 2x as "name@2x", for
    // screens with two or more device pixels to a logical one.
    for (const int scale : pictureScales) {
        auto gif = [&](const QString& name, const QImage& image) {
            const QString file = scaledName(name, scale);
            writeGif(image, out.filePath(file));
            written << file;
        };
        writeWindowPictures(gif, svg, version, words, scale);
        for (const IntroPage& page : pages)
            gif(QStringLiteral("intro_page%1.gif").arg(page.number),
                renderIntroPage(page, svg, merlin, words, scale));
        alsoAtScale(scale);
    }
}

QDir outputFolder(const QString& outDir)
{
    if (!QDir().mkpath(outDir))
        throw std::runtime_error(
            QStringLiteral("Cannot make the folder %1").arg(outDir).toStdString());
    return QDir(outDir);
}

// The icon files at one scale: at 2x every size in them is drawn twice as large. An icon file
// holds at most 256 pixels a side, so "velk@2x.ico" doubles the tray's sizes (16 to 48) and the
// large picture's double is the PNG alone.
void writeIcons(const QDir& out, const QString& svg, int scale, QStringList& written)
{
    std::vector<QImage> normal;
    std::vector<QImage> grey;
    for (int side : iconSides) {
        normal.push_back(renderIcon(svg, side * scale));
        grey.push_back(greyed(normal.back()));
    }
    auto fits = [](std::vector<QImage> images) {
        std::erase_if(images, [](const QImage& image) { return image.width() > maxIcoSide; });
        return images;
    };
    for (const QString& name : {QStringLiteral("velk.ico"), QStringLiteral("velk_disabled.ico")}) {
        const QString file = scaledName(name, scale);
        writeIco(fits(name == QLatin1String("velk.ico") ? normal : grey), out.filePath(file));
        written << file;
    }
    for (std::size_t i = 0; i < iconSides.size(); ++i) {
        if (iconSides[i] == 24)
            continue;
        const QString name = scaledName(QStringLiteral("velk-%1.png").arg(iconSides[i]), scale);
        writePng(normal[i], out.filePath(name));
        written << name;
    }
}

} // namespace

QStringList writeAllPictures(const QString& artDir, const QString& outDir, const QString& version)
{
    const QDir out = outputFolder(outDir);
    const QString svg = QDir(artDir).filePath(QStringLiteral("icons/velk.svg"));
    QStringList written;
    const auto pages = readIntroPages(QDir(artDir).filePath(QStringLiteral("pictures/intro.txt")));
    writePicturesWithWords(
        out, artDir, version, PictureWords::read(artDir), pages,
        [&](int scale) { writeIcons(out, svg, scale, written); }, written);
    return written;
}

QStringList writeWordPictures(const QString& artDir, const QString& outDir, const QString& version,
                              const QString& language)
{
    const QDir out = outputFolder(outDir);
    const QDir pictures(QDir(artDir).filePath(QStringLiteral("pictures")));
    const QString translatedPages = pictures.filePath(language + QStringLiteral("/intro.txt"));
    const auto pages = readIntroPages(QFileInfo::exists(translatedPages)
                                          ? translatedPages
                                          : pictures.filePath(QStringLiteral("intro.txt")));
    QStringList written;
    writePicturesWithWords(
        out, artDir, version, PictureWords::read(artDir, language), pages, [](int) {}, written);
    return written;
}

} // namespace velk::art
