#include "PictureSet.h"

#include "AppIcon.h"
#include "GifWriter.h"
#include "HouseStyle.h"
#include "IcoWriter.h"
#include "IntroPages.h"
#include "WindowPictures.h"

#include <QDir>

#include <stdexcept>

namespace velk::art {

QStringList writeAllPictures(const QString& artDir, const QString& outDir, const QString& version)
{
    const QDir out(outDir);
    if (!QDir().mkpath(outDir))
        throw std::runtime_error(
            QStringLiteral("Cannot make the folder %1").arg(outDir).toStdString());
    const QString svg = QDir(artDir).filePath(QStringLiteral("icons/velk.svg"));
    QStringList written;
    auto gif = [&](const QString& name, const QImage& image) {
        writeGif(image, out.filePath(name));
        written << name;
    };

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
        QString base;
        QString label;
        bool greyed;
    };
    const std::vector<Button> buttons{
        {&exercise, QStringLiteral("previous"), QStringLiteral("Previous"), true},
        {&exercise, QStringLiteral("next"), QStringLiteral("Next"), true},
        {&exercise, QStringLiteral("close"), QStringLiteral("Close"), false},
        {&setup, QStringLiteral("previous"), QStringLiteral("Previous"), true},
        {&setup, QStringLiteral("next"), QStringLiteral("Next"), true},
        {&setup, QStringLiteral("close"), QStringLiteral("Close"), false},
        {&intro, QStringLiteral("previous"), QStringLiteral("Previous"), true},
        {&intro, QStringLiteral("next"), QStringLiteral("Next"), false},
        {&intro, QStringLiteral("finish"), QStringLiteral("Finish"), false},
        {&about, QStringLiteral("ok"), QStringLiteral("OK"), false},
    };
    for (const Button& b : buttons) {
        const QString name = b.part->prefix + b.base;
        const Accent& accent = b.part->accent;
        gif(name + QStringLiteral(".gif"),
            renderButton(b.label, ButtonState::Normal, accent, b.part->backdrop));
        gif(name + QStringLiteral("_over.gif"),
            renderButton(b.label, ButtonState::Pressed, accent, b.part->backdrop));
        if (b.greyed)
            gif(name + QStringLiteral("_grey.gif"),
                renderButton(b.label, ButtonState::Greyed, accent, b.part->backdrop));
    }

    gif(QStringLiteral("note.gif"), renderNote(exerciseAccent(), false));
    gif(QStringLiteral("note_over.gif"), renderNote(exerciseAccent(), true));
    gif(QStringLiteral("ws_note.gif"), renderNote(setupAccent(), false));

    gif(QStringLiteral("exercise_background.gif"),
        renderViewerBackground(exerciseAccent(), QStringLiteral("Exercises")));
    gif(QStringLiteral("setup_background.gif"),
        renderViewerBackground(setupAccent(), QStringLiteral("Workstation Setup")));
    gif(QStringLiteral("about_background.gif"), renderAbout(svg, version));
    gif(QStringLiteral("splash.gif"), renderSplash(svg, version));

    const auto pages = readIntroPages(QDir(artDir).filePath(QStringLiteral("pictures/intro.txt")));
    const QString merlin = QDir(artDir).filePath(QStringLiteral("merlin"));
    for (const IntroPage& page : pages)
        gif(QStringLiteral("intro_page%1.gif").arg(page.number),
            renderIntroPage(page, svg, merlin));

    std::vector<QImage> normal;
    std::vector<QImage> grey;
    for (int side : iconSides) {
        normal.push_back(renderIcon(svg, side));
        grey.push_back(greyed(normal.back()));
    }
    writeIco(normal, out.filePath(QStringLiteral("velk.ico")));
    writeIco(grey, out.filePath(QStringLiteral("velk_disabled.ico")));
    written << QStringLiteral("velk.ico") << QStringLiteral("velk_disabled.ico");
    for (std::size_t i = 0; i < iconSides.size(); ++i) {
        if (iconSides[i] == 24)
            continue;
        const QString name = QStringLiteral("velk-%1.png").arg(iconSides[i]);
        writePng(normal[i], out.filePath(name));
        written << name;
    }
    return written;
}

} // namespace velk::art
