/*
 * Checks the working-hours reader and how the main form's reminder schedule bends around working
 * hours, quiet periods and put-off exercises. Most tests build a Fixture, optionally set its fake
 * clock, call Load, then advance time through run or visits and compare the reminders, tray tips,
 * peer calls and recorded history. run reports reminders as "kind@minutes" after f.start,
 * wallClock as "hh:mm" on the clock, and history lines count seconds from f.start. Each test that
 * sets the clock does so before Load.
 */
#include "MainFixture.h"

#include "core/base/RuntimeError.h"
#include "core/content/WorkingHours.h"

#include <QTimeZone>
#include <QtTest>

namespace {

// Wraps a value in the Option element for WorkingHours, as passed to the Fixture beside "20"; the
// value is pasted in as it stands, so test values stay plain text.
QByteArray workingHoursOption(const QByteArray& value)
{
    return "<Option><OptionName>WorkingHours</OptionName><OptionValue>" + value +
           "</OptionValue></Option>";
}

// Each reminder as "kind hh:mm" on the clock's own wall clock, with the weekday when asked.
QStringList wallClock(Fixture& f, int seconds, bool withDay = false)
{
    QStringList shown;
    // Formats each visit the fixture reports over the given seconds, in the order returned; the
    // weekday is added only when withDay is set, for runs that cross days.
    for (const Fixture::Visit& v : f.visits(seconds))
        shown << v.kind + u' ' +
                     v.at.toString(withDay ? QStringLiteral("ddd hh:mm") : QStringLiteral("hh:mm"));
    return shown;
}

// What the tray's tip says now.
QString lastTip(const RecordingTray& tray)
{
    // Walks the recorded calls from the newest back, so the tip set most recently wins; mid(4)
    // drops the four-character "tip:" prefix.
    for (auto it = tray.calls.crbegin(); it != tray.calls.crend(); ++it) {
        if (it->startsWith(QLatin1String("tip:")))
            return it->mid(4);
    }
    // With no tip recorded yet the result is an empty string.
    return {};
}

} // namespace

// QtTest runs the private slots as test functions, each _data slot feeding the rows of the slot of
// the same name; initTestCase runs once before all of them.
class TestWorkingDay : public QObject {
    Q_OBJECT
private slots:
    // The tips' times and weekdays as the C locale writes them, whatever the system's locale.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void workingHoursRead_data();
    void workingHoursRead();
    void workingHoursRefused_data();
    void workingHoursRefused();
    void remindersOnlyDuringWorkingHours_data();
    void remindersOnlyDuringWorkingHours();
    void sleepAcrossTheStartWaitsAnInterval();
    void unreadableWorkingHoursStopStartUp();
    void timeOutsideIsRecorded();
    void quietHoldsRemindersThenTheyResume();
    void quietEndsEarlyAndWithResume();
    void quietUntilTomorrow_data();
    void quietUntilTomorrow();
    void laterTwiceThenSkipped();
    void laterAcrossAnIntervalBoundary();
    void laterNeedsAnInvitationOnShow();
};

// Rows pair a working-hours text with a moment and whether it falls inside. The ends read as a
// half-open range: 09:00 is in while 12:30 and 17:30 are out, so Friday 17:29 is in and Saturday
// 12:00 is out.
void TestWorkingDay::workingHoursRead_data()
{
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<bool>("working");
    const QString office = QStringLiteral("Mon-Fri 09:00-12:30,13:30-17:30; Sat 10:00-12:00");
    // 2026-03-02 is a Monday.
    const auto at = [](int day, int h, int m) {
        return QDateTime(QDate(2026, 3, 1 + day), QTime(h, m));
    };
    // An empty text parses to hours that contain every moment, here Sunday 03:00.
    QTest::newRow("empty is always") << QString() << at(7, 3, 0) << true;
    QTest::newRow("Monday at the start") << office << at(1, 9, 0) << true;
    QTest::newRow("Monday just before") << office << at(1, 8, 59) << false;
    QTest::newRow("lunch begins") << office << at(1, 12, 30) << false;
    QTest::newRow("after lunch") << office << at(1, 13, 30) << true;
    QTest::newRow("Friday's last minute") << office << at(5, 17, 29) << true;
    QTest::newRow("Saturday morning") << office << at(6, 11, 59) << true;
    QTest::newRow("Saturday noon") << office << at(6, 12, 0) << false;
    QTest::newRow("Sunday") << office << at(7, 10, 0) << false;
    const QString night = QStringLiteral("fri 22:00-06:00");
    // A range whose end comes before its start runs past midnight: Friday 22:00-06:00 covers
    // Saturday 05:59 but not Saturday 06:00, nor Friday 05:00, which lies before the shift begins.
    // The lower-case day name still reads.
    QTest::newRow("night shift begins") << night << at(5, 23, 0) << true;
    QTest::newRow("night shift past midnight") << night << at(6, 5, 59) << true;
    QTest::newRow("night shift over") << night << at(6, 6, 0) << false;
    QTest::newRow("the night before it") << night << at(5, 5, 0) << false;
    const QString weekend = QStringLiteral("Fri-Mon 10:00-11:00");
    // A day range wraps past the week's end: Fri-Mon takes in Sunday 10:30, but not Tuesday.
    QTest::newRow("days round the weekend") << weekend << at(7, 10, 30) << true;
    QTest::newRow("not Tuesday") << weekend << at(2, 10, 30) << false;
    QTest::newRow("a list of days")
        << QStringLiteral("Mon,Wed 09:00-10:00") << at(3, 9, 30) << true;
    QTest::newRow("not between them")
        << QStringLiteral("Mon,Wed 09:00-10:00") << at(2, 9, 30) << false;
    // 24:00 is accepted as an end, so the range reaches Sunday's last minute.
    QTest::newRow("to midnight") << QStringLiteral("Sun 00:00-24:00") << at(7, 23, 59) << true;
    // Leading, repeated and inner spaces and a trailing semicolon are all tolerated.
    QTest::newRow("spaces and a trailing ;")
        << QStringLiteral("  Tue   08:00 - 09:00 ;") << at(2, 8, 30) << true;
}

void TestWorkingDay::workingHoursRead()
{
    QFETCH(QString, hours);
    QFETCH(QDateTime, at);
    QFETCH(bool, working);
    QCOMPARE(WorkingHours::parse(hours).contains(at), working);
}

// Each row is a text that parse refuses and the piece the error message must name; an empty piece,
// as after the trailing comma in "Mon 09:00-10:00,", is named as two quote marks.
void TestWorkingDay::workingHoursRefused_data()
{
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("named");
    QTest::newRow("days without times") << QStringLiteral("Mon-Fri") << QStringLiteral("Mon-Fri");
    QTest::newRow("hours without minutes") << QStringLiteral("Mon 9-17") << QStringLiteral("9");
    QTest::newRow("no such day") << QStringLiteral("Mo 09:00-17:00") << QStringLiteral("Mo");
    QTest::newRow("past midnight") << QStringLiteral("Mon 09:00-24:30") << QStringLiteral("24:30");
    QTest::newRow("sixty minutes") << QStringLiteral("Mon 09:60-10:00") << QStringLiteral("09:60");
    QTest::newRow("no time at all")
        << QStringLiteral("Mon 09:00-09:00") << QStringLiteral("09:00-09:00");
    QTest::newRow("three days in a range")
        << QStringLiteral("Mon-Tue-Wed 09:00-10:00") << QStringLiteral("Mon-Tue-Wed");
    QTest::newRow("an empty range") << QStringLiteral("Mon 09:00-10:00,") << QStringLiteral("\"\"");
    QTest::newRow("one end") << QStringLiteral("Mon 09:00") << QStringLiteral("09:00");
    // A text of nothing but separators is refused, unlike an empty one, and is quoted without its
    // outer spaces.
    QTest::newRow("only separators") << QStringLiteral(" ; ; ") << QStringLiteral("; ;");
}

void TestWorkingDay::workingHoursRefused()
{
    QFETCH(QString, hours);
    QFETCH(QString, named);
    try {
        WorkingHours::parse(hours);
        // Reaching this line means parse accepted a text it should refuse.
        QFAIL("read");
    } catch (const RuntimeError& e) {
        // Every refusal is a RuntimeError with TypeMismatch.
        QCOMPARE(e.code(), ErrorCode::TypeMismatch);
        // The message names what does not read, and shows what does.
        QVERIFY2(e.detail().contains(named), qPrintable(e.detail()));
        QVERIFY2(e.detail().contains(QLatin1String("Mon-Fri 09:00-12:30")), qPrintable(e.detail()));
    }
}

void TestWorkingDay::remindersOnlyDuringWorkingHours_data()
{
    // Columns: when the clock starts, the working hours, the minutes to run and the reminders
    // expected. The morning row runs 75 minutes from 08:30 to 09:45, just past the 09:40 exercise,
    // and the lunch row 119 minutes from 12:00 to 13:59.
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QByteArray>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QStringList>("expected");
    // Started before work on a Monday: the first reminder one interval after nine.
    QTest::newRow("morning") << QDateTime(QDate(2026, 3, 2), QTime(8, 30))
                             << QByteArray("Mon-Fri 09:00-17:00") << 75
                             << QStringList{"exercise 09:20", "posture 09:30", "exercise 09:40"};
    // Lunch: the reminder due at 12:40 is let go, and the afternoon begins afresh.
    QTest::newRow("two ranges a day")
        << QDateTime(QDate(2026, 3, 2), QTime(12, 0)) << QByteArray("Mon 09:00-12:30,13:30-17:00")
        << 119 << QStringList{"posture 12:10", "exercise 12:20", "exercise 13:50"};
    // Friday afternoon to Monday morning: nothing at the weekend.
    QStringList weekend{"posture Fri 16:40", "exercise Fri 16:50", "exercise Mon 09:20"};
    // The run lasts 2*24*60 + 17*60 - 1 = 3899 minutes: from Friday 16:30, two days reach Sunday
    // 16:30 and seventeen hours Monday 09:30, less one minute gives Monday 09:29, just after the
    // 09:20 exercise.
    QTest::newRow("weekend") << QDateTime(QDate(2026, 3, 6), QTime(16, 30))
                             << QByteArray("Mon-Fri 09:00-17:00") << (2 * 24 * 60 + 17 * 60 - 1)
                             << weekend;
}

void TestWorkingDay::remindersOnlyDuringWorkingHours()
{
    QFETCH(QDateTime, start);
    QFETCH(QByteArray, hours);
    QFETCH(int, minutes);
    QFETCH(QStringList, expected);
    // The fake clock and f.start are both set to the row's start before Load.
    Fixture f("20", workingHoursOption(hours));
    f.fakes.clock.set(start);
    f.start = start;
    f.main.Load();
    // Weekdays are shown only for the weekend row, the one whose first expected entry names
    // Friday.
    QCOMPARE(wallClock(f, minutes * 60, expected.front().contains(QLatin1String("Fri"))), expected);
}

void TestWorkingDay::sleepAcrossTheStartWaitsAnInterval()
{
    // The computer sleeps from 08:50 to 09:30: the first reminder comes an interval after it
    // wakes into working time, not at once for the time it slept.
    Fixture f("20", workingHoursOption("Mon-Fri 09:00-17:00"));
    // Loaded at 08:45 and run five minutes to 08:50: still before nine, so no reminder, and the
    // tip reports being outside working hours.
    f.fakes.clock.set(QDateTime(QDate(2026, 3, 2), QTime(8, 45)));
    f.main.Load();
    QVERIFY(wallClock(f, 5 * 60).isEmpty());
    QCOMPARE(lastTip(f.tray), QStringLiteral("VELK - Outside working hours"));
    // Moving the clock to 09:30 is the wake-up; 31 minutes then reach 10:01, past the exercise at
    // 09:50 and the posture reminder at 10:00.
    f.fakes.clock.set(QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
    QCOMPARE(wallClock(f, 31 * 60), (QStringList{"exercise 09:50", "posture 10:00"}));
    QCOMPARE(lastTip(f.tray), QStringLiteral("VELK - Enabled"));
}

void TestWorkingDay::unreadableWorkingHoursStopStartUp()
{
    // "weekdays" has no times, so parse refuses it and Load lets the RuntimeError out instead of
    // starting.
    Fixture f("20", workingHoursOption("weekdays"));
    try {
        f.main.Load();
        QFAIL("started");
    } catch (const RuntimeError& e) {
        QCOMPARE(e.code(), ErrorCode::TypeMismatch);
        // where() must point at the WorkingHours option; the full report is printed when it does
        // not.
        QVERIFY2(e.where().contains(QLatin1String("WorkingHours")), qPrintable(e.report()));
    }
}

void TestWorkingDay::timeOutsideIsRecorded()
{
    Fixture f("20", workingHoursOption("Mon-Fri 09:00-17:00"));
    RecordingHistory history;
    f.main.setHistory(history);
    f.fakes.clock.set(QDateTime(QDate(2026, 3, 2), QTime(16, 40)));
    f.start = f.fakes.clock.now();
    f.main.Load();
    f.run(30 * 60); // twenty minutes of work, ten outside
    f.main.quietForMinutes(30);
    f.main.mnuExit_Click();
    // line(e, f.start) writes each history event with its times as seconds from f.start.
    QStringList lines;
    for (const HistoryEvent& e : history.events)
        lines << line(e, f.start);
    // From 16:40: the posture reminder at 600 is 16:50, the quiet begins at 1800 and is due to end
    // at 3600, and the time outside is one entry stamped 1200 (17:00) lasting 600 s, listed after
    // the quiet and before the end.
    QCOMPARE(lines, (QStringList{"start@0", "reminder@600 posture due@600", "quiet@1800 due@3600",
                                 "off-hours@1200 600s", "end@1800"}));
}

void TestWorkingDay::quietHoldsRemindersThenTheyResume()
{
    Fixture f;
    f.main.Load();
    f.run(5 * 60);
    // Quiet from minute 5 to minute 125; the 140-minute run below ends at minute 145, catching the
    // posture reminder ten minutes after the quiet and the exercise twenty after it.
    f.main.quietForMinutes(120);
    // The tip shows the quiet's end on the wall clock: 5 plus 120 minutes from a start reading
    // 09:00 give 11:05.
    QCOMPARE(lastTip(f.tray), QStringLiteral("VELK - Quiet until 11:05"));
    // Nothing for two hours; then the schedule starts afresh, the posture reminder half an
    // interval after the quiet.
    QCOMPARE(f.run(140 * 60), (QStringList{"posture@135", "exercise@145"}));
    QCOMPARE(lastTip(f.tray), QStringLiteral("VELK - Enabled"));
}

void TestWorkingDay::quietEndsEarlyAndWithResume()
{
    Fixture f;
    RecordingHistory history;
    f.main.setHistory(history);
    f.main.Load();
    // Quiet for an hour from the start; after 30 minutes quietUntil with an invalid time ends it
    // at once and clears quietEnd.
    f.main.quietForMinutes(60);
    f.run(30 * 60);
    f.main.quietUntil({}); // "quiet off"
    QVERIFY(!f.main.quietEnd().isValid());
    // The posture reminder comes ten minutes after the quiet ended at minute 30, at 40, and the
    // history shows quiet-end just before it.
    QCOMPARE(f.run(10 * 60), QStringList{"posture@40"});
    QCOMPARE(historyKindName(history.events.back().kind), QStringLiteral("reminder"));
    QCOMPARE(historyKindName(history.events[history.events.size() - 2].kind),
             QStringLiteral("quiet-end"));

    // Pausing and resuming asks for reminders again: the quiet is over too.
    f.main.quietForMinutes(60);
    // The first click pauses, with the tip saying Disabled; the second resumes and drops the quiet
    // set just before, so the posture reminder follows ten minutes on, at 50.
    f.main.mnuEnable_Click();
    QCOMPARE(lastTip(f.tray), QStringLiteral("VELK - Disabled"));
    f.main.mnuEnable_Click();
    QVERIFY(!f.main.quietEnd().isValid());
    QCOMPARE(f.run(10 * 60), QStringList{"posture@50"});
}

void TestWorkingDay::quietUntilTomorrow_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<qint64>("quietSeconds");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("firstReminder");
    // 22:00 plus 7200 s is midnight, and the tip uses the word; the first posture reminder follows
    // ten minutes into the new day.
    QTest::newRow("local midnight")
        << QDateTime(QDate(2026, 3, 2), QTime(22, 0)) << qint64(7200)
        << QStringLiteral("VELK - Quiet until midnight") << QStringLiteral("posture 00:10");
    // In Chile the clocks go forward at midnight: the day begins at 01:00, two hours after
    // ten o'clock.
    const QTimeZone santiago("America/Santiago");
    // Two real hours after 22:00 land on 01:00, the new day's first moment, so the tip names the
    // weekday and time instead of midnight.
    QTest::newRow("day that begins at one")
        << QDateTime(QDate(2026, 9, 5), QTime(22, 0), santiago) << qint64(7200)
        << QStringLiteral("VELK - Quiet until Sun 01:00") << QStringLiteral("posture 01:10");
}

void TestWorkingDay::quietUntilTomorrow()
{
    QFETCH(QDateTime, start);
    QFETCH(qint64, quietSeconds);
    QFETCH(QString, tip);
    QFETCH(QString, firstReminder);
    // Fails with a message when the system's time-zone database does not know the zone, rather
    // than comparing against an invalid one.
    QVERIFY2(start.timeZone().isValid(), "the system's time-zone database");
    Fixture f;
    f.fakes.clock.set(start);
    f.main.Load();
    f.main.quietUntilTomorrow();
    QCOMPARE(f.main.quietEnd(), start.addSecs(quietSeconds));
    QCOMPARE(lastTip(f.tray), tip);
    // Running quietSeconds plus eleven minutes reaches just past the posture reminder ten minutes
    // after the quiet, so exactly one reminder is expected.
    const QStringList shown = wallClock(f, int(quietSeconds) + 11 * 60);
    QCOMPARE(shown, QStringList{firstReminder});
}

void TestWorkingDay::laterTwiceThenSkipped()
{
    Fixture f;
    RecordingHistory history;
    f.main.setHistory(history);
    f.main.Load();
    QCOMPARE(f.run(20 * 60), (QStringList{"posture@10", "exercise@20"}));
    QVERIFY(f.main.laterOffered());
    f.main.LaterClicked();
    // Clicking later tells the peers to put the exercise off ten minutes, the default here.
    QCOMPARE(f.peers.calls.last(), QStringLiteral("later 10"));
    // Back after ten minutes; the posture reminder due then waits for the next visit.
    QCOMPARE(f.run(10 * 60), (QStringList{"exercise@30"}));
    QVERIFY(f.main.laterOffered());
    // putOffExercise is a second way to put off, and counts toward the same limit of two.
    QCOMPARE(f.main.putOffExercise(10), frmMain::LaterOutcome::PutOff);
    QCOMPARE(f.run(10 * 60), (QStringList{"exercise@40"}));
    // Twice is all: the third visit offers no "later", and letting it pass skips it.
    QVERIFY(!f.main.laterOffered());
    QCOMPARE(f.main.putOffExercise(10), frmMain::LaterOutcome::NoMoreLater);
    // Letting the invitation go unanswered records the exercise as skipped.
    f.main.InvitationUnanswered();
    // The schedule goes on from the last visit, and the next reminder may be put off again.
    QCOMPARE(f.run(20 * 60), (QStringList{"posture@50", "exercise@60"}));
    QVERIFY(f.main.laterOffered());

    QStringList lines;
    for (const HistoryEvent& e : history.events)
        lines << line(e, f.start);
    // The filter keeps later and skipped entries and exercise reminders only, since "ex" leaves
    // posture out; each put-off records 600 s, ten minutes.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^(later|skipped|reminder@\\d+ ex)"))),
             (QStringList{"reminder@1200 exercise due@1200", "later@1200 exercise 600s",
                          "reminder@1800 exercise due@1800", "later@1800 exercise 600s",
                          "reminder@2400 exercise due@2400", "skipped@2400 exercise",
                          "reminder@3600 exercise due@3600"}));
}

void TestWorkingDay::laterAcrossAnIntervalBoundary()
{
    // Put off for longer than the interval: the reminder due meanwhile is the one put off,
    // and the schedule counts on from its visit. The posture reminders keep their own.
    Fixture f("20", "<Option><OptionName>LaterMinutes</OptionName><OptionValue>30"
                    "</OptionValue></Option>");
    f.main.Load();
    QCOMPARE(f.run(20 * 60), (QStringList{"posture@10", "exercise@20"}));
    f.main.LaterClicked();
    // With LaterMinutes set to 30 the same click sends 30 instead of 10.
    QCOMPARE(f.peers.calls.last(), QStringLiteral("later 30"));
    // Put off 30 minutes at minute 20, the exercise comes at 50, and the next one an interval
    // after that visit, at 70.
    QCOMPARE(f.run(50 * 60),
             (QStringList{"posture@30", "exercise@50", "posture@60", "exercise@70"}));
}

void TestWorkingDay::laterNeedsAnInvitationOnShow()
{
    Fixture f;
    f.main.Load();
    // Before any reminder there is nothing to put off.
    QCOMPARE(f.main.putOffExercise(10), frmMain::LaterOutcome::NothingToPutOff);
    f.run(10 * 60); // a posture sentence
    QCOMPARE(f.main.putOffExercise(10), frmMain::LaterOutcome::NothingToPutOff);
    f.run(10 * 60);
    // The exercise at 20 has been shown, but once invitationShowing is false the put-off is
    // refused as well.
    f.peers.invitationShowing = false; // the invitation has left
    QCOMPARE(f.main.putOffExercise(10), frmMain::LaterOutcome::NothingToPutOff);
    // The refusals leave the schedule alone: the next exercise is twenty minutes after the visit
    // at 20, at minute 40.
    QCOMPARE(f.main.nextExerciseTime(), f.start.addSecs(40 * 60));
}

// Runs the slots under a non-GUI application; the .moc include follows because the Q_OBJECT class
// is declared in this file.
QTEST_GUILESS_MAIN(TestWorkingDay)
#include "tst_workingday.moc"
