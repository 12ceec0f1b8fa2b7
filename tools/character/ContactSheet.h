#pragma once

#include "character/CharacterModel.h"

#include <QImage>

// One picture for reviewing a character: every animation as a labelled strip of frames,
// from its start through its return to the rest pose, on light and dark rows in turn.
QImage renderContactSheet(const CharacterModel& model);
