// Runs VELK's reminder schedule through a simulated year: the main window's one-second tick
// on a simulated clock, the presenter's choices of sentence and animation set, the counters,
// the option reads at every reminder, on the real content store over the shipped content
// files and a recording character engine. A click on the character follows every exercise
// invitation, as a person would answer it. Prints the resident memory after start-up and at
// the end, and the heap in use: what a long run keeps must not grow with the reminders.
//
//   cmake --build build --target bench-simulated-year &&
//       build/bench/simulated-year/bench-simulated-year [DAYS [INTERVAL]]
//
// DAYS of simulated time (default 365) at a reminder interval of INTERVAL minutes (default 20).

#include "Fakes.h"

#include "core/base/SystemClock.h"
#include "core/content/GetData.h"
#include "core/reminders/frmAgent.h"
#include "core/reminders/frmMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Resident memory of this process in KiB, from /proc/self/status.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

long heapInUseKiB()
{
    return long(mallinfo2().uordblks / 1024);
}

class NoTimer : public AgentTimer {
public:
    void start(int) override {}
    void stop() override {}
};

class Screen : public ScreenMetrics {
public:
    QPoint originPixels() const override { return {}; }
    int widthTwips() const override { return 1920 * 15; }
    int heightTwips() const override { return 1080 * 15; }
};

// The presenter is real; the exercise viewer, a window, is only counted.
class Peers : public ReminderPresenter, public ViewerWindows {
public:
    Peers(frmAgent& agent, RecordingEngine& engine)
        : m_agent(agent)
        , m_engine(engine)
    {}
    void ShowAgent(const PostureList& inPosture, const AnimationsList& inAnimations,
                   bool blnFlag) override
    {
        m_agent.ShowAgent(inPosture, inAnimations, blnFlag);
        ++(blnFlag ? exerciseReminders : postureReminders);
        if (blnFlag && m_engine.click)
            m_engine.click(frmAgent::kCharacterName);
        // 25 seconds on, the presenter's timer unloads the character.
        m_agent.tmrAgent_Timer();
        requests += m_engine.log.size();
        m_engine.log.clear();
    }
    bool isInvitationShowing() const override { return m_agent.isInvitationShowing(); }
    void leaveForLater(int minutes) override { m_agent.leaveForLater(minutes); }
    bool isExerciseViewerVisible() const override { return false; }
    void ShowExercises(const ExerciseList&, const CategoryList&, bool) override
    {
        ++viewerOpenings;
    }
    bool isSetupViewerVisible() const override { return false; }
    void ShowSetup(const StepList&) override {}

    long exerciseReminders = 0;
    long postureReminders = 0;
    long viewerOpenings = 0;
    long requests = 0;

private:
    frmAgent& m_agent;
    RecordingEngine& m_engine;
};

bool copyFolder(const QString& from, const QString& to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

template <typename List> QString countRange(const List& list)
{
    int least = 1 << 30;
    int most = 0;
    for (const auto& record : list) {
        least = std::min<int>(least, record->Count());
        most = std::max<int>(most, record->Count());
    }
    return QStringLiteral("%1 to %2").arg(least).arg(most);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Each figure as soon as it is known, also into a file or a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int days = argc > 1 ? std::atoi(argv[1]) : 365;
    const int interval = argc > 2 ? std::atoi(argv[2]) : 20;
    if (days <= 0 || interval <= 0) {
        std::fputs("usage: bench-simulated-year [DAYS [INTERVAL]]\n", stderr);
        return 2;
    }

    // The shipped content, in a folder of its own with the interval asked for.
    QTemporaryDir dir;
    if (!copyFolder(QStringLiteral(VELK_CONTENT_DIR), dir.path()))
        return 1;
    {
        RecordingMessageBox quiet;
        GetData setup(dir.path(), quiet);
        setup.SetOption(QStringLiteral("TimeInterval"), QString::number(interval));
    }

    FakeServices fakes;
    fakes.settings.values.insert(QStringLiteral("VELK/settings/New User"), QStringLiteral("False"));
    SystemRandom random;
    RecordingEngine engine;
    NoTimer agentTimer;
    Screen screen;
    FakeTimer tick;
    RecordingTray tray;
    // The windows that neither the schedule nor the presenter opens.
    RecordingWindows others;
    // The program's layout: the installation's options and a user's file beside them.
    GetData store(dir.path(), fakes.messages, dir.filePath(QStringLiteral("user/options.xml")));

    struct Program {
        Program(FakeServices& fakes, GetData& store, SystemRandom& random, RecordingEngine& engine,
                NoTimer& agentTimer, Screen& screen, FakeTimer& tick, RecordingTray& tray,
                RecordingWindows& others)
            : main(fakes.services(), store, ShellPeers(peers, peers, others, others), tray, tick)
            , agent(main, store, random, fakes.beeper, engine, agentTimer, screen)
            , peers(agent, engine)
        {}
        frmMain main;
        frmAgent agent;
        Peers peers;
    } program(fakes, store, random, engine, agentTimer, screen, tick, tray, others);

    program.main.Load();
    const long startRss = residentKiB();
    const long startHeap = heapInUseKiB();
    std::printf("simulated %d days at a %d-minute interval\n", days, interval);
    std::printf("start: resident %ld KiB, heap in use %ld KiB\n", startRss, startHeap);

    QElapsedTimer elapsed;
    elapsed.start();
    const qint64 seconds = qint64(days) * 24 * 3600;
    for (qint64 s = 1; s <= seconds; ++s) {
        fakes.clock.advanceSeconds(1);
        program.main.tmrMain_Timer();
        if (s % (30LL * 24 * 3600) == 0)
            std::printf("day %lld: resident %ld KiB, heap in use %ld KiB, %ld reminders\n",
                        s / (24 * 3600), residentKiB(), heapInUseKiB(),
                        program.peers.exerciseReminders + program.peers.postureReminders);
    }
    const long endRss = residentKiB();
    const long endHeap = heapInUseKiB();

    const Peers& peers = program.peers;
    std::printf("reminders: %ld exercise, %ld posture; %ld exercise viewer openings; %ld "
                "character requests; %d message boxes\n",
                peers.exerciseReminders, peers.postureReminders, peers.viewerOpenings,
                peers.requests, int(fakes.messages.shown.size()));
    std::printf("counts: posture sentences %s, animation sets %s\n",
                qPrintable(countRange(program.main.reminderList())),
                qPrintable(countRange(program.main.animationList())));
    std::printf("end: resident %ld KiB, heap in use %ld KiB (growth %+ld KiB resident, %+ld KiB "
                "heap) after %.1f s\n",
                endRss, endHeap, endRss - startRss, endHeap - startHeap,
                double(elapsed.elapsed()) / 1000.0);
    return 0;
}
