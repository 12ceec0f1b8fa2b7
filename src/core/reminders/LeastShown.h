#pragma once

#include "core/base/OneBasedList.h"
#include "core/base/PlatformServices.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

// Least-shown random choice: among the records whose Count is smallest, one is drawn with
// equal chances after the random source is seeded again from the clock.

namespace leastshown {

// The search starts from 10000, as the counts of a run never come near it.
constexpr qint16 kSearchStart = 10000;

template <typename Record>
std::shared_ptr<Record> draw(const std::vector<std::shared_ptr<Record>>& candidates,
                             RandomSource& random)
{
    random.reseedFromClock();
    const float r = static_cast<float>(random.next());
    const int n = static_cast<int>(candidates.size());
    // Int(r * n + 1); single precision can round r up to 1, so stay within the list.
    const int index = std::clamp(static_cast<int>(std::floor(r * float(n) + 1.0f)), 1, n);
    return candidates[index - 1];
}

template <typename Record, typename Keep>
std::vector<std::shared_ptr<Record>> leastCounted(const OneBasedList<std::shared_ptr<Record>>& list,
                                                  qint16 start, Keep keep)
{
    qint16 min = start;
    for (const auto& record : list) {
        if (keep(*record) && record->Count() < min)
            min = record->Count();
    }
    std::vector<std::shared_ptr<Record>> candidates;
    for (const auto& record : list) {
        if (keep(*record) && record->Count() == min)
            candidates.push_back(record);
    }
    return candidates;
}

} // namespace leastshown

// One of the least-used records; the list must not be empty.
template <typename Record>
std::shared_ptr<Record> chooseLeastShown(const OneBasedList<std::shared_ptr<Record>>& list,
                                         RandomSource& random)
{
    const auto all = [](const Record&) {
        return true;
    };
    auto candidates = leastshown::leastCounted(list, leastshown::kSearchStart, all);
    if (candidates.empty())
        candidates = leastshown::leastCounted(list, std::numeric_limits<qint16>::max(), all);
    return leastshown::draw(candidates, random);
}

// One of the least-shown records, never the one whose ID was shown last. When the rule finds
// none (a single record, or the only least-shown one is the last), the least shown of the
// others is taken, and the last one only when there is no other. The list must not be empty.
template <typename Record>
std::shared_ptr<Record> chooseLeastShownExcept(const OneBasedList<std::shared_ptr<Record>>& list,
                                               qint16 lastId, RandomSource& random)
{
    // The minimum runs over every record, the last one included: this keeps the counts of a
    // full cycle at most one apart.
    qint16 min = leastshown::kSearchStart;
    for (const auto& record : list)
        min = std::min(min, record->Count());
    std::vector<std::shared_ptr<Record>> candidates;
    for (const auto& record : list) {
        if (record->Count() == min && record->ID() != lastId)
            candidates.push_back(record);
    }
    if (candidates.empty()) {
        const auto others = [lastId](const Record& r) {
            return r.ID() != lastId;
        };
        candidates = leastshown::leastCounted(list, std::numeric_limits<qint16>::max(), others);
    }
    if (candidates.empty())
        return chooseLeastShown(list, random);
    return leastshown::draw(candidates, random);
}
