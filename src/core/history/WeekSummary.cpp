/*
 * Builds the figures of one week from history events, each counted on its local day in the given
 * zone. Natural breaks are not counted as events: their seconds are spread over the days they
 * overlap and rounded to minutes per day. The week's span and a wider query span say which events
 * to fetch. StreakCounter takes exercise days newest first and stops once the streak is settled.
 */
#include "WeekSummary.h"

#include <algorithm>

namespace {

// Breaks longer than this are clipped where a week's figures begin.
constexpr int kLongestBreakDays = 2;

// Clips the break [at, at + seconds) to each local day, so a break crossing midnight is split. For
// example, a break at 23:30 lasting 3600 s adds 1800 s to that day and 1800 s to the next.
void addAwaySeconds(WeekFigures& week, std::array<qint64, 7>& away, const HistoryEvent& event,
                    const QTimeZone& zone)
{
    const QDateTime start = event.at;
    const QDateTime end = start.addSecs(event.seconds);
    for (int i = 0; i < 7; ++i) {
        const QDate day = week.days[i].date;
        const QDateTime dayStart = day.startOfDay(zone);
        const QDateTime dayEnd = day.addDays(1).startOfDay(zone);
        const QDateTime from = std::max(start, dayStart);
        const QDateTime to = std::min(end, dayEnd);
        if (from < to)
            away[i] += from.secsTo(to);
    }
}

} // namespace

DayFigures WeekFigures::totals() const
{
    DayFigures sum;
    for (const DayFigures& day : days) {
        sum.remindersShown += day.remindersShown;
        sum.exercisesDone += day.exercisesDone;
        sum.minutesAway += day.minutesAway;
        sum.remindersWaited += day.remindersWaited;
    }
    return sum;
}

QDate weekStart(QDate day, Qt::DayOfWeek firstDay)
{
    // The +7 keeps the value non-negative. With a Monday start (1), a Wednesday (3) goes back
    // (3-1+7)%7 = 2 days and a Sunday (7) goes back 6.
    const int back = (day.dayOfWeek() - static_cast<int>(firstDay) + 7) % 7;
    return day.addDays(-back);
}

TimeSpan weekSpan(QDate firstDay, const QTimeZone& zone)
{
    return {firstDay.startOfDay(zone), firstDay.addDays(7).startOfDay(zone)};
}

TimeSpan weekQuerySpan(QDate firstDay, const QTimeZone& zone)
{
    const TimeSpan week = weekSpan(firstDay, zone);
    return {week.from.addDays(-kLongestBreakDays), week.to};
}

WeekFigures summarizeWeek(QDate firstDay, const std::vector<HistoryEvent>& events,
                          const QTimeZone& zone)
{
    WeekFigures week;
    for (int i = 0; i < 7; ++i)
        week.days[i].date = firstDay.addDays(i);
    std::array<qint64, 7> away{};
    for (const HistoryEvent& event : events) {
        if (event.kind == HistoryEventKind::NaturalBreak) {
            addAwaySeconds(week, away, event, zone);
            continue;
        }
        // Events outside the seven local days are dropped.
        const qint64 index = firstDay.daysTo(event.at.toTimeZone(zone).date());
        if (index < 0 || index >= 7)
            continue;
        DayFigures& day = week.days[index];
        switch (event.kind) {
        case HistoryEventKind::Reminder:
            ++day.remindersShown;
            if (event.seconds > 0)
                ++day.remindersWaited;
            break;
        case HistoryEventKind::ExerciseShown:
            ++day.exercisesDone;
            break;
        default:
            break;
        }
    }
    // Rounded per day, so that the total is the sum of the bars.
    for (int i = 0; i < 7; ++i)
        week.days[i].minutesAway = static_cast<int>((away[i] + 30) / 60);
    return week;
}

bool StreakCounter::add(QDate exerciseDay)
{
    if (m_done)
        return false;
    // A future day neither counts nor ends the streak.
    if (exerciseDay > m_today)
        return true;
    if (!m_last.isValid()) {
        // The newest day with an exercise is today or yesterday, or there is no streak.
        if (exerciseDay.daysTo(m_today) > 1) {
            m_done = true;
            return false;
        }
        m_last = exerciseDay;
        m_days = 1;
        return true;
    }
    // A repeat of the same day (gap 0) changes nothing, the day before extends the streak, and a
    // larger gap ends it.
    const qint64 gap = exerciseDay.daysTo(m_last);
    if (gap == 0)
        return true;
    if (gap == 1) {
        m_last = exerciseDay;
        ++m_days;
        return true;
    }
    m_done = true;
    return false;
}
