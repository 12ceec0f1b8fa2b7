// Presents Merlin hundreds of times back to back, as the program does at every reminder
// (load, move, show, start animation, a sentence, end and idle animations, hide, unload),
// with real windows and rendering on an accelerated engine clock, and prints the resident
// memory after the 1st, 50th and 200th presentation: what the program keeps after the first
// presentation must not grow with the number of reminders.
//
//   cmake --build build --target bench-presentations &&
//       xvfb-run -a build/bench/presentations/bench-presentations [COUNT [SPEED]]
//
// COUNT presentations (default 200) on a clock SPEED times faster than real time
// (default 8). It runs on any Qt platform (QT_QPA_PLATFORM=offscreen works too), but the
// figure that matters is taken with real X11 windows.

#include "character/CharacterFile.h"
#include "core/base/PlatformServices.h"
#include "core/content/GetData.h"
#include "ui/character/AgentEngine.h"
#include "ui/character/EngineClock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>

namespace {

class PrintedMessages : public MessageBoxService {
public:
    void showMessage(const QString& text, const QString&) override
    {
        std::printf("message: %s\n", qPrintable(text));
    }
};

// Resident memory from /proc/self/status: the whole, and its anonymous, file-backed and
// shared parts.
struct Resident {
    double total = 0;
    double anonymous = 0;
    double files = 0;
    double shared = 0;
};

Resident resident()
{
    Resident r;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return r;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const int colon = int(line.indexOf(':'));
        const double mib = line.mid(colon + 1).trimmed().split(' ').first().toDouble() / 1024.0;
        const QByteArray key = line.left(colon);
        if (key == "VmRSS")
            r.total = mib;
        else if (key == "RssAnon")
            r.anonymous = mib;
        else if (key == "RssFile")
            r.files = mib;
        else if (key == "RssShmem")
            r.shared = mib;
    }
    return r;
}

// The heap: what it has handed out and not had back, and what it holds free.
struct Heap {
    double used = 0;
    double free = 0;
};

Heap heap()
{
    const struct mallinfo2 info = mallinfo2();
    const double mib = 1024.0 * 1024.0;
    return {double(info.uordblks + info.hblkhd) / mib, double(info.fordblks) / mib};
}

void printRow(const QString& label)
{
    const Resident r = resident();
    const Heap h = heap();
    std::printf("%12s %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f\n", qPrintable(label), r.total,
                r.anonymous, r.files, r.shared, h.used, h.free);
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// One reminder's requests, as the presenter issues them, and the unload that follows.
void present(AgentEngine& engine, double speed, const QPoint& place, const Animations& set,
             const QString& sentence, bool bothIdles)
{
    engine.Load(QStringLiteral("Merlin"), QStringLiteral("Merlin.acs"));
    const std::shared_ptr<Character> merlin = engine.Item(QStringLiteral("Merlin"));
    merlin->setLanguageID(1033);
    auto* character = engine.character(QStringLiteral("Merlin")).get();
    QEventLoop hidden;
    QObject::connect(character, &AgentCharacter::requestFinished, &hidden,
                     [&](const QString& request) {
                         if (request == QLatin1String("Hide"))
                             hidden.quit();
                     });
    merlin->MoveTo(place.x(), place.y());
    merlin->Show();
    merlin->Play(set.StartAni());
    merlin->Speak(sentence);
    merlin->Play(set.EndAni());
    if (bothIdles)
        merlin->Play(set.IdleAni1());
    merlin->Play(set.IdleAni2());
    merlin->Hide();
    hidden.exec();
    engine.Unload(QStringLiteral("Merlin"));
    // The windows go when the event loop next deletes what was left for it, and a moment
    // later the engine gives the memory back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    runFor(int(AgentEngine::releaseAfterMs / speed) + 30);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // figures as they come, also into a file
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const double speed = argc > 2 ? std::max(1.0, std::atof(argv[2])) : 8.0;

    const QString baseDir = QStringLiteral(VELK_INSTALL_TREE);
    if (!QFile::exists(baseDir + QStringLiteral("/Merlin.acs")) ||
        !QFile::exists(baseDir + QStringLiteral("/data/animations.xml"))) {
        std::fprintf(stderr,
                     "%s has no Merlin.acs or data folder: build velk_character and "
                     "velk_data first\n",
                     qPrintable(baseDir));
        return 2;
    }
    PrintedMessages messages;
    GetData store(baseDir, messages);
    const AnimationsList sets = store.LoadAnimations();
    const PostureList postures = store.LoadReminders();
    if (sets.isEmpty() || postures.isEmpty()) {
        std::fprintf(stderr, "no animation sets or posture sentences in %s/data\n",
                     qPrintable(baseDir));
        return 2;
    }
    const QString invitation =
        QStringLiteral("It's time to do your exercises. Click on me for assistance.");

    EngineOptions options;
    options.clock = std::make_shared<QtEngineClock>(speed);
    AgentEngine engine(baseDir, options);

    const QRect screen = app.primaryScreen()->geometry();
    const QPoint place(screen.right() + 1 - 128, screen.bottom() + 1 - 20 - 128);
    std::printf("platform %s, device pixel ratio %.1f, %d presentations at %.0fx speed\n",
                qPrintable(app.platformName()), app.devicePixelRatio(), count, speed);
    runFor(300); // let the toolkit settle before the first figure

    QElapsedTimer wall;
    wall.start();
    std::printf("%12s %9s %9s %9s %9s %9s %9s\n", "MiB after", "resident", "anon", "file", "shared",
                "heap used", "heap free");
    printRow(QStringLiteral("start"));
    double first = 0;
    for (int n = 1; n <= count; ++n) {
        // Exercise and posture reminders in turns, through every animation set.
        const bool exercise = n % 2 == 1;
        const Animations& set = *sets[(n - 1) % sets.UBound() + 1];
        const QString sentence =
            exercise ? invitation : postures[(n / 2 - 1) % postures.UBound() + 1]->Message();
        present(engine, speed, place, set, sentence, exercise);
        if (n == 1)
            first = resident().total;
        if (n == 1 || n == 50 || n == 200 || n == count || n % 25 == 0)
            printRow(QString::number(n));
    }
    std::printf("growth after the first presentation: %.2f MiB over %d more (goal: under 1 "
                "MiB); %.0f s\n",
                resident().total - first, count - 1, double(wall.elapsed()) / 1000);
    return 0;
}
