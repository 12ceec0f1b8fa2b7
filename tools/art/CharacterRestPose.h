#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <vector>

class QPainter;

namespace velk::art {

// A character standing at rest, read from its source folder (character.xml and the SVG parts it
// names) and drawn as vectors at any size, so the pictures show the same figure as the desktop.
class CharacterRestPose {
public:
    // Reads `folder`/character.xml; raises std::runtime_error naming the file and line at a fault.
    explicit CharacterRestPose(const QString& folder);

    // The character's frame in its own units.
    QSizeF frameSize() const { return m_frame; }

    // The part of the frame the visible parts cover, in frame units.
    QRectF figureBounds() const { return m_bounds; }

    // Draws the visible parts in their drawing order with frame point (0, 0) at `origin` and
    // one frame unit `scale` pixels long.
    void draw(QPainter& p, const QPointF& origin, qreal scale) const;

private:
    struct Layer {
        QString svgPath;
        QTransform world; // the part's SVG coordinates to frame coordinates
        qreal opacity = 1;
        int z = 0;
    };

    QRectF measureBounds() const;

    QSizeF m_frame;
    std::vector<Layer> m_layers; // in drawing order
    QRectF m_bounds;
};

} // namespace velk::art
