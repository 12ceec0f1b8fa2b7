// Presents the character (show, play, speak a sentence, play, hide), lets it idle, unloads
// it, twice, and prints the frame rate achieved, the CPU time per second and the resident
// memory; then does the same again at device pixel ratio 2 (a second process, since the
// ratio is fixed when the toolkit starts). Run it on a real display or under xvfb-run.

#include "character/CharacterFile.h"
#include "ui/character/AgentEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Frames and time of one request.
struct Stretch {
    qint64 startNs = 0;
    qint64 ns = 0;
    int frames = 0;
    qint64 longestGapNs = 0;
};

// Figures of one presentation, for the summary.
struct Figures {
    double fps = 0;
    double presentationCpuPercent = 0;
    double idleCpuPercent = 0;
};

Figures present(const QString& baseDir)
{
    const double rssBefore = residentMiB();
    AgentEngine engine(baseDir);
    QElapsedTimer timer;
    timer.start();
    engine.Load(QStringLiteral("Merlin"), QStringLiteral("Merlin.acs"));
    const double loadMs = double(timer.nsecsElapsed()) / 1e6;
    auto character = engine.character(QStringLiteral("Merlin"));

    std::map<QString, Stretch> stretches;
    QString current;
    qint64 lastFrameNs = 0;
    double rssShown = 0;
    // Requests reported with the same string share one entry in stretches: their frames add up,
    // while startNs and ns keep only the last one's. lastFrameNs is reset here so that a gap is
    // never measured across two requests.
    QObject::connect(character.get(), &AgentCharacter::requestStarted, [&](const QString& r) {
        current = r;
        stretches[r].startNs = timer.nsecsElapsed();
        lastFrameNs = 0;
    });
    QObject::connect(character.get(), &AgentCharacter::requestFinished, [&](const QString& r) {
        stretches[r].ns = timer.nsecsElapsed() - stretches[r].startNs;
        current.clear();
        // Memory is read when a request whose name starts with Speak finishes, a moment at which
        // the character is still shown.
        if (r.startsWith(QStringLiteral("Speak")))
            rssShown = residentMiB();
    });
    // The time is read before the check, but frames drawn while no request is running are not
    // counted anywhere.
    QObject::connect(character.get(), &AgentCharacter::frameDrawn, [&] {
        const qint64 now = timer.nsecsElapsed();
        if (current.isEmpty())
            return;
        Stretch& s = stretches[current];
        ++s.frames;
        if (lastFrameNs != 0)
            s.longestGapNs = std::max(s.longestGapNs, now - lastFrameNs);
        lastFrameNs = now;
    });

    // Falls back to "Wave" when the model has no animation of the wanted name.
    auto pick = [&](const char* wanted) {
        const QString name = QString::fromLatin1(wanted);
        return character->model().animation(name) ? name : QStringLiteral("Wave");
    };
    const QString sentence =
        QStringLiteral("It's time to do your exercises. Click on me for assistance.");
    const double cpuStart = cpuSeconds();
    // Restarted here so that every stretch and presentationS count from the first request; the
    // load time was already taken from this timer.
    timer.restart();
    character->MoveTo(600, 400);
    character->Show();
    character->Play(pick("Greet"));
    character->Speak(sentence);
    character->Play(pick("Explain"));
    character->Hide();
    {
        QEventLoop loop;
        // The lambda's context is the local loop, so the connection goes with it at the end of the
        // block. The loop returns only on a request named exactly "Hide".
        QObject::connect(character.get(), &AgentCharacter::requestFinished, &loop,
                         [&](const QString& r) {
                             if (r == QLatin1String("Hide"))
                                 loop.quit();
                         });
        loop.exec();
    }
    const double presentationS = double(timer.nsecsElapsed()) / 1e9;
    const double presentationCpu = cpuSeconds() - cpuStart;

    std::printf("load: %.1f ms\n", loadMs);
    std::printf("%-40s %8s %7s %7s %9s\n", "request", "ms", "frames", "fps", "max gap");
    double animatedS = 0;
    int animatedFrames = 0;
    for (const auto& [name, s] : stretches) {
        const double seconds = double(s.ns) / 1e9;
        std::printf("%-40s %8.0f %7d %7.1f %7.1fms\n", qPrintable(name.left(40)), seconds * 1000,
                    s.frames, seconds > 0 ? s.frames / seconds : 0.0, double(s.longestGapNs) / 1e6);
        // Only Show, Hide and Play stretches feed the frame rate; Speak is left out. Example: 90
        // frames over 3.0 s of those stretches gives 30.0 fps.
        if (name.startsWith(QStringLiteral("Play")) || name == QLatin1String("Show") ||
            name == QLatin1String("Hide")) {
            animatedS += seconds;
            animatedFrames += s.frames;
        }
    }
    Figures figures;
    figures.fps = animatedS > 0 ? animatedFrames / animatedS : 0.0;
    // CPU seconds over wall seconds of the same stretch: 0.6 s of CPU during a 12 s presentation
    // is 5%.
    figures.presentationCpuPercent = 100 * presentationCpu / presentationS;
    std::printf("frames per second while animating (show, plays, hide): %.1f\n", figures.fps);
    std::printf("presentation: %.1f s, CPU %.3f s = %.1f%% of one core\n", presentationS,
                presentationCpu, 100 * presentationCpu / presentationS);

    // Idle: shown with nothing queued, blinking and fidgeting now and then.
    character->Show();
    // The first 1.5 s after Show are left out, so the idle window holds only the shown character
    // with nothing queued.
    runFor(1500);
    const double idleCpuStart = cpuSeconds();
    const int idleFramesStart = character->framesDrawn();
    runFor(15000);
    const double idleCpu = cpuSeconds() - idleCpuStart;
    // The 15 is the idle window in seconds: 0.3 s of CPU gives 2%.
    figures.idleCpuPercent = 100 * idleCpu / 15;
    std::printf("idle 15 s: %d frames, CPU %.3f s = %.2f%% of one core\n",
                character->framesDrawn() - idleFramesStart, idleCpu, 100 * idleCpu / 15);

    engine.Unload(QStringLiteral("Merlin"));
    // The local shared pointer is dropped too, and the 300 ms loop lets queued deletions run
    // before memory is read.
    character.reset();
    runFor(300);
    const double rssAfter = residentMiB();
    // Comparing the readings before and after malloc_trim separates heap that the allocator merely
    // holds free from memory still in use.
    malloc_trim(0);
    const double rssTrimmed = residentMiB();
    std::printf("resident memory: before %.1f MiB, shown %.1f MiB (+%.1f), after Unload %.1f MiB "
                "(+%.1f), after malloc_trim %.1f MiB (+%.1f)\n",
                rssBefore, rssShown, rssShown - rssBefore, rssAfter, rssAfter - rssBefore,
                rssTrimmed, rssTrimmed - rssBefore);
    return figures;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    QString baseDir = QStringLiteral(VELK_INSTALL_TREE);
    // Without a built Merlin.acs, the sample character is packed into the temporary folder, which
    // lives until main returns.
    if (!QFile::exists(baseDir + QStringLiteral("/Merlin.acs"))) {
        std::printf("Merlin.acs not built: using the sample character\n");
        baseDir = temporary.path();
        packCharacter(QStringLiteral(VELK_SAMPLE_CHARACTER),
                      baseDir + QStringLiteral("/Merlin.acs"));
    }
    std::printf("platform %s, device pixel ratio %.1f\n", qPrintable(app.platformName()),
                app.devicePixelRatio());
    runFor(300); // let the toolkit settle before the first figure
    // The program loads, presents and unloads the character at every reminder: the second
    // round shows what stays after the toolkit's one-time start-up (fonts, X resources).
    Figures last;
    // Both rounds print their own figures, but the summary uses only the second round's.
    for (int round = 1; round <= 2; ++round) {
        std::printf("\n== round %d\n", round);
        last = present(baseDir);
    }
    std::printf("\nsummary at ratio %.2f: %.1f frames per second, CPU %.1f%% of one core while "
                "presenting, %.2f%% idle (goal: 30 fps under 5%%)\n",
                app.devicePixelRatio(), last.fps, last.presentationCpuPercent, last.idleCpuPercent);
    // Flushed before the child starts, since the child writes to the same output through forwarded
    // channels.
    std::fflush(stdout);

    // The child inherits QT_SCALE_FACTOR=2, so it takes this check's other branch and does not
    // start a third process. The parent then returns the child's exit code in place of its own.
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        std::printf("\n==== again at device pixel ratio 2\n");
        std::fflush(stdout);
        QProcess scaled;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        scaled.setProcessEnvironment(environment);
        scaled.setProcessChannelMode(QProcess::ForwardedChannels);
        scaled.start(QCoreApplication::applicationFilePath(), {});
        scaled.waitForFinished(-1);
        return scaled.exitCode();
    }
    return 0;
}
