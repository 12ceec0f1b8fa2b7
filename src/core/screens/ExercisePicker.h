#pragma once

#include "core/content/ContentLists.h"

#include <QString>
#include <memory>

class RandomSource;

// The exercise-reminder choice for one body area: among the area's exercises (exact,
// case-sensitive category match) the least shown, leaving out the area's last pick, drawn
// at random among equals after a fresh seed.
//
// Where that leaves no candidate (the only least-shown exercise is the last pick, or every
// count is at or above the search's start of 10000), the least shown of the area's other
// exercises is drawn instead, and the last pick itself only when the area has no other.
// An area with no exercise gives nullptr and draws nothing.
std::shared_ptr<Exercise> PickExercise(const ExerciseList& exercises, const QString& category,
                                       qint16 lastPick, RandomSource& random);
