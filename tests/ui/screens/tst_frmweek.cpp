/*
 * Tests the week window on a temporary history database. A fake clock fixes "now" at a Wednesday
 * evening, fillWeek records a known pattern of events, and each test opens the window and compares
 * its chart, labels, week navigation, export and error messages with numbers worked out from that
 * pattern or counted directly in SQL. init sets a German default locale, whose weeks begin on
 * Monday, and cleanup restores the C locale. Window owns the folder, clock and history together,
 * in the order they must be built.
 */
#include "Fakes.h"

#include "database/History.h"
#include "ui/screens/PictureButton.h"
#include "ui/screens/frmWeek.h"

#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Wednesday of a week with a different count on every day.
const QDate kWednesday(2026, 3, 4);

// seconds defaults to 0, as for events that carry no length of time.
HistoryEvent makeEvent(HistoryEventKind kind, const QDateTime& at, qint64 seconds = 0)
{
    HistoryEvent e;
    e.kind = kind;
    e.at = at;
    e.seconds = seconds;
    return e;
}

// Seven days of events from `first`: day d has d+1 reminders (every other one waited),
// 2d exercises and a break of 10d minutes.
void fillWeek(History& history, QDate first)
{
    // Totals over the seven days: 28 reminders (1 to 7), 12 waited (0, 1, 1, 2, 2, 3, 3, the odd r
    // of each day), 42 exercises, 6 breaks of 210 minutes in all, and 7 character clicks, 83
    // events altogether. Day 2 has reminders at 9:00, 9:20 and 9:40 (the 9:20 one waited 30
    // seconds), 4 exercises and a 20-minute break at 13:00.
    for (int d = 0; d < 7; ++d) {
        const QDateTime morning(first.addDays(d), QTime(9, 0));
        for (int r = 0; r <= d; ++r)
            history.record(
                makeEvent(HistoryEventKind::Reminder, morning.addSecs(r * 1200), r % 2 ? 30 : 0));
        for (int e = 0; e < 2 * d; ++e)
            history.record(
                makeEvent(HistoryEventKind::ExerciseShown, morning.addSecs(e * 60 + 30)));
        // Day 0 gets no break, so its minutes away are 0, which matches the d * 10 that
        // barsEqualTheRows expects.
        if (d > 0)
            history.record(
                makeEvent(HistoryEventKind::NaturalBreak, morning.addSecs(4 * 3600), d * 600));
        // One click per day at 9:00; it adds to the event count and the export but to no figure
        // the tests compare.
        history.record(makeEvent(HistoryEventKind::CharacterClick, morning));
    }
}

// The rows of one kind per local day, counted by the database itself.
QMap<QDate, int> rowsPerDay(HistoryStore& store, const QString& kind, const QString& extra = {})
{
    // at holds milliseconds since the epoch, which SQLite turns into a local calendar date for
    // grouping. extra is appended to the WHERE clause as written. Days with no rows are absent
    // from the map, so value() gives 0 for them.
    QMap<QDate, int> counts;
    // Uses the history's connection by name; false keeps it from being opened here.
    QSqlQuery query(QSqlDatabase::database(store.connectionName(), false));
    query.exec(QStringLiteral("SELECT date(at / 1000, 'unixepoch', 'localtime'), count(*) "
                              "FROM events WHERE kind = '%1' %2 GROUP BY 1")
                   .arg(kind, extra));
    while (query.next())
        counts[QDate::fromString(query.value(0).toString(), Qt::ISODate)] = query.value(1).toInt();
    return counts;
}

// Members are built in declaration order, not in initializer-list order, so dir and clock are
// declared before history, whose constructor uses both.
struct Window {
    explicit Window(const QDateTime& now = QDateTime(kWednesday, QTime(18, 0)))
        : clock(now)
        , history(dir.filePath(QStringLiteral("history.sqlite")), clock)
    {
        // A nonzero keepDays keeps the history on; keepDays(0) switches it off, as problemIsSaid
        // shows.
        history.keepDays(730);
    }
    std::unique_ptr<frmWeek> open()
    {
        auto window = std::make_unique<frmWeek>(QStringLiteral(VELK_INSTALL_TREE), &history, clock);
        // The unique_ptr owns the window, so closing it must not delete it as well.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        return window;
    }
    QTemporaryDir dir;
    FakeClock clock;
    History history;
};

} // namespace

class TestFrmWeek : public QObject {
    Q_OBJECT

private slots:
    // German weeks begin on Monday, which most tests assume; the US row in
    // weekBeginsOnTheLocalesDay overrides this.
    void init() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void barsEqualTheRows();
    void weekBeginsOnTheLocalesDay_data();
    void weekBeginsOnTheLocalesDay();
    void previousAndNextWeek();
    void numbersAreReadable();
    void problemIsSaid();
    void clearEmptiesTheWeek();
    void exportWritesTheFile();
    void screenshot();
};

void TestFrmWeek::barsEqualTheRows()
{
    Window w;
    const QDate monday(2026, 3, 2);
    fillWeek(w.history, monday);
    const auto window = w.open();
    QCOMPARE(window->firstDay(), monday);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    HistoryStore& store = *w.history.store();
    // Counted by SQL, independently of the chart's own sums.
    const QMap<QDate, int> reminders = rowsPerDay(store, QStringLiteral("reminder"));
    const QMap<QDate, int> waited =
        rowsPerDay(store, QStringLiteral("reminder"), QStringLiteral("AND seconds > 0"));
    const QMap<QDate, int> exercises = rowsPerDay(store, QStringLiteral("exercise"));
    const WeekChart& chart = window->chart();
    for (int d = 0; d < 7; ++d) {
        const DayFigures& day = chart.week().days[d];
        QCOMPARE(day.date, monday.addDays(d));
        QCOMPARE(day.remindersShown, reminders.value(day.date));
        QCOMPARE(day.remindersWaited, waited.value(day.date));
        QCOMPARE(day.exercisesDone, exercises.value(day.date));
        QCOMPARE(day.minutesAway, d * 10);
    }
    // Each bar's height is its number on its row's scale; a zero has no bar.
    for (int m = 0; m < WeekChart::MeasureCount; ++m) {
        const auto measure = static_cast<WeekChart::Measure>(m);
        // Day 6 holds each measure's largest value (7 reminders, 3 waited, 12 exercises, 60
        // minutes), so its bar has the full height of the scale.
        const QRectF tallest = chart.barRect(measure, 6);
        const int most = WeekChart::value(chart.week().days[6], measure);
        QVERIFY(most > 0);
        for (int d = 0; d < 7; ++d) {
            const int v = WeekChart::value(chart.week().days[d], measure);
            const QRectF bar = chart.barRect(measure, d);
            QCOMPARE(bar.isEmpty(), v == 0);
            if (v > 0) {
                // For example, day 3's 6 exercises give half the height of day 6's 12.
                QVERIFY(qFuzzyCompare(bar.height() / tallest.height(), double(v) / most));
                QCOMPARE(bar.bottom(), tallest.bottom());
            }
        }
    }
    const auto* totals = window->findChild<QLabel*>(QStringLiteral("lblTotals"));
    // The totals span all seven days, Thursday to Sunday included, even though now is Wednesday
    // evening.
    QVERIFY(totals->text().contains(QStringLiteral("28 reminders shown")));
    QVERIFY(totals->text().contains(QStringLiteral("42 exercises done")));
    QVERIFY(totals->text().contains(QStringLiteral("210 minutes away")));
    QVERIFY(totals->text().contains(QStringLiteral("12 reminders waited")));
    // Exercises on every day up to today, Wednesday: Monday had none.
    const auto* streak = window->findChild<QLabel*>(QStringLiteral("lblStreak"));
    QVERIFY2(streak->text().contains(QStringLiteral("2 day")), qPrintable(streak->text()));
}

void TestFrmWeek::weekBeginsOnTheLocalesDay_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDate>("first");
    QTest::newRow("German: Monday")
        << QLocale(QLocale::German, QLocale::Germany) << QDate(2026, 3, 2);
    QTest::newRow("US English: Sunday")
        << QLocale(QLocale::English, QLocale::UnitedStates) << QDate(2026, 3, 1);
}

void TestFrmWeek::weekBeginsOnTheLocalesDay()
{
    QFETCH(QLocale, locale);
    QFETCH(QDate, first);
    QLocale::setDefault(locale);
    // The locale is set before the window opens, since the window takes the week's first day from
    // it.
    Window w;
    // One reminder on Sunday 1 March: this week's first day in the US, last week's in Germany.
    w.history.record(
        makeEvent(HistoryEventKind::Reminder, QDateTime(QDate(2026, 3, 1), QTime(10, 0))));
    const auto window = w.open();
    QCOMPARE(window->firstDay(), first);
    QCOMPARE(window->chart().week().days[0].date, first);
    // The reminder is counted only when the shown week begins on that Sunday.
    QCOMPARE(window->chart().week().totals().remindersShown, first == QDate(2026, 3, 1) ? 1 : 0);
}

void TestFrmWeek::previousAndNextWeek()
{
    Window w;
    // The data lies in the week before now's, so the current week starts out empty.
    fillWeek(w.history, QDate(2026, 2, 23));
    const auto window = w.open();
    window->show();
    auto* prev = window->findChild<PictureButton*>(QStringLiteral("imgPrev"));
    auto* next = window->findChild<PictureButton*>(QStringLiteral("imgNext"));
    // Nothing lies after the current week.
    QVERIFY(!next->isEnabled());
    QCOMPARE(window->chart().week().totals().remindersShown, 0);
    // One week back shows all 28 reminders.
    QTest::mouseClick(prev, Qt::LeftButton);
    QCOMPARE(window->firstDay(), QDate(2026, 2, 23));
    QCOMPARE(window->chart().week().totals().remindersShown, 28);
    QVERIFY(next->isEnabled());
    // The Left key also steps back a week, to one with no data.
    QTest::keyClick(window.get(), Qt::Key_Left);
    QCOMPARE(window->firstDay(), QDate(2026, 2, 16));
    // Two steps forward return to the current week.
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(window->firstDay(), QDate(2026, 3, 2));
    QTest::keyClick(window.get(), Qt::Key_Right);
    // Right at the current week changes nothing, just as the disabled next button does.
    QCOMPARE(window->firstDay(), QDate(2026, 3, 2));
}

void TestFrmWeek::numbersAreReadable()
{
    Window w;
    fillWeek(w.history, QDate(2026, 3, 2));
    const auto window = w.open();
    const QStringList days =
        window->chart().accessibleDescription().split(u'\n', Qt::SkipEmptyParts);
    // One line per day, with Monday first.
    QCOMPARE(days.size(), 7);
    // Index 2 is Wednesday, fillWeek's day 2: 3 reminders, 4 exercises, 20 minutes and 1 waited.
    QVERIFY2(days[2].contains(QStringLiteral("3 reminders shown, 4 exercises done, 20 minutes "
                                             "away, 1 reminders waited")),
             qPrintable(days[2]));
    QVERIFY(days[2].contains(QLocale().toString(QDate(2026, 3, 4), QLocale::LongFormat)));
    QVERIFY(!window->chart().accessibleName().isEmpty());
}

void TestFrmWeek::problemIsSaid()
{
    QTemporaryDir dir;
    // A plain file where a folder is needed: the database path below runs through it, so the
    // database cannot be created.
    QFile file(dir.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    FakeClock clock(QDateTime(kWednesday, QTime(9, 0)));
    History history(dir.filePath(QStringLiteral("file/VELK/history.sqlite")), clock);
    history.keepDays(730);
    // Recording into the unwritable history still lets the window open, with lblProblem visible.
    history.record(makeEvent(HistoryEventKind::ProgramStart, clock.now()));
    frmWeek window(QStringLiteral(VELK_INSTALL_TREE), &history, clock);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    const auto* problem = window.findChild<QLabel*>(QStringLiteral("lblProblem"));
    QVERIFY(problem->isVisible());
    QVERIFY(problem->text().contains(QStringLiteral("cannot be written")));
    // The week is still drawn, empty.
    QCOMPARE(window.chart().week().totals().remindersShown, 0);

    // With the history switched off the window says that instead.
    History off(dir.filePath(QStringLiteral("off.sqlite")), clock);
    off.keepDays(0);
    frmWeek offWindow(QStringLiteral(VELK_INSTALL_TREE), &off, clock);
    offWindow.setAttribute(Qt::WA_DeleteOnClose, false);
    // The message names the option by its key, and export is disabled; neither needs the window to
    // be shown.
    QVERIFY(offWindow.findChild<QLabel*>(QStringLiteral("lblProblem"))
                ->text()
                .contains(QStringLiteral("HistoryDays")));
    QVERIFY(!offWindow.findChild<QPushButton*>(QStringLiteral("cmdExport"))->isEnabled());
}

void TestFrmWeek::clearEmptiesTheWeek()
{
    Window w;
    fillWeek(w.history, QDate(2026, 3, 2));
    const auto window = w.open();
    QCOMPARE(window->chart().week().totals().exercisesDone, 42);
    window->clearHistory();
    QCOMPARE(window->chart().week().totals(), (DayFigures{}));
    // The rows are gone from the store, not only from the chart.
    QCOMPARE(w.history.store()->eventCount(), 0);
}

void TestFrmWeek::exportWritesTheFile()
{
    Window w;
    fillWeek(w.history, QDate(2026, 3, 2));
    const auto window = w.open();
    const QString file = w.dir.filePath(QStringLiteral("week.csv"));
    QVERIFY(window->exportTo(file));
    QFile csv(file);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    // The header, every event and the empty end.
    QCOMPARE(lines.size(), 1 + 28 + 42 + 6 + 7 + 1);
}

// With VELK_SCREENSHOTS set, the window with a week of data is saved there, for a look.
void TestFrmWeek::screenshot()
{
    const QString folder = qEnvironmentVariable("VELK_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("VELK_SCREENSHOTS is not set");
    // British English, so the saved picture shows dates in that locale, with weeks from Monday.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    Window w;
    fillWeek(w.history, QDate(2026, 3, 2));
    const auto window = w.open();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QPixmap shot = window->grab();
    // The file name carries the device pixel ratio, for example "week-at-2.png" on a screen scaled
    // by 2.
    QVERIFY(shot.save(
        QDir(folder).filePath(QStringLiteral("week-at-%1.png").arg(shot.devicePixelRatio()))));
}

QTEST_MAIN(TestFrmWeek)
#include "tst_frmweek.moc"
