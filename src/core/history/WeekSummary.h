#pragma once

#include "HistoryEvent.h"

#include <QDate>
#include <QTimeZone>

#include <array>
#include <vector>

// What one day of the week window shows.
struct DayFigures {
    QDate date;
    int remindersShown = 0;
    int exercisesDone = 0;
    int minutesAway = 0;
    int remindersWaited = 0;

    bool operator==(const DayFigures&) const = default;
};

struct WeekFigures {
    std::array<DayFigures, 7> days;
    DayFigures totals() const;
};

// The first day of the week that holds `day`, for a locale whose weeks begin on `firstDay`.
QDate weekStart(QDate day, Qt::DayOfWeek firstDay);

// The week's instants, from the start of its first day to the start of the day after its last,
// in `zone`: a week with a daylight-saving change is an hour shorter or longer.
struct TimeSpan {
    QDateTime from;
    QDateTime to;
};
TimeSpan weekSpan(QDate firstDay, const QTimeZone& zone);

// The events a week's figures need: a break that began before the week may reach into it.
TimeSpan weekQuerySpan(QDate firstDay, const QTimeZone& zone);

// The figures of the seven days from `firstDay`, each day the local day in `zone`. A break is
// shared among the days it spans.
WeekFigures summarizeWeek(QDate firstDay, const std::vector<HistoryEvent>& events,
                          const QTimeZone& zone);

// Days in a row with at least one exercise, up to today; a today without one yet does not
// break the streak. Fed the days of exercises newest first, it says when it has seen enough.
class StreakCounter {
public:
    explicit StreakCounter(QDate today)
        : m_today(today)
    {}
    // False once the streak is settled and no older day can change it.
    bool add(QDate exerciseDay);
    int days() const { return m_days; }

private:
    QDate m_today;
    QDate m_last;
    int m_days = 0;
    bool m_done = false;
};
