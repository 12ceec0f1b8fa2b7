/*
 * Checks the week summary functions against fixed Berlin times: where a week starts for a locale,
 * how long a week and its days really are across daylight-saving changes, which local day each
 * history event counts on, how breaks are split at midnight, how day figures add up, how a streak
 * of days is counted, and how times are written with their offset. Events are built with at, and
 * Berlin wall-clock times with berlin. Each case passes the zone to the functions under test
 * explicitly.
 */
#include "core/history/HistoryCsv.h"
#include "core/history/WeekSummary.h"

#include <QtTest>

namespace {

// Berlin changes its clocks on 2026-03-29 and 2026-10-25, the days the daylight-saving rows below
// are built around.
const QTimeZone kBerlin("Europe/Berlin");

// Only kind, time and seconds are set; every other field keeps the value of a default-constructed
// HistoryEvent.
HistoryEvent at(HistoryEventKind kind, const QDateTime& when, qint64 seconds = 0)
{
    HistoryEvent e;
    e.kind = kind;
    e.at = when;
    e.seconds = seconds;
    return e;
}

QDateTime berlin(QDate date, QTime time)
{
    return QDateTime(date, time, kBerlin);
}

} // namespace

class TestWeekSummary : public QObject {
    Q_OBJECT

private slots:
    void weekStartFollowsTheLocale_data();
    void weekStartFollowsTheLocale();
    void daylightSavingWeekHasItsTrueDays_data();
    void daylightSavingWeekHasItsTrueDays();
    void eventsCountOnTheirLocalDay();
    void breakIsSharedAmongItsDays();
    void totalsAreTheSumOfTheDays();
    void streak_data();
    void streak();
    void isoTimesCarryTheirOffset();
};

// The Sunday and Saturday rows check both ends of the week. For en_US a Sunday starts its own
// week; for de_DE it belongs to the week begun the Monday before.
void TestWeekSummary::weekStartFollowsTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDate>("first");
    // 2026-03-04 is a Wednesday.
    QTest::newRow("de Monday") << "de_DE" << QDate(2026, 3, 4) << QDate(2026, 3, 2);
    QTest::newRow("us Sunday") << "en_US" << QDate(2026, 3, 4) << QDate(2026, 3, 1);
    QTest::newRow("us on the Sunday") << "en_US" << QDate(2026, 3, 1) << QDate(2026, 3, 1);
    QTest::newRow("us on the Saturday") << "en_US" << QDate(2026, 3, 7) << QDate(2026, 3, 1);
    QTest::newRow("de on the Sunday") << "de_DE" << QDate(2026, 3, 8) << QDate(2026, 3, 2);
    QTest::newRow("eg Saturday") << "ar_EG" << QDate(2026, 3, 4) << QDate(2026, 2, 28);
}

void TestWeekSummary::weekStartFollowsTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QDate, day);
    QFETCH(QDate, first);
    QCOMPARE(weekStart(day, QLocale(locale).firstDayOfWeek()), first);
}

void TestWeekSummary::daylightSavingWeekHasItsTrueDays_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<int>("changedDay");
    QTest::addColumn<qint64>("changedDayHours");
    QTest::newRow("spring forward") << QDate(2026, 3, 23) << 6 << qint64(23);
    QTest::newRow("fall back") << QDate(2026, 10, 19) << 6 << qint64(25);
    QTest::newRow("sunday-first spring") << QDate(2026, 3, 29) << 0 << qint64(23);
}

void TestWeekSummary::daylightSavingWeekHasItsTrueDays()
{
    QFETCH(QDate, first);
    QFETCH(int, changedDay);
    QFETCH(qint64, changedDayHours);
    const TimeSpan week = weekSpan(first, kBerlin);
    // Spring forward gives (168 + 23 - 24) hours = 167 hours, or 601200 seconds; fall back gives
    // 169 hours.
    QCOMPARE(week.from.secsTo(week.to), (7 * 24 + changedDayHours - 24) * 3600);
    // An event in the last minute before midnight and one just after each change of day.
    std::vector<HistoryEvent> events;
    for (int d = 0; d < 7; ++d) {
        const QDate day = first.addDays(d);
        events.push_back(at(HistoryEventKind::Reminder, berlin(day, QTime(0, 0, 30))));
        events.push_back(at(HistoryEventKind::Reminder, berlin(day, QTime(23, 59, 30))));
        events.push_back(at(HistoryEventKind::ExerciseShown, berlin(day, QTime(12, 0))));
    }
    // In the changed day's hour that is doubled or missing, too.
    events.push_back(at(HistoryEventKind::ExerciseShown,
                        first.addDays(changedDay).startOfDay(kBerlin).addSecs(2 * 3600 + 1800)));
    // The extra event comes 2.5 hours of elapsed time after the changed day's start, so it still
    // lands on that day, which therefore expects two exercises.
    const WeekFigures figures = summarizeWeek(first, events, kBerlin);
    for (int d = 0; d < 7; ++d) {
        QCOMPARE(figures.days[d].date, first.addDays(d));
        // Two reminders per day means the one 30 seconds after midnight and the one 30 seconds
        // before it both count on their own day, the changed day included.
        QCOMPARE(figures.days[d].remindersShown, 2);
        QCOMPARE(figures.days[d].exercisesDone, d == changedDay ? 2 : 1);
    }
    // A break across the whole changed day is its true length.
    const QDate changed = first.addDays(changedDay);
    const std::vector<HistoryEvent> away{
        at(HistoryEventKind::NaturalBreak, changed.startOfDay(kBerlin),
           changed.startOfDay(kBerlin).secsTo(changed.addDays(1).startOfDay(kBerlin)))};
    // On the spring day the break lasts 82800 seconds, so 1380 minutes are expected rather than
    // 1440.
    QCOMPARE(summarizeWeek(first, away, kBerlin).days[changedDay].minutesAway,
             changedDayHours * 60);
}

void TestWeekSummary::eventsCountOnTheirLocalDay()
{
    // 23:30 in New York on Monday is Tuesday in Berlin.
    const QDateTime newYork(QDate(2026, 3, 2), QTime(23, 30), QTimeZone("America/New_York"));
    HistoryEvent waited = at(HistoryEventKind::Reminder, newYork);
    waited.seconds = 120;
    const std::vector<HistoryEvent> events{
        waited,
        at(HistoryEventKind::Reminder, newYork.addSecs(60)),
        at(HistoryEventKind::ReminderDropped, newYork),
        at(HistoryEventKind::CharacterClick, newYork),
        at(HistoryEventKind::Reminder, berlin(QDate(2026, 3, 9), QTime(0, 0))),   // next week
        at(HistoryEventKind::Reminder, berlin(QDate(2026, 3, 1), QTime(23, 59))), // last week
    };
    // The week starts on Monday 2026-03-02, so index 1 is Tuesday. The dropped reminder and the
    // click add nothing to remindersShown. Only waited has seconds set, and one reminder counts as
    // waited. The two reminders outside the week stay out of the totals.
    const WeekFigures week = summarizeWeek(QDate(2026, 3, 2), events, kBerlin);
    QCOMPARE(week.days[1].remindersShown, 2);
    QCOMPARE(week.days[1].remindersWaited, 1);
    QCOMPARE(week.totals().remindersShown, 2);
}

void TestWeekSummary::breakIsSharedAmongItsDays()
{
    // From 23:00 on Sunday before the week until 01:30 on Monday, then 22:00 on Tuesday for
    // three hours.
    const std::vector<HistoryEvent> events{
        at(HistoryEventKind::NaturalBreak, berlin(QDate(2026, 3, 1), QTime(23, 0)), 9000),
        at(HistoryEventKind::NaturalBreak, berlin(QDate(2026, 3, 3), QTime(22, 0)), 3 * 3600),
        at(HistoryEventKind::NaturalBreak, berlin(QDate(2026, 3, 5), QTime(10, 0)), 89),
    };
    // Monday gets only the 90 minutes after midnight of the 150-minute break begun on Sunday. The
    // Tuesday break splits into 120 and 60 at midnight, and 89 seconds count as 1 minute: 90 + 120
    // + 60 + 1 = 271.
    const WeekFigures week = summarizeWeek(QDate(2026, 3, 2), events, kBerlin);
    QCOMPARE(week.days[0].minutesAway, 90);
    QCOMPARE(week.days[1].minutesAway, 120);
    QCOMPARE(week.days[2].minutesAway, 60);
    QCOMPARE(week.days[3].minutesAway, 1);
    QCOMPARE(week.totals().minutesAway, 271);
}

void TestWeekSummary::totalsAreTheSumOfTheDays()
{
    WeekFigures week;
    for (int d = 0; d < 7; ++d)
        week.days[d] = DayFigures{QDate(2026, 3, 2).addDays(d), d, 2 * d, 3 * d, d % 2};
    // Day d holds d, 2d, 3d and d % 2, so the totals are 21, 42, 63 and 3 (from days 1, 3 and 5),
    // with a null date.
    QCOMPARE(week.totals(), (DayFigures{QDate(), 21, 42, 63, 3}));
}

// Days are fed newest first against 2026-03-10. Repeats of a day count once, and a streak may
// start yesterday. It ends at the first missing day (day -3 in the third row), and a future day is
// skipped without counting.
void TestWeekSummary::streak_data()
{
    QTest::addColumn<QList<QDate>>("days"); // newest first
    QTest::addColumn<int>("streak");
    const QDate today(2026, 3, 10);
    QTest::newRow("none") << QList<QDate>{} << 0;
    QTest::newRow("today only") << QList<QDate>{today, today} << 1;
    QTest::newRow("three to today")
        << QList<QDate>{today, today.addDays(-1), today.addDays(-2), today.addDays(-4)} << 3;
    QTest::newRow("yesterday still counts")
        << QList<QDate>{today.addDays(-1), today.addDays(-1), today.addDays(-2)} << 2;
    QTest::newRow("broken two days ago") << QList<QDate>{today.addDays(-2), today.addDays(-3)} << 0;
    QTest::newRow("future ignored") << QList<QDate>{today.addDays(3), today} << 1;
}

void TestWeekSummary::streak()
{
    QFETCH(QList<QDate>, days);
    QFETCH(int, streak);
    StreakCounter counter(QDate(2026, 3, 10));
    for (const QDate& day : days) {
        // The test stops feeding once add returns false, so days past a gap are never offered.
        if (!counter.add(day))
            break;
    }
    QCOMPARE(counter.days(), streak);
}

void TestWeekSummary::isoTimesCarryTheirOffset()
{
    // The first two times straddle the spring change, so the offset moves from +01:00 to +02:00.
    // UTC is written as +00:00, and an invalid time gives an empty string.
    QCOMPARE(isoTimeWithOffset(berlin(QDate(2026, 3, 29), QTime(1, 59))),
             QStringLiteral("2026-03-29T01:59:00+01:00"));
    QCOMPARE(isoTimeWithOffset(berlin(QDate(2026, 3, 29), QTime(3, 0))),
             QStringLiteral("2026-03-29T03:00:00+02:00"));
    QCOMPARE(isoTimeWithOffset(QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC)),
             QStringLiteral("2026-01-01T00:00:00+00:00"));
    QCOMPARE(isoTimeWithOffset(QDateTime()), QString());
}

QTEST_GUILESS_MAIN(TestWeekSummary)
#include "tst_weeksummary.moc"
