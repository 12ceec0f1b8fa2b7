// Pictures of the screens in every language, for a person to look over a translation:
//   velk-screenshots <installation folder> <output folder>
// writes <language>-<screen>.png for the exercise viewer (its first and its longest exercise),
// the setup guide (its first and longest step), the introduction's six pages and the about box.
// Run it under QT_SCALE_FACTOR=2 for the high-density look. Built on request only:
//   cmake --build <build> --target velk_screenshots

#include "Fakes.h"
#include "ViewerFixtures.h"

#include "core/content/GetData.h"
#include "ui/screens/frmAbout.h"
#include "ui/screens/frmExercise.h"
#include "ui/screens/frmGettingStarted.h"
#include "ui/screens/frmSetup.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QTest>

#include <cstdio>

namespace {

// The position of the longest of the texts, 1-based.
template <typename List, typename Text> int longest(const List& list, Text text)
{
    int best = 1;
    for (int i = 1; i <= list.UBound(); ++i)
        if (text(*list[i]).size() > text(*list[best]).size())
            best = i;
    return best;
}

void save(QWidget& window, const QDir& out, const QString& name)
{
    QApplication::processEvents();
    const QString file = out.filePath(name + QStringLiteral(".png"));
    if (!window.grab().save(file))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
}

void forward(QWidget& window, int steps)
{
    for (int i = 0; i < steps; ++i)
        QTest::keyClick(&window, Qt::Key_Right);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: velk-screenshots <installation folder> <output folder>\n");
        return 2;
    }
    const QString base = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(out.path());
    const QDir fonts(QDir(base).filePath(QStringLiteral("fonts")));
    for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}))
        QFontDatabase::addApplicationFont(fonts.filePath(file));

    for (const QString& language :
         {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es")}) {
        RecordingMessageBox messages;
        GetData store(base, messages);
        store.setLanguage(language);
        RecordingMain main;
        main.exercises = store.LoadExercises();
        const StepList steps = store.LoadSetupSteps();
        FakeRandom random;
        const QString prefix = language + u'-';

        auto* exercises = new frmExercise(base, main, random, {}, language);
        exercises->ShowExercises(main.exercises, GetData::GetCategories(), false);
        save(*exercises, out, prefix + QStringLiteral("exercise-first"));
        forward(*exercises,
                longest(main.exercises, [](const Exercise& e) { return e.Instructions(); }) - 1);
        save(*exercises, out, prefix + QStringLiteral("exercise-longest"));
        exercises->close();

        auto* setup = new frmSetup(base, {}, language);
        setup->ShowSetup(steps);
        save(*setup, out, prefix + QStringLiteral("setup-first"));
        forward(*setup, longest(steps, [](const Step& s) { return s.Description(); }) - 1);
        save(*setup, out, prefix + QStringLiteral("setup-longest"));
        setup->close();

        MemorySettings settings;
        auto* intro = new frmGettingStarted(base, settings, language);
        intro->InitForm();
        for (int page = 1; page <= frmGettingStarted::PageCount; ++page) {
            save(*intro, out, prefix + QStringLiteral("intro-%1").arg(page));
            forward(*intro, 1);
        }
        intro->close();

        auto* about = new frmAbout(base, language);
        about->show();
        save(*about, out, prefix + QStringLiteral("about"));
        about->close();
    }
    return 0;
}
