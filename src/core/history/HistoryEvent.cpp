/*
 * Maps each history event kind to the stable name the database and CSV file use, in both
 * directions, by a linear search over one table of fifteen pairs.
 */
#include "HistoryEvent.h"

#include <array>
#include <utility>

namespace {

// Both lookups read this one table, so a kind without a row gets an empty name. The first match
// wins, so each name must appear once for the round trip to hold.
const std::array<std::pair<HistoryEventKind, const char*>, 15> kNames{{
    {HistoryEventKind::ProgramStart, "start"},
    {HistoryEventKind::ProgramEnd, "end"},
    {HistoryEventKind::Reminder, "reminder"},
    {HistoryEventKind::ReminderDropped, "reminder-dropped"},
    {HistoryEventKind::CharacterClick, "click"},
    {HistoryEventKind::ExerciseShown, "exercise"},
    {HistoryEventKind::SetupOpened, "setup"},
    {HistoryEventKind::Paused, "pause"},
    {HistoryEventKind::Resumed, "resume"},
    {HistoryEventKind::NaturalBreak, "break"},
    {HistoryEventKind::Quiet, "quiet"},
    {HistoryEventKind::QuietEnded, "quiet-end"},
    {HistoryEventKind::OutsideWorkingHours, "off-hours"},
    {HistoryEventKind::Later, "later"},
    {HistoryEventKind::ReminderSkipped, "skipped"},
}};

} // namespace

QString historyKindName(HistoryEventKind kind)
{
    for (const auto& [k, name] : kNames) {
        if (k == kind)
            return QLatin1String(name);
    }
    // A kind absent from the table gives an empty name, which historyKindFromName does not map
    // back.
    return {};
}

std::optional<HistoryEventKind> historyKindFromName(const QString& name)
{
    for (const auto& [k, n] : kNames) {
        if (name == QLatin1String(n))
            return k;
    }
    return std::nullopt;
}
