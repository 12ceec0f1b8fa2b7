#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace velk::art {

// The mark rasterised at one size, transparent around it.
QImage renderIcon(const QString& svgPath, int side);

// The same picture greyed, for the paused tray icon.
QImage greyed(const QImage& icon);

inline const std::vector<int> iconSides{16, 24, 32, 48, 256};
// The largest side an icon file can hold.
inline constexpr int maxIcoSide = 256;

} // namespace velk::art
