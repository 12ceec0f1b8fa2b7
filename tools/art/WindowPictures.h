#pragma once

#include <QImage>
#include <QString>

// The pictures designed into the windows: backgrounds, the splash, the note and the about box.
namespace velk::art {

struct Accent;
class PictureWords;

inline constexpr QSize windowSize{526, 471};
inline constexpr QSize aboutSize{388, 463};
inline constexpr QSize splashSize{391, 191};

// The exercise and setup viewers share one layout; `caption` names the window's part at the
// top right.
QImage renderViewerBackground(const Accent& accent, const QString& caption, qreal scale = 1);

// The note that invites a click on the disclaimer; `lit` is the picture under the pointer.
QImage renderNote(const Accent& accent, bool lit, const QString& text, qreal scale = 1);

// `scale` is the device pixels per logical pixel, as everywhere: the size stays in logical pixels.
QImage renderSplash(const QString& svgPath, const QString& version, const PictureWords& words,
                    qreal scale = 1);
QImage renderAbout(const QString& svgPath, const QString& version, const PictureWords& words,
                   qreal scale = 1);

} // namespace velk::art
