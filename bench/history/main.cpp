// Fills a history with a year of events at a 20-minute interval (a reminder, a click and an
// exercise each time, about 80,000 events), then prints the file's size, the time to record
// one event (median and 99th percentile, against appending the same event as a CSV line to a
// plain file, measured in the same run), and the time from the menu entry to the drawn week.
//
//   bench-history [folder]      (the folder is kept when given, else a temporary one is used)
#include "core/base/PlatformServices.h"
#include "core/history/HistoryCsv.h"
#include "database/History.h"
#include "ui/screens/frmWeek.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

class StepClock : public Clock {
public:
    QDateTime now() const override { return m_now; }
    QDateTime m_now;
};

struct Figures {
    double median = 0;
    double p99 = 0;
};

Figures percentiles(std::vector<qint64> nanoseconds)
{
    std::sort(nanoseconds.begin(), nanoseconds.end());
    const auto at = [&](double q) {
        return nanoseconds[static_cast<std::size_t>(q * (nanoseconds.size() - 1))] / 1000.0;
    };
    return {at(0.5), at(0.99)};
}

qint64 fileSize(const QString& path)
{
    return QFileInfo(path).size();
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("history.sqlite"));
    const QString csvPath = QDir(folder).filePath(QStringLiteral("baseline.csv"));
    QFile::remove(path);
    QFile::remove(csvPath);

    StepClock clock;
    const QDateTime start(QDate(2026, 1, 5), QTime(0, 0));
    clock.m_now = start;
    History history(path, clock, [](const QString& text) {
        std::fprintf(stderr, "history: %s\n", qPrintable(text));
    });
    history.keepDays(730);

    QFile baseline(csvPath);
    if (!baseline.open(QIODevice::WriteOnly | QIODevice::Append))
        return 1;

    std::vector<qint64> record;
    std::vector<qint64> append;
    const int steps = 365 * 24 * 3;
    record.reserve(steps * 3);
    append.reserve(steps * 3);
    QElapsedTimer timer;
    for (int i = 0; i < steps; ++i) {
        const QDateTime at = start.addSecs(qint64(i) * 20 * 60);
        clock.m_now = at;
        HistoryEvent events[3];
        events[0].kind = HistoryEventKind::Reminder;
        events[0].detail = i % 2 ? QStringLiteral("posture") : QStringLiteral("exercise");
        events[0].due = at;
        events[1].kind = HistoryEventKind::CharacterClick;
        events[2].kind = HistoryEventKind::ExerciseShown;
        events[2].detail = QString::number(i % 40 + 1);
        events[2].origin = QStringLiteral("reminder");
        for (HistoryEvent& event : events) {
            event.at = at;
            timer.start();
            history.record(event);
            record.push_back(timer.nsecsElapsed());
            timer.start();
            baseline.write(historyCsvRow(event).toUtf8());
            baseline.flush();
            append.push_back(timer.nsecsElapsed());
        }
    }
    baseline.close();
    const qint64 events = history.store()->eventCount();
    const Figures written = percentiles(record);
    const Figures appended = percentiles(append);
    std::printf("events:                  %lld over one year at a 20-minute interval\n",
                static_cast<long long>(events));
    std::printf("file size:               %.2f MB (%.0f bytes an event; the CSV lines: %.2f MB), "
                "journal %.2f MB\n",
                fileSize(path) / 1e6, double(fileSize(path)) / events,
                QFileInfo(csvPath).size() / 1e6, fileSize(path + QStringLiteral("-wal")) / 1e6);
    std::printf("record one event:        median %.1f us, p99 %.1f us\n", written.median,
                written.p99);
    std::printf("baseline (CSV append):   median %.1f us, p99 %.1f us\n", appended.median,
                appended.p99);
    std::printf("ratio record / baseline: median %.1f, p99 %.1f\n",
                written.median / appended.median, written.p99 / appended.p99);

    // Opening the year's history, as at a start of VELK (with its check of the file).
    std::vector<qint64> opens;
    for (int i = 0; i < 5; ++i) {
        timer.start();
        History reopened(path, clock);
        reopened.keepDays(730);
        opens.push_back(timer.nsecsElapsed());
    }
    std::printf("open at start-up:        median %.1f ms\n", percentiles(opens).median / 1000);

    // The menu entry: the window made, its week read and drawn, for the year's last week and
    // for a week in the middle.
    std::vector<qint64> draws;
    for (int i = 0; i < 21; ++i) {
        timer.start();
        auto* window = new frmWeek(QStringLiteral(VELK_INSTALL_TREE), &history, clock);
        if (i % 2)
            window->showWeekOf(start.date().addDays(180));
        window->show();
        window->repaint();
        draws.push_back(timer.nsecsElapsed());
        delete window;
    }
    const Figures drawn = percentiles(draws);
    std::printf("menu entry to drawn week: median %.1f ms, slowest %.1f ms (goal: under 100 ms)\n",
                drawn.median / 1000, *std::max_element(draws.begin(), draws.end()) / 1e6);
    // Its parts: the week's events, the streak, and the window drawn without a history.
    const QDate today = clock.now().date();
    const TimeSpan span =
        weekQuerySpan(weekStart(today, QLocale().firstDayOfWeek()), QTimeZone::systemTimeZone());
    timer.start();
    const auto weekEvents = history.store()->events(span.from, span.to);
    const double readMs = timer.nsecsElapsed() / 1e6;
    timer.start();
    const int streak = history.store()->exerciseStreak(today);
    const double streakMs = timer.nsecsElapsed() / 1e6;
    timer.start();
    {
        frmWeek empty(QStringLiteral(VELK_INSTALL_TREE), nullptr, clock);
        empty.show();
        empty.repaint();
    }
    const double emptyMs = timer.nsecsElapsed() / 1e6;
    std::printf("  of which: week's %zu events %.1f ms, streak of %d days %.1f ms, window without "
                "history %.1f ms\n",
                weekEvents.size(), readMs, streak, streakMs, emptyMs);
    return drawn.median / 1000 < 100 ? 0 : 1;
}
