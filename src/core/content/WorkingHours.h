#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

// The days and times at which the person works, as the WorkingHours option gives them: groups
// separated by ";", each a set of days and a list of times, such as
// "Mon-Fri 09:00-12:30,13:30-17:30; Sat 10:00-12:00". Empty text means always. Times are the
// computer's local wall clock, so a change to or from daylight-saving time moves nothing: nine
// o'clock stays nine o'clock.
class WorkingHours {
public:
    // Always working time.
    WorkingHours() = default;

    // Raises Type mismatch, saying what does not read, when the text is not working hours.
    static WorkingHours parse(const QString& text);

    bool always() const { return m_spans.empty(); }
    bool contains(const QDateTime& localTime) const;

private:
    struct Span {
        int day = 1;   // 1 Monday to 7 Sunday
        int start = 0; // minutes from the day's midnight
        int end = 0;   // past 1440 when the span runs into the next day
    };
    std::vector<Span> m_spans;
};
