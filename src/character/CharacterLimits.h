#pragma once

#include <QtGlobal>

// How far a character file may go. A character file is outside input (people download
// characters), so every size it can ask for has a bound, checked before the memory or time
// is spent; a file beyond one is refused like any other broken file.
namespace CharacterLimits {

// The character file itself, description and embedded files together.
inline constexpr qint64 fileBytes = 8 * 1024 * 1024;
// One part picture or sound, unpacked (or read from the source folder), and all of them.
inline constexpr qint64 embeddedFileBytes = 2 * 1024 * 1024;
inline constexpr qint64 embeddedTotalBytes = 16 * 1024 * 1024;
// Elements in the description, and how deep they nest.
inline constexpr int elements = 100000;
inline constexpr int partDepth = 32;
// Attributes on one element; the format has at most fourteen.
inline constexpr int attributes = 32;
// Parts, looks of all parts together, and animations.
inline constexpr int parts = 256;
inline constexpr int looks = 1024;
inline constexpr int animations = 1024;
// Each side of a part picture, in multiples of the frame's larger side; the area of all
// looks together, in frames and in square units (whichever is less).
inline constexpr int pictureSideInFrames = 2;
inline constexpr int pictureAreaInFrames = 64;
inline constexpr double pictureArea = 16.0 * 1024 * 1024;

} // namespace CharacterLimits
