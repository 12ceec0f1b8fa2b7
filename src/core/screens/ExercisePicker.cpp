/*
 * Chooses one exercise of a body area. The area's exercises are gathered, and the least-shown ones
 * other than the last pick become the candidates. When that leaves none, a fallback pool is
 * narrowed to its smallest count, and one exercise is drawn at random.
 */
#include "ExercisePicker.h"

#include "core/base/PlatformServices.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using ExerciseRef = std::shared_ptr<Exercise>;

std::vector<ExerciseRef> withCount(const std::vector<ExerciseRef>& from, qint16 count)
{
    std::vector<ExerciseRef> chosen;
    std::copy_if(from.begin(), from.end(), std::back_inserter(chosen),
                 [count](const ExerciseRef& e) { return e->Count() == count; });
    return chosen;
}

qint16 smallestCount(const std::vector<ExerciseRef>& from)
{
    qint16 smallest = from.front()->Count();
    for (const ExerciseRef& e : from)
        smallest = std::min(smallest, e->Count());
    return smallest;
}

ExerciseRef draw(const std::vector<ExerciseRef>& candidates, RandomSource& random)
{
    random.reseedFromClock();
    const auto n = static_cast<int>(candidates.size());
    // The random value becomes a 1-based position that is clamped to 1..n. With three candidates
    // and 0.5, floor(1.5)+1 is 2, the second candidate; a value of 1 would give 4, which is
    // clamped to 3.
    const int position = static_cast<int>(std::floor(random.next() * n)) + 1;
    return candidates[std::clamp(position, 1, n) - 1];
}

} // namespace

std::shared_ptr<Exercise> PickExercise(const ExerciseList& exercises, const QString& category,
                                       qint16 lastPick, RandomSource& random)
{
    std::vector<ExerciseRef> area;
    for (const ExerciseRef& e : exercises) {
        if (e && e->Category() == category)
            area.push_back(e);
    }
    if (area.empty())
        return nullptr;

    qint16 smallest = 10000;
    for (const ExerciseRef& e : area) {
        if (e->Count() < smallest)
            smallest = e->Count();
    }
    std::vector<ExerciseRef> candidates;
    for (const ExerciseRef& e : area) {
        if (e->Count() == smallest && e->ID() != lastPick)
            candidates.push_back(e);
    }
    // The pool cannot be empty here because area is not, so smallestCount may read its front, and
    // withCount keeps at least one exercise.
    if (candidates.empty()) {
        std::vector<ExerciseRef> others;
        std::copy_if(area.begin(), area.end(), std::back_inserter(others),
                     [lastPick](const ExerciseRef& e) { return e->ID() != lastPick; });
        const std::vector<ExerciseRef>& pool = others.empty() ? area : others;
        candidates = withCount(pool, smallestCount(pool));
    }
    return draw(candidates, random);
}
