#pragma once

#include "character/CharacterModel.h"

// Turning keyframes into poses.

double applyEase(Ease ease, double u);

// The pose of an animation `t` milliseconds after its start: the rest pose with every keyed
// channel moved along its keys.
Pose sampleAnimation(const CharacterModel& model, const Animation& animation, int t);

// Moves the channels that `animation` keys along its keys, starting from the values they
// have in `pose`; the other channels keep theirs. Lays one animation over another.
void applyAnimation(Pose& pose, const Animation& animation, int t);

// A pose between `from` (u = 0) and `to` (u = 1) with an eased in-out curve; looks and
// visibility are taken from `to` at once.
Pose blendPoses(const Pose& from, const Pose& to, double u);
