/*
 * Drives the reminder main form through a Fixture whose fake clock, presence sources, settings,
 * message box, document opener, tray and peer windows record what the form does, and checks the
 * schedule it keeps. Posture reminders fall half an interval after the start or after an exercise,
 * and exercises come every interval. Reminders are held while the person is busy and dropped when
 * they have been away. Most tests build a fresh Fixture and call Load first, which reads the
 * options and may throw RuntimeError. Time then moves through run or visits, which tick the main
 * timer and report the reminders shown. Other tests cover the menu, tray and request handling, the
 * count lists, the manual lookup and the history record.
 */
#include "MainFixture.h"

#include "core/base/RuntimeError.h"
#include "core/content/GetData.h"
#include "core/reminders/frmAgent.h"
#include "core/reminders/frmMain.h"
#include "core/requests/RequestDispatcher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

// One QtTest slot per case; a slot with a _data partner runs once per row that partner adds,
// fetching the row's columns with QFETCH.
class TestFrmMain : public QObject {
    Q_OBJECT

private slots:
    void scheduleAlternates_data();
    void scheduleAlternates();
    void bothDueInOneTickExerciseThenPostureHalfAnIntervalLater();
    void longSleepGivesTheExerciseThenThePosture();
    void shortIntervalsKeepTheKindsApart_data();
    void shortIntervalsKeepTheKindsApart();
    void nearlyTogetherShareNoVisit_data();
    void nearlyTogetherShareNoVisit();
    void daylightSavingChangesKeepTheInterval_data();
    void daylightSavingChangesKeepTheInterval();
    void clockPutBackWaitsForDueTimes();
    void pauseKeepsDueTimesAndResumeRestarts();
    void setTimeIntervalAloneKeepsDueTimes();
    void tooShortIntervalStopsStartUp_data();
    void tooShortIntervalStopsStartUp();
    void startOperationsLeaveVisibleViewersAlone();
    void addCountMatchesExactActionAndEveryID_data();
    void addCountMatchesExactActionAndEveryID();
    void lastExercisesAreCopied();
    void newUserSetting_data();
    void newUserSetting();
    void intervalRange_data();
    void intervalRange();
    void unreadableIntervalStopsStartUp();
    void tickWaitsWhileStoreShowsMessage();
    void helpOpensManualOnlyWhenPresent();
    void helpOpensManualOfTheLanguage_data();
    void helpOpensManualOfTheLanguage();
    void exitClosesWindowsThenRemovesIcon();
    void trayClicksByKind_data();
    void trayClicksByKind();
    void requestsActThroughTheMenu_data();
    void requestsActThroughTheMenu();
    void requestsWaitForLoadAndEndWithExit();
    void addCountPostureAndAnimation_data();
    void addCountPostureAndAnimation();
    void dueTimeCountsFromTheEndOfShowAgent();
    void busyHoldsDueReminderUntilFree();
    void twoDueWhileBusyComeApart();
    void awayForTheBreakThenBackRestartsSchedule_data();
    void awayForTheBreakThenBackRestartsSchedule();
    void shortPauseInInputChangesNothing();
    void optionsOffKeepTheFixedSchedule();
    void classicOptionsFileKeepsTheFixedSchedule();
    void shippedOptionsSwitchTheConsiderateRemindersOn();
    void sourcesAreAskedOnlyWhenNeeded();
    void clockPutBackDoesNotDelayTheAwayCheck();
    void sleepIsTimeAway();
    void scriptedDayIsRecorded();
    void historyDaysOption_data();
    void historyDaysOption();
    void unreadableConsiderateOptionStopsStartUp_data();
    void unreadableConsiderateOptionStopsStartUp();
};

// Each row gives the TimeInterval text, how many minutes to run and the reminders expected,
// labelled in whole minutes from the start.
void TestFrmMain::scheduleAlternates_data()
{
    QTest::addColumn<QByteArray>("interval");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QStringList>("expected");
    // Posture at half the interval (10), exercise at the full 20, then alternating every 10
    // minutes; 61 minutes is just long enough to include the exercise at 60.
    QTest::newRow("20 minutes") << QByteArray("20") << 61
                                << QStringList{"posture@10",  "exercise@20", "posture@30",
                                               "exercise@40", "posture@50",  "exercise@60"};
    // Half of 15 is 7.5, and minutes are whole: a half goes to the even neighbour.
    QTest::newRow("15 minutes") << QByteArray("15") << 24
                                << QStringList{"posture@8", "exercise@15", "posture@23"};
    // Half of 25 is 12.5, which goes to the even 12; a 26-minute run sees exactly one of each
    // kind.
    QTest::newRow("25 minutes") << QByteArray("25") << 26
                                << QStringList{"posture@12", "exercise@25"};
}

void TestFrmMain::scheduleAlternates()
{
    QFETCH(QByteArray, interval);
    QFETCH(int, minutes);
    QFETCH(QStringList, expected);
    // The fixture puts the row's interval into the options file as TimeInterval, which Load reads.
    Fixture f(interval);
    f.main.Load();
    // run ticks the timer through the given number of seconds and returns each reminder shown as
    // kind@minute.
    QCOMPARE(f.run(minutes * 60), expected);
}

// Both reminders overdue at one tick: only the exercise is shown, and the posture is pushed to
// half an interval after it rather than following at once.
void TestFrmMain::bothDueInOneTickExerciseThenPostureHalfAnIntervalLater()
{
    Fixture f;
    f.main.Load();
    // The clock jumps 25 minutes without a tick, so the posture (due 10) and the exercise (due 20)
    // are both overdue at the next tick.
    f.fakes.clock.advanceMinutes(25);
    f.main.tmrMain_Timer();
    QCOMPARE(f.peers.calls, QStringList{"exercise"});
    QCOMPARE(f.main.nextExerciseTime(), f.fakes.clock.now().addSecs(20 * 60));
    // The overdue posture is not kept at 10 but moved to now plus 10 minutes.
    QCOMPARE(f.main.nextPostureTime(), f.fakes.clock.now().addSecs(10 * 60));
    // Counting on from minute 25: posture at 25+10 = 35, exercise at 25+20 = 45.
    QCOMPARE(f.run(20 * 60), (QStringList{"posture@35", "exercise@45"}));
}

// Five hours with no tick must not bring a backlog of reminders: the first minute of ticks
// afterwards shows a single exercise.
void TestFrmMain::longSleepGivesTheExerciseThenThePosture()
{
    Fixture f;
    f.main.Load();
    // 300 minutes pass in one jump, as over a sleep, with no ticks between.
    f.fakes.clock.advanceMinutes(5 * 60);
    const QStringList seen = f.run(60);
    QCOMPARE(seen, QStringList{"exercise@300"});
    // The schedule continues from that moment, the kinds alternating again.
    QCOMPARE(f.run(20 * 60), (QStringList{"posture@310", "exercise@320"}));
}

namespace {

// Whether every reminder has its own visit: the one before it is over when it comes.
bool visitsApart(const QList<Fixture::Visit>& visits, QString* why)
{
    // A visit lasts as long as the agent lives, taken in whole seconds; two visits closer than
    // that overlap.
    constexpr qint64 visitSeconds = frmAgent::kLifetimeMs / 1000;
    // Compares each visit with the one before it, so the list is expected in time order; an empty
    // or one-item list passes.
    for (int i = 1; i < visits.size(); ++i) {
        // The first pair closer than a visit's length is described in why, and the check stops
        // there.
        if (visits[i].second - visits[i - 1].second < visitSeconds) {
            *why = QStringLiteral("%1 at %2 s and %3 at %4 s share a visit")
                       .arg(visits[i - 1].kind)
                       .arg(visits[i - 1].second)
                       .arg(visits[i].kind)
                       .arg(visits[i].second);
            return false;
        }
    }
    return true;
}

// Labels each visit kind@Ns with seconds from the start, the form the second-exact rows expect.
QStringList kindsAt(const QList<Fixture::Visit>& visits)
{
    QStringList seen;
    for (const Fixture::Visit& v : visits)
        seen << QStringLiteral("%1@%2s").arg(v.kind).arg(v.second);
    return seen;
}

} // namespace

// Rows pair an interval with the visits expected, in seconds, up to the last listed one.
void TestFrmMain::shortIntervalsKeepTheKindsApart_data()
{
    QTest::addColumn<QByteArray>("interval");
    QTest::addColumn<QStringList>("expected");
    // Half a minute rounds to none and half of 1.4 to the whole: the half is taken to the
    // second there.
    QTest::newRow("1 minute") << QByteArray("1")
                              << QStringList{"posture@30s",   "exercise@60s", "posture@90s",
                                             "exercise@120s", "posture@150s", "exercise@180s"};
    // The exercises still come every 60 s, exactly as in the 1-minute row.
    QTest::newRow("1.4 minutes") << QByteArray("1.4")
                                 << QStringList{"posture@30s",   "exercise@60s", "posture@90s",
                                                "exercise@120s", "posture@150s", "exercise@180s"};
    // Two minutes: the half is a whole minute, so posture at 60 s, exercise at 120 s, posture 60 s
    // after it.
    QTest::newRow("2 minutes") << QByteArray("2")
                               << QStringList{"posture@60s", "exercise@120s", "posture@180s"};
    // Half of three is 1.5, to the even neighbour 2.
    QTest::newRow("3 minutes") << QByteArray("3")
                               << QStringList{"posture@120s", "exercise@180s", "posture@300s"};
}

// With intervals of a few minutes, busy spells of any length must never push a posture and an
// exercise into one visit.
void TestFrmMain::shortIntervalsKeepTheKindsApart()
{
    QFETCH(QByteArray, interval);
    QFETCH(QStringList, expected);
    Fixture f(interval);
    f.main.Load();
    // The last expected entry, e.g. "exercise@180s": the part after '@' is "180s", chopped to
    // "180", giving a run of exactly 180 seconds.
    const int last = expected.constLast().section(u'@', 1).chopped(1).toInt();
    QCOMPARE(kindsAt(f.visits(last)), expected);

    // A long run with busy spells of every length, some ending just before a due time:
    // whatever was held, the kinds come at separate visits, so every invitation keeps its
    // click.
    QList<Fixture::Visit> all;
    // Busy spells grow from 7 to 7 + 39·11 = 436 seconds, each followed by 95 free seconds, so the
    // ends fall at many offsets from the due times.
    for (int spell = 0; spell < 40; ++spell) {
        f.fakes.presence.busy = true;
        all << f.visits(7 + spell * 11);
        f.fakes.presence.busy = false;
        all << f.visits(95);
    }
    // More than 40 visits make sure the spacing check below had pairs to look at.
    QVERIFY(all.size() > 40);
    QString why;
    QVERIFY2(visitsApart(all, &why), qPrintable(why));
}

// Rows give a busy spell from busyFrom to busyUntil, in seconds from the start, and the first
// visits expected.
void TestFrmMain::nearlyTogetherShareNoVisit_data()
{
    QTest::addColumn<int>("busyFrom");
    QTest::addColumn<int>("busyUntil");
    QTest::addColumn<QStringList>("expected");
    // The posture reminder due at 10 minutes is held until 10 seconds before the exercise:
    // it waits for the exercise and comes half an interval after it.
    QTest::newRow("posture freed just before the exercise")
        << 0 << 1190 << QStringList{"exercise@1200s", "posture@1800s", "exercise@2400s"};
    // The held reminder comes at the next look at the busy sources, 5 seconds later.
    // The exercise due at 20 minutes is held until 10 seconds before the next posture one.
    QTest::newRow("exercise freed just before the posture")
        << 1100 << 1790 << QStringList{"posture@600s", "exercise@1795s", "posture@2395s"};
}

// A held reminder freed just before the other kind falls due must not come in the same visit as
// that other kind.
void TestFrmMain::nearlyTogetherShareNoVisit()
{
    QFETCH(int, busyFrom);
    QFETCH(int, busyUntil);
    QFETCH(QStringList, expected);
    // NaturalBreakMinutes 0 leaves only the busy hold, so the long busy spell cannot count as time
    // away.
    Fixture f("20", "<Option><OptionName>NaturalBreakMinutes</OptionName><OptionValue>0"
                    "</OptionValue></Option>");
    f.main.Load();
    // Three legs: free until busyFrom, busy until busyUntil, then free until 30 s past 2400 s so
    // the second exercise is included.
    QList<Fixture::Visit> seen = f.visits(busyFrom);
    f.fakes.presence.busy = true;
    seen << f.visits(busyUntil - busyFrom);
    f.fakes.presence.busy = false;
    seen << f.visits(2400 - busyUntil + 30);
    // Only the leading visits are compared; the spacing of all of them is checked below.
    QCOMPARE(kindsAt(seen).mid(0, expected.size()), expected);
    QString why;
    QVERIFY2(visitsApart(seen, &why), qPrintable(why));
}

// Rows start a 60-minute schedule just before a daylight-saving change and list the wall-clock
// times shown.
void TestFrmMain::daylightSavingChangesKeepTheInterval_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QStringList>("wallClock");
    const QTimeZone berlin("Europe/Berlin");
    // At 03:00 summer time the clocks go back to 02:00: the hour from 02:00 comes twice.
    QTest::newRow("autumn") << QDateTime(QDate(2026, 10, 25), QTime(1, 50), berlin)
                            << QStringList{"posture 02:20", "exercise 02:50", "posture 02:20",
                                           "exercise 02:50"};
    // At 02:00 winter time they go forward to 03:00: that hour never comes.
    QTest::newRow("spring") << QDateTime(QDate(2026, 3, 29), QTime(1, 10), berlin)
                            << QStringList{"posture 01:40", "exercise 03:10", "posture 03:40",
                                           "exercise 04:10"};
}

// Due times must follow real elapsed seconds, so a repeated or skipped wall-clock hour changes
// only the times displayed.
void TestFrmMain::daylightSavingChangesKeepTheInterval()
{
    QFETCH(QDateTime, start);
    QFETCH(QStringList, wallClock);
    // Without the zone in the system database the start time would not be in that zone and the
    // wall-clock labels would not match.
    QVERIFY2(start.timeZone().isValid(), "the system's time-zone database");
    Fixture f("60");
    // Clock and fixture start are both moved, so visit seconds are still counted from the row's
    // start.
    f.fakes.clock.set(start);
    f.start = start;
    f.main.Load();
    const QList<Fixture::Visit> seen = f.visits(2 * 60 * 60);
    // Every reminder comes after its interval of real time, whatever the wall clock says.
    QCOMPARE(kindsAt(seen),
             (QStringList{"posture@1800s", "exercise@3600s", "posture@5400s", "exercise@7200s"}));
    // In spring, 01:10 plus 3600 s is 03:10, because 02:10 does not exist; in autumn, 02:20 and
    // 02:50 appear twice as the hour repeats.
    QStringList shown;
    for (const Fixture::Visit& v : seen)
        shown << v.kind + u' ' + v.at.toString(QStringLiteral("hh:mm"));
    QCOMPARE(shown, wallClock);
}

// With the clock set back an hour, the posture due at the old minute 10 is now 70 minutes away:
// nothing for 69 minutes, then the posture in the 70th.
void TestFrmMain::clockPutBackWaitsForDueTimes()
{
    Fixture f;
    f.main.Load();
    f.fakes.clock.advanceMinutes(-60);
    QCOMPARE(f.run(69 * 60), QStringList{});
    // Labels follow the clock, so the posture shown 70 minutes after the put-back still reads @10.
    QCOMPARE(f.run(60), QStringList{"posture@10"});
}

// Pausing stops the timer and freezes both due times; resuming starts a new schedule from the
// moment of resume.
void TestFrmMain::pauseKeepsDueTimesAndResumeRestarts()
{
    Fixture f;
    f.main.Load();
    const QDateTime exercise = f.main.nextExerciseTime();
    const QDateTime posture = f.main.nextPostureTime();
    // Cleared so only the tray updates made by the pause are compared.
    f.tray.calls.clear();

    f.main.mnuEnable_Click();
    QCOMPARE(f.main.mnuEnableCaption(), QStringLiteral("Enable"));
    // The tray gets caption, tooltip and icon in that order.
    QCOMPARE(f.tray.calls, (QStringList{"caption:Enable", "tip:VELK - Disabled",
                                        "icon:images\\velk_disabled.ico"}));
    QVERIFY(!f.timer.isEnabled());
    // Three paused hours show nothing, and both due times stay as they were.
    QCOMPARE(f.run(3 * 60 * 60), QStringList{});
    QCOMPARE(f.main.nextExerciseTime(), exercise);
    QCOMPARE(f.main.nextPostureTime(), posture);

    f.tray.calls.clear();
    f.main.mnuEnable_Click();
    QCOMPARE(f.main.mnuEnableCaption(), QStringLiteral("Disable"));
    QCOMPARE(f.tray.calls,
             (QStringList{"caption:Disable", "tip:VELK Enabled", "icon:images\\velk.ico"}));
    QVERIFY(f.timer.isEnabled());
    // Resumed at minute 180, well past the frozen due times: posture at 180+10, exercise at
    // 180+20.
    QCOMPARE(f.run(20 * 60), (QStringList{"posture@190", "exercise@200"}));
}

// SetTimeInterval on its own changes the interval but not the due times already set; they change
// only when the next reminder is scheduled.
void TestFrmMain::setTimeIntervalAloneKeepsDueTimes()
{
    Fixture f;
    f.main.Load();
    const QDateTime exercise = f.main.nextExerciseTime();
    const QDateTime posture = f.main.nextPostureTime();
    f.main.SetTimeInterval(90);
    QCOMPARE(f.main.GetTimeInterval(), 90.0);
    QCOMPARE(f.main.nextExerciseTime(), exercise);
    QCOMPARE(f.main.nextPostureTime(), posture);
}

// Each start operation calls its viewer only while that viewer is hidden.
void TestFrmMain::startOperationsLeaveVisibleViewersAlone()
{
    Fixture f;
    f.main.Load();
    f.main.StartExercises();
    f.main.StartRandom();
    f.main.StartWSSetup();
    // The exact arguments each operation passes to its viewer, in call order.
    QCOMPARE(f.peers.calls,
             (QStringList{"ShowExercises(3,0)", "ShowExercises(3,1)", "ShowSetup(1)"}));

    f.peers.calls.clear();
    // With both viewers marked visible, none of the three operations makes a call.
    f.peers.exerciseVisible = true;
    f.peers.setupVisible = true;
    f.main.StartExercises();
    f.main.StartRandom();
    f.main.StartWSSetup();
    QCOMPARE(f.peers.calls, QStringList{});
}

// Rows give an action, a record ID and the expected counts of the three exercise records, in list
// order.
void TestFrmMain::addCountMatchesExactActionAndEveryID_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("id");
    QTest::addColumn<QList<int>>("exerciseCounts");
    QTest::newRow("one record") << "EXERCISE" << 1 << QList<int>{1, 0, 0};
    // The second and third exercise records share ID 2, so both are counted.
    QTest::newRow("shared ID counts both") << "EXERCISE" << 2 << QList<int>{0, 1, 1};
    QTest::newRow("unknown ID") << "EXERCISE" << 9 << QList<int>{0, 0, 0};
    // The action is matched by case, so "exercise" counts nothing.
    QTest::newRow("lower case") << "exercise" << 1 << QList<int>{0, 0, 0};
    QTest::newRow("other list") << "POSTURE" << 1 << QList<int>{0, 0, 0};
}

// AddCount raises the count of every record in the named list whose ID matches.
void TestFrmMain::addCountMatchesExactActionAndEveryID()
{
    QFETCH(QString, action);
    QFETCH(int, id);
    QFETCH(QList<int>, exerciseCounts);
    Fixture f;
    f.main.Load();
    // A copy of the list shares the records, as the viewers' copies do.
    const ExerciseList copy = f.main.exerciseList();
    // AddCount takes a qint16 ID.
    f.main.AddCount(action, static_cast<qint16>(id));
    QList<int> counts;
    // Counts are read through the copy, so an update made through the main form shows up here only
    // if the records are shared.
    for (const auto& exercise : copy)
        counts << exercise->Count();
    QCOMPARE(counts, exerciseCounts);
}

// GetLastExercises hands back a copy: changing the returned array leaves the stored values as they
// were set.
void TestFrmMain::lastExercisesAreCopied()
{
    Fixture f;
    f.main.Load();
    // Before any set, four zeros.
    QCOMPARE(f.main.GetLastExercises(), (Int16Array{0, 0, 0, 0}));
    f.main.SetLastExercises({0, 4, 5, 6});
    Int16Array got = f.main.GetLastExercises();
    got[1] = 99;
    QCOMPARE(f.main.GetLastExercises(), (Int16Array{0, 4, 5, 6}));
}

// Rows give the stored New User value (null when absent) and whether the introduction should be
// shown.
void TestFrmMain::newUserSetting_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("introduction");
    QTest::newRow("absent") << QString() << true;
    QTest::newRow("False") << QStringLiteral("False") << false;
    // Any case of "true" counts as true.
    QTest::newRow("true in any case") << QStringLiteral("tRUE") << true;
    QTest::newRow("zero") << QStringLiteral("0") << false;
}

void TestFrmMain::newUserSetting()
{
    QFETCH(QString, stored);
    QFETCH(bool, introduction);
    Fixture f;
    // Settings are emptied so the row's value is the only one present.
    f.fakes.settings.values.clear();
    // A null string means the row stores no value at all.
    if (!stored.isNull())
        f.fakes.settings.values.insert(QStringLiteral("VELK/settings/New User"), stored);
    f.main.Load();
    QCOMPARE(f.peers.calls.contains(QStringLiteral("ShowIntroduction")), introduction);
}

// Every value here is under one minute; the padded row checks that surrounding spaces are trimmed
// before the value is judged.
void TestFrmMain::tooShortIntervalStopsStartUp_data()
{
    QTest::addColumn<QByteArray>("interval");
    QTest::newRow("zero") << QByteArray("0");
    QTest::newRow("negative") << QByteArray("-20");
    QTest::newRow("half a minute") << QByteArray("0.5");
    QTest::newRow("just under a minute") << QByteArray(" 0.999 ");
}

// An interval under a minute stops Load with error 5, naming the options file and the option and
// quoting the value.
void TestFrmMain::tooShortIntervalStopsStartUp()
{
    QFETCH(QByteArray, interval);
    Fixture f(interval);
    try {
        f.main.Load();
        QFAIL("start-up went on with an interval under a minute");
    } catch (const RuntimeError& e) {
        QCOMPARE(e.number(), 5);
        // The file path is compared in native separators, the form in which the error reports it.
        QVERIFY2(e.where().contains(
                     QDir::toNativeSeparators(f.dir.filePath(QStringLiteral("data/options.xml")))),
                 qPrintable(e.report()));
        QVERIFY2(e.where().contains(QLatin1String("TimeInterval")), qPrintable(e.report()));
        // The detail quotes the value without its surrounding spaces.
        QVERIFY2(e.detail().contains(QString::fromLatin1(interval.trimmed())),
                 qPrintable(e.report()));
    }
    // The timer stays off and the tray is untouched.
    QVERIFY(!f.timer.isEnabled());
    QVERIFY(f.tray.calls.isEmpty());
}

// Rows give an interval and, where accepted, the whole minutes until the first posture and the
// first exercise.
void TestFrmMain::intervalRange_data()
{
    QTest::addColumn<QByteArray>("interval");
    QTest::addColumn<bool>("accepted");
    // Accepted: whole minutes until the first posture and the first exercise reminder.
    QTest::addColumn<qint64>("postureMinutes");
    QTest::addColumn<qint64>("exerciseMinutes");
    QTest::newRow("0.999 refused") << QByteArray("0.999") << false << 0LL << 0LL;
    QTest::newRow("1") << QByteArray("1") << true << 0LL << 1LL; // posture after 30 s
    QTest::newRow("180") << QByteArray("180") << true << 90LL << 180LL;
    QTest::newRow("1440, a day") << QByteArray("1440") << true << 720LL << 1440LL;
    // Half of 1441 is 720.5, which goes to the even 720.
    QTest::newRow("1441") << QByteArray("1441") << true << 720LL << 1441LL;
    QTest::newRow("2880, two days") << QByteArray("2880") << true << 1440LL << 2880LL;
    QTest::newRow("a year") << QByteArray("525600") << true << 262800LL << 525600LL;
    // 10^14 minutes is the longest interval accepted; one minute more is refused.
    QTest::newRow("the longest, 10^14")
        << QByteArray("100000000000000") << true << 50000000000000LL << 100000000000000LL;
    QTest::newRow("one minute past the longest refused")
        << QByteArray("100000000000001") << false << 0LL << 0LL;
    // Past here a due time would no longer be a date-time at all.
    QTest::newRow("past the end of a date-time refused")
        << QByteArray("2e14") << false << 0LL << 0LL;
}

// Accepted intervals set due times at half and full interval from the start, and each reminder
// fires at its second, not before.
void TestFrmMain::intervalRange()
{
    QFETCH(QByteArray, interval);
    QFETCH(bool, accepted);
    QFETCH(qint64, postureMinutes);
    QFETCH(qint64, exerciseMinutes);
    Fixture f(interval);
    try {
        f.main.Load();
        QVERIFY2(accepted, "start-up went on");
    } catch (const RuntimeError& e) {
        QVERIFY2(!accepted, qPrintable(e.report()));
        QCOMPARE(e.number(), 5);
        QVERIFY2(e.where().contains(QLatin1String("TimeInterval")), qPrintable(e.report()));
        QVERIFY(!f.timer.isEnabled());
        return;
    }
    // A posture half of zero minutes means 30 seconds, as the 1-minute row expects.
    const qint64 postureSeconds = postureMinutes > 0 ? postureMinutes * 60 : 30;
    QCOMPARE(f.main.nextPostureTime(), f.start.addSecs(postureSeconds));
    QCOMPARE(f.main.nextExerciseTime(), f.start.addSecs(exerciseMinutes * 60));
    // Each comes at its time, not a second before, and the next one is one interval on.
    f.fakes.clock.set(f.start.addSecs(postureSeconds - 1));
    f.main.tmrMain_Timer();
    QCOMPARE(f.peers.calls, QStringList{});
    f.fakes.clock.set(f.start.addSecs(postureSeconds));
    f.main.tmrMain_Timer();
    QCOMPARE(f.peers.calls, QStringList{"posture"});
    // After a posture the next one is a whole interval on, e.g. 30 s + 60 s = 90 s for a 1-minute
    // interval.
    QCOMPARE(f.main.nextPostureTime(), f.fakes.clock.now().addSecs(exerciseMinutes * 60));
    // Even at 10^14 minutes (6·10^15 seconds) the next posture time is still a valid date-time.
    QVERIFY(f.main.nextPostureTime().isValid());
    // A second before the exercise is due, still only the posture has been shown.
    f.fakes.clock.set(f.start.addSecs(exerciseMinutes * 60 - 1));
    f.main.tmrMain_Timer();
    QCOMPARE(f.peers.calls, QStringList{"posture"});
}

// An interval that is not a number, or is empty, stops Load with error 13 naming the file and the
// option; so does an unreadable New User setting.
void TestFrmMain::unreadableIntervalStopsStartUp()
{
    for (const QByteArray& interval : {QByteArray("soon"), QByteArray("")}) {
        Fixture f(interval);
        try {
            f.main.Load();
            QFAIL("start-up went on with an unreadable interval");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number(), 13);
            QVERIFY2(e.where().contains(QLatin1String("options.xml")), qPrintable(e.report()));
            QVERIFY2(e.where().contains(QLatin1String("TimeInterval")), qPrintable(e.report()));
        }
        // Checked for each value: the timer never started.
        QVERIFY(!f.timer.isEnabled());
    }

    // The default fixture with only New User made unreadable.
    Fixture f;
    f.fakes.settings.values.insert(QStringLiteral("VELK/settings/New User"),
                                   QStringLiteral("maybe"));
    try {
        f.main.Load();
        QFAIL("start-up went on with an unreadable New User value");
    } catch (const RuntimeError& e) {
        QCOMPARE(e.number(), 13);
        QVERIFY2(e.where().contains(QLatin1String("New User")), qPrintable(e.report()));
    }
}

// A tick that comes while the store's message box is open must show nothing; only the outer tick's
// posture appears.
void TestFrmMain::tickWaitsWhileStoreShowsMessage()
{
    // An option without a name makes the store show its message box while it reads.
    Fixture f("20", "<Option><OptionValue>x</OptionValue></Option>");
    f.main.Load();
    // Cleared so the count below covers only what the tick itself brings up.
    f.fakes.messages.shown.clear();
    int nestedTicks = 0;
    // While the posture is being shown, the store re-reads an option, which brings up its message
    // box.
    f.peers.duringShowAgent = [&] {
        f.store.GetOption(QStringLiteral("AutoDisplayInstructions"));
    };
    // Inside the box the clock moves 30 minutes, so the exercise is overdue, and a nested tick
    // runs; any reminder it shows is counted.
    f.fakes.messages.duringMessage = [&] {
        // The box is open; timers still run meanwhile.
        const int before = f.peers.calls.size();
        f.fakes.clock.advanceMinutes(30);
        f.main.tmrMain_Timer();
        nestedTicks += f.peers.calls.size() - before;
    };
    // Ten minutes in, the posture is due and this tick starts it.
    f.fakes.clock.advanceMinutes(10);
    f.main.tmrMain_Timer();
    QCOMPARE(f.fakes.messages.shown.size(), 1);
    QCOMPARE(nestedTicks, 0);
    QCOMPARE(f.peers.calls, QStringList{"posture"});
}

// Help opens the manual only when the file exists, and shows a box naming the file when no program
// opens it.
void TestFrmMain::helpOpensManualOnlyWhenPresent()
{
    Fixture f;
    f.main.Load();
    f.main.mnuHelp_Click();
    // No manual yet: nothing opened, and no box.
    QCOMPARE(f.fakes.documents.opened, QStringList{});
    writeFile(f.dir.filePath(QStringLiteral("User Manual.pdf")), "%PDF-1.4");
    f.main.mnuHelp_Click();
    QCOMPARE(f.fakes.documents.opened.size(), 1);
    QVERIFY(f.fakes.documents.opened.first().endsWith(QLatin1String("User Manual.pdf")));
    QCOMPARE(f.fakes.messages.shown, QStringList{});

    // No program takes it: a box says so and names the file.
    f.fakes.documents.answer = false;
    f.main.mnuHelp_Click();
    QCOMPARE(f.fakes.messages.shown.size(), 1);
    QVERIFY(f.fakes.messages.shown.first().contains(
        QDir::toNativeSeparators(f.dir.filePath(QStringLiteral("User Manual.pdf")))));
}

void TestFrmMain::helpOpensManualOfTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    // The expected file, relative to the fixture's installation folder.
    QTest::addColumn<QString>("opened"); // below the installation folder
    QTest::newRow("German, written") << "de"
                                     << "de/User Manual.pdf";
    // A language with a region falls back to the manual in the folder for its language alone.
    QTest::newRow("Austrian German: the German one") << "de_AT"
                                                     << "de/User Manual.pdf";
    QTest::newRow("Spanish, not written: English") << "es"
                                                   << "User Manual.pdf";
    QTest::newRow("English") << ""
                             << "User Manual.pdf";
}

// The manual in the language's folder is opened when present, otherwise the one in the
// installation folder.
void TestFrmMain::helpOpensManualOfTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, opened);
    Fixture f;
    // The language is set before Load.
    f.store.setLanguage(language);
    f.main.Load();
    // Both the default and the German manual exist, so the row alone decides which is opened.
    writeFile(f.dir.filePath(QStringLiteral("User Manual.pdf")), "%PDF-1.4");
    QDir(f.dir.path()).mkpath(QStringLiteral("de"));
    writeFile(f.dir.filePath(QStringLiteral("de/User Manual.pdf")), "%PDF-1.4");
    f.main.mnuHelp_Click();
    QCOMPARE(f.fakes.documents.opened.size(), 1);
    // The opener gets a native path; it is turned back to '/' separators before comparing.
    QCOMPARE(QDir::fromNativeSeparators(f.fakes.documents.opened.first()), f.dir.filePath(opened));
}

// Exit closes the other windows before ending, removes the tray icon last, stops the timer and
// empties the exercise list.
void TestFrmMain::exitClosesWindowsThenRemovesIcon()
{
    Fixture f;
    f.main.Load();
    // Load adds the tray icon with the enabled tooltip.
    QCOMPARE(f.tray.calls, QStringList{"add:VELK - Enabled"});
    f.main.mnuExit_Click();
    QCOMPARE(f.peers.calls, (QStringList{"closeWindowsForExit", "end"}));
    QCOMPARE(f.tray.calls.last(), QStringLiteral("remove"));
    QVERIFY(!f.timer.isEnabled());
    // The list is left empty, its upper bound 0.
    QCOMPARE(f.main.exerciseList().UBound(), 0);
}

// The enums must be registered with the meta-type system before they can be QTest data columns.
Q_DECLARE_METATYPE(TrayKind)
Q_DECLARE_METATYPE(TrayClick)
Q_DECLARE_METATYPE(Request)

void TestFrmMain::trayClicksByKind_data()
{
    QTest::addColumn<TrayKind>("kind");
    QTest::addColumn<TrayClick>("click");
    QTest::addColumn<bool>("opens");
    // Short local names for the two tray kinds the rows use.
    const auto embedded = TrayKind::Embedded;
    const auto d_bus = TrayKind::StatusNotifier;
    // An XEmbed tray: the double-click opens, the single click before it must not.
    QTest::newRow("embedded click") << embedded << TrayClick::Click << false;
    QTest::newRow("embedded double-click") << embedded << TrayClick::DoubleClick << true;
    QTest::newRow("embedded middle") << embedded << TrayClick::MiddleClick << false;
    // A D-Bus tray has no double-click: its activation (a left click) opens.
    QTest::newRow("D-Bus activate") << d_bus << TrayClick::Click << true;
    QTest::newRow("D-Bus double-click") << d_bus << TrayClick::DoubleClick << false;
    QTest::newRow("D-Bus secondary") << d_bus << TrayClick::MiddleClick << false;
}

void TestFrmMain::trayClicksByKind()
{
    QFETCH(TrayKind, kind);
    QFETCH(TrayClick, click);
    QFETCH(bool, opens);
    Fixture f;
    f.tray.trayKind = kind;
    f.main.Load();
    f.main.trayIconClicked(click);
    QCOMPARE(f.peers.calls, opens ? QStringList{"ShowExercises(3,0)"} : QStringList{});
    // While the viewer is open, the same click leaves it alone.
    f.peers.calls.clear();
    f.peers.exerciseVisible = true;
    f.main.trayIconClicked(click);
    QCOMPARE(f.peers.calls, QStringList{});
}

// Rows give a request, whether the form is paused first, the viewer calls expected and the Enable
// menu caption afterwards.
void TestFrmMain::requestsActThroughTheMenu_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("caption");
    // "Disable" is the caption while reminders run, "Enable" while paused.
    const QString on = QStringLiteral("Disable");
    const QString off = QStringLiteral("Enable");
    QTest::newRow("start") << Request::Start << false << QStringList{} << on;
    QTest::newRow("exercise now") << Request::ExerciseNow << false
                                  << QStringList{"ShowExercises(3,0)"} << on;
    QTest::newRow("exercises") << Request::Exercises << false << QStringList{"ShowExercises(3,0)"}
                               << on;
    QTest::newRow("setup") << Request::Setup << false << QStringList{"ShowSetup(1)"} << on;
    QTest::newRow("pause") << Request::Pause << false << QStringList{} << off;
    QTest::newRow("pause while paused") << Request::Pause << true << QStringList{} << off;
    QTest::newRow("resume") << Request::Resume << true << QStringList{} << on;
    QTest::newRow("resume while running") << Request::Resume << false << QStringList{} << on;
    QTest::newRow("options") << Request::Options << false << QStringList{"ShowOptions"} << on;
    // Manual calls no viewer; the manual opened is checked at the end of the test.
    QTest::newRow("manual") << Request::Manual << false << QStringList{} << on;
    QTest::newRow("about") << Request::About << false << QStringList{"ShowAbout"} << on;
    // Quit leaves the caption as it was.
    QTest::newRow("quit") << Request::Quit << false << QStringList{"closeWindowsForExit", "end"}
                          << on;
}

// Every request acts through the same menu handler a click would use, with the same effects on
// caption, timer, tray and schedule.
void TestFrmMain::requestsActThroughTheMenu()
{
    QFETCH(Request, request);
    QFETCH(bool, paused);
    QFETCH(QStringList, calls);
    QFETCH(QString, caption);
    Fixture f;
    // The manual exists, so the Manual request has something to open.
    writeFile(f.dir.filePath(QStringLiteral("User Manual.pdf")), "%PDF-1.4");
    // The dispatcher is made before Load; mainLoaded tells it the form is ready.
    RequestDispatcher requests(f.main);
    f.main.Load();
    requests.mainLoaded();
    if (paused)
        f.main.mnuEnable_Click();
    const QDateTime exercise = f.main.nextExerciseTime();
    // Seven minutes on, a restarted schedule differs from the kept one, so both checks below can
    // tell them apart.
    f.fakes.clock.advanceMinutes(7);
    f.tray.calls.clear();

    requests.handle(request);
    QCOMPARE(f.peers.calls, calls);
    QCOMPARE(f.main.mnuEnableCaption(), caption);
    // The timer runs only while the caption says Disable and the form has not been unloaded by
    // Quit.
    QCOMPARE(f.timer.isEnabled(), caption == QLatin1String("Disable") && !f.main.isUnloaded());
    // A toggle that changes nothing sends nothing to the tray and keeps the schedule.
    const bool toggled = paused != (caption == QLatin1String("Enable"));
    if (!toggled && request != Request::Quit) {
        QCOMPARE(f.tray.calls, QStringList{});
        QCOMPARE(f.main.nextExerciseTime(), exercise);
    }
    // Resuming from a pause restarts the exercise at one interval from now.
    if (request == Request::Resume && paused)
        QCOMPARE(f.main.nextExerciseTime(), f.fakes.clock.now().addSecs(20 * 60));
    QCOMPARE(f.fakes.documents.opened.size(), request == Request::Manual ? 1 : 0);
}

// Requests that come before Load are held and carried out in order once mainLoaded is called;
// after Quit, every later request is ignored.
void TestFrmMain::requestsWaitForLoadAndEndWithExit()
{
    Fixture f;
    RequestDispatcher requests(f.main);
    // Handed over during the splash: nothing is loaded yet, so they wait, in order.
    requests.handle(Request::About);
    requests.handle(Request::Pause);
    QCOMPARE(f.peers.calls, QStringList{});
    f.main.Load();
    requests.mainLoaded();
    QCOMPARE(f.peers.calls, QStringList{"ShowAbout"});
    // The held Pause took effect after the About.
    QCOMPARE(f.main.mnuEnableCaption(), QStringLiteral("Enable"));

    // Both records are cleared after Quit, so only what later requests do is compared.
    requests.handle(Request::Quit);
    f.peers.calls.clear();
    f.tray.calls.clear();
    // After Exit the main window is gone: later requests do nothing.
    for (Request request : {Request::Exercises, Request::Resume, Request::Quit})
        requests.handle(request);
    QCOMPARE(f.peers.calls, QStringList{});
    QCOMPARE(f.tray.calls, QStringList{});
}

// The rows are the expected counts in the posture and animation lists for each action.
void TestFrmMain::addCountPostureAndAnimation_data()
{
    // Both lists hold a record with ID 1, so counting in the wrong list shows.
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("postureCount");
    QTest::addColumn<int>("animationCount");
    QTest::newRow("POSTURE") << "POSTURE" << 1 << 0;
    QTest::newRow("ANIMATION") << "ANIMATION" << 0 << 1;
    QTest::newRow("lower case") << "animation" << 0 << 0;
}

// AddCount with ID 1 counts in the list the action names; the exercise list is never touched.
void TestFrmMain::addCountPostureAndAnimation()
{
    QFETCH(QString, action);
    QFETCH(int, postureCount);
    QFETCH(int, animationCount);
    Fixture f;
    f.main.Load();
    f.main.AddCount(action, 1);
    // The record at index 1 of each list is the one checked.
    QCOMPARE(f.main.reminderList()[1]->Count(), postureCount);
    QCOMPARE(f.main.animationList()[1]->Count(), animationCount);
    QCOMPARE(f.main.exerciseList()[1]->Count(), 0);
}

// The next due time is counted from the moment the agent has finished starting, not from when the
// reminder fell due.
void TestFrmMain::dueTimeCountsFromTheEndOfShowAgent()
{
    Fixture f;
    f.main.Load();
    // Each presentation takes seven seconds to start.
    f.peers.duringShowAgent = [&] {
        f.fakes.clock.advanceSeconds(7);
    };
    // Ticks at exactly the due times.
    f.fakes.clock.set(f.start.addSecs(10 * 60));
    f.main.tmrMain_Timer();
    f.fakes.clock.set(f.start.addSecs(20 * 60));
    f.main.tmrMain_Timer();
    QCOMPARE(f.peers.calls, (QStringList{"posture", "exercise"}));
    // Posture: 600 + 7 + 1200 = 1807 s; exercise: 1200 + 7 + 1200 = 2407 s.
    QCOMPARE(f.main.nextPostureTime(), f.start.addSecs(10 * 60 + 7 + 20 * 60));
    QCOMPARE(f.main.nextExerciseTime(), f.start.addSecs(20 * 60 + 7 + 20 * 60));
}

// A posture due while busy waits, is shown within seconds of the busy spell ending, and restarts
// only its own schedule.
void TestFrmMain::busyHoldsDueReminderUntilFree()
{
    Fixture f;
    f.main.Load();
    f.fakes.presence.busy = true;
    // Fifteen busy minutes: the posture due at 10 does not come.
    QCOMPARE(f.run(15 * 60), QStringList{});
    const QDateTime freed = f.fakes.clock.now();
    f.fakes.presence.busy = false;
    QCOMPARE(f.run(10), QStringList{"posture@15"});
    // late: how many seconds after the freeing the posture was shown, judged from its next due
    // time being one interval on; it must be within the 10 s run.
    const qint64 late = freed.secsTo(f.main.nextPostureTime()) - 20 * 60;
    QVERIFY2(late > 0 && late <= 10, qPrintable(QString::number(late)));
    // The exercise keeps its time; the posture schedule goes on from when it was shown.
    QCOMPARE(f.main.nextExerciseTime(), f.start.addSecs(20 * 60));
    // The exercise comes at 20 and does not pull the posture due at 35 any earlier.
    QCOMPARE(f.run(20 * 60), (QStringList{"exercise@20", "posture@35"}));
}

// When both kinds fall due during a long busy spell, only the exercise comes when it ends, and the
// posture follows half an interval later.
void TestFrmMain::twoDueWhileBusyComeApart()
{
    Fixture f;
    f.main.Load();
    // A presentation with a locked screen for two minutes in it, a key pressed now and then.
    f.fakes.presence.busy = true;
    QStringList seen;
    for (int minute = 0; minute < 65; ++minute) {
        // Input each minute keeps the person counted as present, so the spell is busy time and not
        // time away.
        f.fakes.presence.input();
        // The two locked minutes are shorter than a break.
        f.fakes.presence.locked = minute >= 30 && minute < 32;
        seen << f.run(60);
    }
    QCOMPARE(seen, QStringList{});
    const QDateTime freed = f.fakes.clock.now();
    f.fakes.presence.busy = false;
    QCOMPARE(f.run(10), QStringList{"exercise@65"});
    // The exercise goes on one interval from when it was shown, the posture half of one.
    const qint64 late = freed.secsTo(f.main.nextExerciseTime()) - 20 * 60;
    QVERIFY2(late > 0 && late <= 10, qPrintable(QString::number(late)));
    // The posture is set half an interval, 10 minutes, before the next exercise.
    QCOMPARE(f.main.nextPostureTime(), f.main.nextExerciseTime().addSecs(-10 * 60));
    for (int minute = 0; minute < 20; ++minute) {
        f.fakes.presence.input();
        seen << f.run(60);
    }
    // seen is empty before this loop, so these are the only reminders: posture at 65+10, exercise
    // at 65+20.
    QCOMPARE(seen, (QStringList{"posture@75", "exercise@85"}));
}

// The absence is detected either from the idle time or, with no idle source, from a locked screen.
void TestFrmMain::awayForTheBreakThenBackRestartsSchedule_data()
{
    QTest::addColumn<bool>("byIdleTime");
    QTest::newRow("no input") << true;
    QTest::newRow("locked screen, no idle source") << false;
}

// Time away longer than the break drops the reminders due meanwhile and restarts the schedule when
// the person returns.
void TestFrmMain::awayForTheBreakThenBackRestartsSchedule()
{
    QFETCH(bool, byIdleTime);
    Fixture f;
    f.main.Load();
    f.tray.calls.clear();
    // One input and then none, so the idle time grows; or the screen is locked.
    if (byIdleTime)
        f.fakes.presence.input();
    else
        f.fakes.presence.locked = true;
    // Away from minute 5 on: the posture reminder due at 10 and the exercise due at 20 never
    // come.
    QCOMPARE(f.run(30 * 60), QStringList{});
    if (byIdleTime)
        f.fakes.presence.input();
    else
        f.fakes.presence.locked = false;
    // Back: the first tick shows nothing and sets both due times from now.
    QCOMPARE(f.run(1), QStringList{});
    const QDateTime back = f.fakes.clock.now();
    QCOMPARE(f.main.nextPostureTime(), back.addSecs(10 * 60));
    QCOMPARE(f.main.nextExerciseTime(), back.addSecs(20 * 60));
    // Keep the person at the keyboard.
    for (int minute = 0; minute < 21; ++minute) {
        f.fakes.presence.input();
        const QStringList seen = f.run(60);
        // The minute that shows something must be minute 9 with the posture at 40, or the exercise
        // at 50.
        if (!seen.isEmpty())
            QCOMPARE(seen, QStringList{minute == 9 ? "posture@40" : "exercise@50"});
    }
    // Not a pause the person chose: the tray shows nothing of it.
    QCOMPARE(f.tray.calls, QStringList{});
}

// Gaps of four minutes in the input are shorter than the five-minute break, so the fixed schedule
// stands.
void TestFrmMain::shortPauseInInputChangesNothing()
{
    Fixture f;
    f.main.Load();
    QStringList seen;
    for (int minute = 0; minute < 21; ++minute) {
        // Input every four minutes: never five minutes without.
        if (minute % 4 == 0)
            f.fakes.presence.input();
        seen << f.run(60);
    }
    QCOMPARE(seen, (QStringList{"posture@10", "exercise@20"}));
}

// With QuietWhenBusy off and NaturalBreakMinutes 0, being busy, locked or idle changes nothing,
// and the presence sources are never read.
void TestFrmMain::optionsOffKeepTheFixedSchedule()
{
    Fixture f("20", "<Option><OptionName>QuietWhenBusy</OptionName><OptionValue>False"
                    "</OptionValue></Option><Option><OptionName>NaturalBreakMinutes"
                    "</OptionName><OptionValue>0</OptionValue></Option>");
    f.main.Load();
    f.fakes.presence.busy = true;
    f.fakes.presence.locked = true;
    f.fakes.presence.input();
    QCOMPARE(f.run(61 * 60), (QStringList{"posture@10", "exercise@20", "posture@30", "exercise@40",
                                          "posture@50", "exercise@60"}));
    QCOMPARE(f.fakes.presence.reads(), 0);
}

// An options file with only the three classic options behaves the same as both newer options
// switched off.
void TestFrmMain::classicOptionsFileKeepsTheFixedSchedule()
{
    // Only TimeInterval, AutoDisplayInstructions and RandLocation: the newer options are off.
    Fixture f("20", {}, OptionsFile::ClassicOnly);
    f.main.Load();
    f.fakes.presence.busy = true;
    f.fakes.presence.locked = true;
    // The last input an hour ago, long past any break.
    f.fakes.presence.lastInput = f.fakes.clock.now().addSecs(-60 * 60);
    QCOMPARE(f.run(61 * 60), (QStringList{"posture@10", "exercise@20", "posture@30", "exercise@40",
                                          "posture@50", "exercise@60"}));
    QCOMPARE(f.fakes.presence.reads(), 0);
}

// Reads the installed options file directly through GetData, without a Fixture.
void TestFrmMain::shippedOptionsSwitchTheConsiderateRemindersOn()
{
    // Absent, they would be off: the installation's file gives them.
    RecordingMessageBox messages;
    GetData store(QStringLiteral(VELK_INSTALL_TREE), messages);
    QVERIFY(QFile::exists(store.installedOptionsFile()));
    QCOMPARE(store.GetOption(QStringLiteral("QuietWhenBusy")), QStringLiteral("True"));
    QCOMPARE(store.GetOption(QStringLiteral("NaturalBreakMinutes")), QStringLiteral("5"));
    // Reading the shipped file raises no message box.
    QVERIFY(messages.shown.isEmpty());
}

// The presence sources are read only when an option needs them and only as often as needed.
void TestFrmMain::sourcesAreAskedOnlyWhenNeeded()
{
    // Only waiting while busy: nothing is asked until a reminder is due.
    Fixture quiet("20", "<Option><OptionName>NaturalBreakMinutes</OptionName><OptionValue>0"
                        "</OptionValue></Option>");
    quiet.main.Load();
    // One second short of the posture due at 600 s: nothing has been read.
    quiet.run(10 * 60 - 1);
    QCOMPARE(quiet.fakes.presence.reads(), 0);
    quiet.fakes.presence.busy = true;
    // The posture falls due: busy and lock are each read once.
    quiet.run(1);
    QCOMPARE(quiet.fakes.presence.busyReads, 1);
    QCOMPARE(quiet.fakes.presence.lockReads, 1);
    // While the reminder waits, once every five seconds.
    quiet.run(4);
    QCOMPARE(quiet.fakes.presence.busyReads, 1);
    quiet.run(1);
    QCOMPARE(quiet.fakes.presence.busyReads, 2);
    QCOMPARE(quiet.fakes.presence.lockReads, 2);

    // The away check reads the lock (kept from the desktop's signals, so cheap) at every tick,
    // and a known idle time only when the rest of the break has passed.
    Fixture away;
    away.main.Load();
    away.fakes.presence.input();
    away.run(1);
    QCOMPARE(away.fakes.presence.idleReads, 1);
    // 299 ticks read the lock each time, but the idle time only once, as the break of 300 s has
    // not yet passed.
    away.run(298);
    QCOMPARE(away.fakes.presence.idleReads, 1);
    QCOMPARE(away.fakes.presence.lockReads, 299);
    // At 300 s the idle time is read again.
    away.run(1);
    QCOMPARE(away.fakes.presence.idleReads, 2);

    // A due reminder asks the lock once in its tick, for both questions.
    Fixture both;
    both.main.Load();
    // Nine minutes of 60 s and one of 59 s: 599 s with input, the posture not yet due.
    for (int minute = 0; minute < 10; ++minute) {
        both.fakes.presence.input();
        both.run(minute < 9 ? 60 : 59);
    }
    QCOMPARE(both.fakes.presence.busyReads, 0);
    const int locks = both.fakes.presence.lockReads;
    // In the tick at 600 s the lock is read only once more, serving both the busy and the away
    // question.
    both.run(1);
    QCOMPARE(both.fakes.presence.lockReads, locks + 1);
    QCOMPARE(both.fakes.presence.busyReads, 1);
    QCOMPARE(both.peers.calls, QStringList{"posture"});
}

// A clock set back must not postpone the next idle read by the hour the clock moved.
void TestFrmMain::clockPutBackDoesNotDelayTheAwayCheck()
{
    Fixture f;
    f.main.Load();
    f.fakes.presence.input();
    f.run(1);
    QCOMPARE(f.fakes.presence.idleReads, 1);
    // The next look was planned five minutes on; an hour back must not make it an hour later.
    f.fakes.clock.advanceMinutes(-60);
    f.run(1);
    // The idle time is read at the very next tick, not an hour later.
    QCOMPARE(f.fakes.presence.idleReads, 2);
}

// A sleep is counted as time away, so the reminders due during it are dropped and the schedule
// restarts on unlock.
void TestFrmMain::sleepIsTimeAway()
{
    Fixture f;
    f.main.Load();
    f.fakes.presence.input();
    f.run(60);
    // The screen locks as the computer goes to sleep, and the X server's idle time stands
    // still while it sleeps; the lock's time is the wall clock's.
    f.fakes.presence.locked = true;
    f.run(1);
    // Five hours pass while asleep.
    f.fakes.clock.advanceMinutes(5 * 60);
    f.fakes.presence.input();
    // Input is recorded now, then placed 90 s earlier: the idle time says 90 s although 5 hours
    // passed.
    f.fakes.presence.lastInput = f.fakes.presence.lastInput->addSecs(-90);
    // Waking: the reminders that fell due meanwhile do not come.
    QCOMPARE(f.run(10), QStringList{});
    f.fakes.presence.locked = false;
    f.fakes.presence.input();
    // Unlocked with input: the tick restarts both schedules from now.
    QCOMPARE(f.run(1), QStringList{});
    QCOMPARE(f.main.nextPostureTime(), f.fakes.clock.now().addSecs(10 * 60));
    QCOMPARE(f.main.nextExerciseTime(), f.fakes.clock.now().addSecs(20 * 60));
}

// Rows give an option, its bad value and the error Load must stop with.
void TestFrmMain::unreadableConsiderateOptionStopsStartUp_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("error");
    QTest::newRow("QuietWhenBusy") << "QuietWhenBusy" << QByteArray("maybe") << 13;
    QTest::newRow("NaturalBreakMinutes") << "NaturalBreakMinutes" << QByteArray("maybe") << 13;
    // Outside the option's range is refused as an interval under a minute is.
    QTest::newRow("NaturalBreakMinutes 1e300") << "NaturalBreakMinutes" << QByteArray("1e300") << 5;
    QTest::newRow("NaturalBreakMinutes -1") << "NaturalBreakMinutes" << QByteArray("-1") << 5;
    QTest::newRow("TimeInterval 1e300") << "TimeInterval" << QByteArray("1e300") << 5;
}

// A bad value in any of these options stops Load with the row's error number, names the option and
// leaves the timer off.
void TestFrmMain::unreadableConsiderateOptionStopsStartUp()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, value);
    QFETCH(int, error);
    // The options XML is built from the row's name and raw value bytes.
    Fixture f("20", "<Option><OptionName>" + name.toUtf8() + "</OptionName><OptionValue>" + value +
                        "</OptionValue></Option>");
    try {
        f.main.Load();
        QFAIL("start-up went on with an unreadable option");
    } catch (const RuntimeError& e) {
        QCOMPARE(e.number(), error);
        QVERIFY2(e.where().contains(name), qPrintable(e.report()));
    }
    QVERIFY(!f.timer.isEnabled());
}

// A scripted hour of use produces the expected history events, each with its time in seconds from
// the start.
void TestFrmMain::scriptedDayIsRecorded()
{
    Fixture f;
    RecordingHistory history;
    // The history is given to the form before Load, which reports its day count.
    f.main.setHistory(history);
    f.main.Load();
    // With no HistoryDays option, 730 days.
    QCOMPARE(history.days, 730);
    auto& presence = f.fakes.presence;
    // The person types every second while here.
    const auto here = [&f, &presence](int seconds) {
        for (int s = 0; s < seconds; ++s) {
            presence.input();
            f.run(1);
        }
    };
    presence.input();
    here(20 * 60);                 // posture at 10, exercise at 20 minutes
    f.main.CharacterClicked();     // the invitation is clicked
    f.main.ExerciseShown(2, true); // and the viewer shows an exercise
    presence.busy = true;          // a film from minute 20
    here(13 * 60);                 // the posture reminder due at 30 waits
    presence.busy = false;
    here(60);       // shown when the film ends, a few seconds late
    // No input for 25 minutes, longer than the break.
    f.run(25 * 60); // away from 34 to 59: both reminders due meanwhile go
    here(60);
    f.main.mnuEnable_Click(); // pause
    f.main.mnuEnable_Click(); // resume
    f.main.mnuSetup_Click();
    f.main.ExerciseShown(1, false); // browsing
    f.main.mnuExit_Click();

    // Each event is written as a line with its seconds from the start.
    QStringList lines;
    for (const HistoryEvent& e : history.events)
        lines << line(e, f.start);
    // The posture due at 1800 s is held until the film ends at 1980 s and shown at 1985 s, 185 s
    // late. The break from 2039 s is noticed on return at 3541 s, 2039 + 1502. The exercise due at
    // 2400 s and the posture due at 1985 + 1200 = 3185 s are dropped then. The break line follows
    // them because it is written at the return, carrying its start time.
    QCOMPARE(lines, (QStringList{
                        "start@0",
                        "reminder@600 posture due@600",
                        "reminder@1200 exercise due@1200",
                        "click@1200",
                        "exercise@1200 2 reminder",
                        "reminder@1985 posture due@1800 185s",
                        "reminder-dropped@3541 exercise due@2400",
                        "reminder-dropped@3541 posture due@3185",
                        "break@2039 1502s",
                        "pause@3600",
                        "resume@3600",
                        "setup@3600",
                        "exercise@3600 1 browsing",
                        "end@3600",
                    }));
}

// An empty value means the option is not written at all.
void TestFrmMain::historyDaysOption_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("days");
    QTest::newRow("default") << QByteArray() << 730;
    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("a week") << QByteArray("7") << 7;
}

void TestFrmMain::historyDaysOption()
{
    QFETCH(QByteArray, value);
    QFETCH(int, days);
    // The HistoryDays option is added only when the row gives a value.
    const QByteArray option = value.isEmpty()
                                  ? QByteArray()
                                  : "<Option><OptionName>HistoryDays</OptionName><OptionValue>" +
                                        value + "</OptionValue></Option>";
    Fixture f("20", option);
    RecordingHistory history;
    f.main.setHistory(history);
    f.main.Load();
    QCOMPARE(history.days, days);
}

// Runs the tests under a QCoreApplication, with no widgets; the moc include supplies the
// meta-object code for the Q_OBJECT class in this file.
QTEST_GUILESS_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
