#pragma once

#include "character/CharacterModel.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRegion>

#include <list>
#include <memory>
#include <vector>

// One rendered frame: the picture at the device pixel ratio and the window shape that goes
// with it, once in device pixels (what the window system is given, exact at any ratio, also
// a fractional one) and once in logical pixels (every logical pixel that any device pixel of
// the shape touches).
struct CharacterFrame {
    QImage image;
    QRegion deviceShape;
    QRegion shape;
};

// Draws poses of one character. The part pictures are rendered from their SVG once, at the
// device pixel ratio (and the largest scale an animation gives them); frames are composed
// from those pictures and kept in a small cache, since animations and idling repeat poses.
class CharacterRenderer {
public:
    enum class Edges {
        // Per-pixel alpha: soft edges, for a compositing window manager.
        Translucent,
        // Every pixel fully opaque or fully outside the shape: for a shaped window without
        // compositing, where half-transparent pixels would show against black.
        Solid,
    };

    CharacterRenderer(std::shared_ptr<const CharacterModel> model, qreal devicePixelRatio,
                      Edges edges, qsizetype cacheBytes = 4 * 1024 * 1024);

    // The frame of a pose; `mouthLook` >= 0 overrides the look of the mouth part.
    const CharacterFrame& render(const Pose& pose, int mouthLook = -1);

    qreal devicePixelRatio() const { return m_dpr; }
    Edges edges() const { return m_edges; }
    int cachedFrames() const { return int(m_cache.size()); }
    qsizetype pictureBytes() const;

private:
    struct Picture {
        QImage image;  // trimmed to its visible pixels
        QRectF target; // where it goes, in the part's own coordinates
    };
    struct Entry {
        CharacterFrame frame;
        std::list<QByteArray>::iterator use;
    };

    void renderPictures();
    CharacterFrame compose(const Pose& pose) const;
    static QByteArray keyOf(const Pose& pose);

    std::shared_ptr<const CharacterModel> m_model;
    qreal m_dpr;
    Edges m_edges;
    qsizetype m_cacheBytes;
    std::vector<std::vector<Picture>> m_pictures; // per part, per look
    QHash<QByteArray, Entry> m_cache;
    std::list<QByteArray> m_uses; // most recent first
    qsizetype m_usedBytes = 0;
};
