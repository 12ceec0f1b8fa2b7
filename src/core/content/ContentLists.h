#pragma once

#include "Animations.h"
#include "Exercise.h"
#include "Posture.h"
#include "Step.h"

#include "core/base/OneBasedList.h"

#include <QString>
#include <memory>
#include <vector>

// Content lists hold shared records: a copy of a list is a new list of the same records.
using ExerciseList = OneBasedList<std::shared_ptr<Exercise>>;
using PostureList = OneBasedList<std::shared_ptr<Posture>>;
using StepList = OneBasedList<std::shared_ptr<Step>>;
using AnimationsList = OneBasedList<std::shared_ptr<Animations>>;
// The body-area names at positions 1 to 3; position 0 holds empty text.
using CategoryList = OneBasedList<QString>;

// The last exercise picks: positions 0 to 3, position 0 always 0, positions 1 to 3 the ID
// of the exercise last picked for body areas 1 to 3.
using Int16Array = std::vector<qint16>;
