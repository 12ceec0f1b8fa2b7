/*
 * Parses the WorkingHours option into spans, each a weekday with a start and an end minute, and
 * tests whether a local time lies in one. parse reads ";" groups of days and comma-separated
 * ranges, adds a span for each day and range, and refuses any unreadable part with a Type mismatch
 * message that quotes it. contains also checks yesterday's spans that run past midnight.
 */
#include "WorkingHours.h"

#include "core/base/RuntimeError.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <array>

namespace {

constexpr int kMinutesPerDay = 24 * 60;

// Declared noreturn, so the functions below need no value after calling it.
[[noreturn]] void refuse(const QString& what)
{
    raiseError(ErrorCode::TypeMismatch, {},
               QCoreApplication::translate("WorkingHours",
                                           "%1; working hours read like "
                                           "\"Mon-Fri 09:00-12:30,13:30-17:30; Sat 10:00-12:00\"")
                   .arg(what));
}

// English day names, as the option is written whatever the interface's language.
int dayNumber(const QString& word)
{
    // Positions give 1 for Monday to 7 for Sunday, the numbering QDate::dayOfWeek uses in
    // contains.
    static const std::array<const char*, 7> names{"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
    const QString lower = word.trimmed().toLower();
    for (int i = 0; i < 7; ++i) {
        if (lower == QLatin1String(names[i]))
            return i + 1;
    }
    refuse(QCoreApplication::translate("WorkingHours", "\"%1\" is not a day (Mon, Tue, Wed, Thu, Fri, Sat, Sun)").arg(word.trimmed()));
}

// The days of one group: "Mon", "Mon-Fri", "Fri-Mon" (round the weekend) or a list "Mon,Wed".
std::vector<int> readDays(const QString& text)
{
    std::vector<int> days;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QStringList ends = part.split(QLatin1Char('-'));
        if (ends.size() > 2)
            refuse(QCoreApplication::translate("WorkingHours", "\"%1\" is not a day or days")
                       .arg(part.trimmed()));
        const int first = dayNumber(ends.front());
        const int last = dayNumber(ends.back());
        // Walks forward and wraps after Sunday: Fri-Mon gives 5, 6, 7, 1. A single day gives
        // itself once, as both ends are the same word.
        for (int day = first;; day = day % 7 + 1) {
            days.push_back(day);
            if (day == last)
                break;
        }
    }
    return days;
}

int readTime(const QString& text)
{
    static const QRegularExpression time(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const QRegularExpressionMatch match = time.match(text.trimmed());
    const int hours = match.hasMatch() ? match.captured(1).toInt() : -1;
    const int minutes = match.hasMatch() ? match.captured(2).toInt() : -1;
    const int total = hours * 60 + minutes;
    // 24:00 passes as 1440 so a range can end at midnight; 24:30 (1470) and 09:75 are refused.
    if (!match.hasMatch() || minutes > 59 || total > kMinutesPerDay)
        refuse(
            QCoreApplication::translate("WorkingHours", "\"%1\" is not a time from 00:00 to 24:00")
                .arg(text.trimmed()));
    return total;
}

} // namespace

WorkingHours WorkingHours::parse(const QString& text)
{
    WorkingHours hours;
    for (const QString& group : text.split(QLatin1Char(';'))) {
        const QString trimmed = group.trimmed();
        if (trimmed.isEmpty())
            continue;
        // Days end at the first whitespace, so they may not contain spaces: "Mon, Wed 09:00-10:00"
        // reads "Mon," as the days and refuses its empty part.
        const qsizetype gap = trimmed.indexOf(QRegularExpression(QStringLiteral("\\s")));
        if (gap < 0)
            refuse(QCoreApplication::translate("WorkingHours", "\"%1\" gives days without times")
                       .arg(trimmed));
        const std::vector<int> days = readDays(trimmed.left(gap));
        for (const QString& range : trimmed.mid(gap).split(QLatin1Char(','))) {
            const QStringList ends = range.split(QLatin1Char('-'));
            if (ends.size() != 2)
                refuse(QCoreApplication::translate("WorkingHours",
                                                   "\"%1\" is not a time range such as 09:00-17:00")
                           .arg(range.trimmed()));
            const int start = readTime(ends[0]);
            int end = readTime(ends[1]);
            // 24:00 may end a range but not start one, and a range of no length is refused.
            if (start == end || start == kMinutesPerDay)
                refuse(QCoreApplication::translate("WorkingHours", "\"%1\" is no time at all")
                           .arg(range.trimmed()));
            // A range that ends before it starts runs past midnight, as a night shift does.
            if (end < start)
                end += kMinutesPerDay;
            // Each range is copied to every day of the group.
            for (int day : days)
                hours.m_spans.push_back({day, start, end});
        }
    }
    // Text made only of separators, such as "; ;", is refused rather than read as always.
    if (hours.m_spans.empty() && !text.trimmed().isEmpty())
        refuse(QCoreApplication::translate("WorkingHours", "\"%1\" gives no working time")
                   .arg(text.trimmed()));
    return hours;
}

bool WorkingHours::contains(const QDateTime& localTime) const
{
    if (always())
        return true;
    // The wall clock of the time's own zone: the program's clock gives local time.
    const int day = localTime.date().dayOfWeek();
    // Monday 1 gives 7, and Sunday 7 gives 6.
    const int yesterday = (day + 5) % 7 + 1;
    // Seconds are dropped, so 17:29:59 counts as minute 1049.
    const int minute = localTime.time().hour() * 60 + localTime.time().minute();
    for (const Span& span : m_spans) {
        if (span.day == day && span.start <= minute && minute < span.end)
            return true;
        // A span from yesterday reaches into today when its end passes 1440. Sun 22:00-06:00 ends
        // at 1800, and Monday 05:00 is 300 + 1440 = 1740, inside it.
        if (span.day == yesterday && minute + kMinutesPerDay < span.end)
            return true;
    }
    return false;
}
