/*
 * Turns a character model and a pose into a drawn frame and two window shapes. The constructor
 * renders every look of every part once, at the device pixel ratio times the largest scale the
 * part is ever given, and trims each picture to its opaque pixels. `compose` places the pictures
 * with each part's transform chained through its parents, then derives a device-pixel mask and a
 * logical-pixel mask from the alpha. `render` sits in front of `compose` with a cache keyed by the
 * quantised pose and drops the least recently used frames once their bytes would pass
 * `cacheBytes`.
 */
#include "CharacterRenderer.h"

#include <QBitmap>
#include <QPainter>
#include <QSvgRenderer>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The bounding box of the non-transparent pixels of a premultiplied image.
QRect opaqueBounds(const QImage& image)
{
    // The bounds start inverted, so the first opaque pixel sets all four. If `right` is still -1
    // at the end, no pixel was opaque and the result is an empty rect.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        // Reading rows as `QRgb` relies on a 32-bit format, as the images rendered below have.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The largest scale any key or the rest pose gives a part, so that its picture is rendered
// sharp enough for it.
double largestScale(const CharacterModel& model, int part)
{
    const PartState& rest = model.parts[size_t(part)].rest;
    // Absolute values, so a mirrored part with a negative scale counts by its size.
    double scale = std::max(std::abs(rest[int(Channel::Sx)]), std::abs(rest[int(Channel::Sy)]));
    for (const Animation& animation : model.animations)
        for (const ChannelTrack& track : animation.tracks)
            if (track.part == part &&
                (track.channel == Channel::Sx || track.channel == Channel::Sy))
                for (const Key& key : track.keys)
                    scale = std::max(scale, std::abs(key.value));
    // A part that is only ever shrunk is still rendered at full size. A scale of 5 is rendered at
    // 3 and stretched when drawn.
    return std::clamp(scale, 1.0, 3.0);
}

// A one-bit picture with every bit clear; a set bit is a pixel of a window shape.
QImage emptyBits(QSize size)
{
    QImage bits(size, QImage::Format_MonoLSB);
    // Index 1 is black, which a bitmap takes as a set pixel, so set bits become the region.
    bits.setColor(0, qRgb(255, 255, 255));
    bits.setColor(1, qRgb(0, 0, 0));
    bits.fill(0);
    return bits;
}

void setBit(uchar* row, int x)
{
    // The least significant bit comes first in each byte. For example, x = 10 sets bit 2 of byte
    // 1.
    row[x >> 3] |= uchar(1U << (x & 7));
}

} // namespace

CharacterRenderer::CharacterRenderer(std::shared_ptr<const CharacterModel> model,
                                     qreal devicePixelRatio, Edges edges, qsizetype cacheBytes)
    : m_model(std::move(model))
    , m_dpr(devicePixelRatio)
    , m_edges(edges)
    , m_cacheBytes(cacheBytes)
{
    renderPictures();
}

void CharacterRenderer::renderPictures()
{
    m_pictures.resize(m_model->parts.size());
    for (size_t p = 0; p < m_model->parts.size(); ++p) {
        // For example, ratio 2 and a largest scale of 1.5 give a factor of 3, so a 40×30 look
        // renders at 120×90 pixels.
        const double factor = m_dpr * largestScale(*m_model, int(p));
        for (const Look& look : m_model->parts[p].looks) {
            QSvgRenderer svg(look.svg);
            const QSize size(int(std::ceil(look.size.width() * factor)),
                             int(std::ceil(look.size.height() * factor)));
            QImage full(size, QImage::Format_ARGB32_Premultiplied);
            full.fill(Qt::transparent);
            {
                QPainter painter(&full);
                painter.setRenderHint(QPainter::Antialiasing);
                svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
            }
            const QRect bounds = opaqueBounds(full);
            Picture picture;
            // A fully transparent look keeps an empty picture. It is skipped when drawing, but the
            // look indices still line up.
            if (!bounds.isEmpty()) {
                picture.image = full.copy(bounds);
                // The target is in the look's logical units, so drawing under the part transform
                // and the ratio puts the trimmed pixels back where they were.
                picture.target = QRectF(bounds.x() / factor, bounds.y() / factor,
                                        bounds.width() / factor, bounds.height() / factor);
            }
            m_pictures[p].push_back(std::move(picture));
        }
    }
}

qsizetype CharacterRenderer::pictureBytes() const
{
    qsizetype bytes = 0;
    for (const auto& looks : m_pictures)
        for (const Picture& picture : looks)
            bytes += picture.image.sizeInBytes();
    return bytes;
}

QByteArray CharacterRenderer::keyOf(const Pose& pose)
{
    // Quantised finer than a device pixel can show, so equal-looking poses share a frame.
    QByteArray key;
    key.reserve(int(pose.size() * channelCount * sizeof(qint32)));
    for (const PartState& state : pose)
        for (double value : state) {
            // This gives a resolution of 0.01. For example, a rotation of 12.345 is stored as
            // 1235, in four native-order bytes per channel.
            const qint32 q = qint32(std::lround(value * 100));
            key.append(reinterpret_cast<const char*>(&q), sizeof q);
        }
    return key;
}

const CharacterFrame& CharacterRenderer::render(const Pose& pose, int mouthLook)
{
    Pose shown = pose;
    // The mouth look is set before the key is made, so each mouth shape gets its own cache entry.
    if (mouthLook >= 0 && m_model->mouth.part >= 0)
        shown[size_t(m_model->mouth.part)][int(Channel::Look)] = mouthLook;
    const QByteArray key = keyOf(shown);
    auto it = m_cache.find(key);
    if (it != m_cache.end()) {
        // A hit moves its key to the front of the use list. Splicing keeps the entry's stored
        // iterator valid.
        m_uses.splice(m_uses.begin(), m_uses, it->use);
        return it->frame;
    }
    CharacterFrame frame = compose(shown);
    const qsizetype bytes = frame.image.sizeInBytes();
    // Frames are dropped from the least recently used end until the new frame fits. A frame larger
    // than the whole budget empties the cache and is still kept.
    while (!m_uses.empty() && m_usedBytes + bytes > m_cacheBytes) {
        m_usedBytes -= m_cache.value(m_uses.back()).frame.image.sizeInBytes();
        m_cache.remove(m_uses.back());
        m_uses.pop_back();
    }
    m_uses.push_front(key);
    m_usedBytes += bytes;
    // The returned reference points into the cache, and a later `render` may evict that entry.
    return m_cache.insert(key, Entry{std::move(frame), m_uses.begin()})->frame;
}

CharacterFrame CharacterRenderer::compose(const Pose& pose) const
{
    const QSize logical(m_model->width, m_model->height);
    QImage image(logical * m_dpr, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    // Placement of every part: parents come before their children in the list.
    const size_t count = m_model->parts.size();
    std::vector<QTransform> world(count);
    std::vector<double> opacity(count, 1.0);
    std::vector<bool> visible(count, true);
    for (size_t p = 0; p < count; ++p) {
        const Part& part = m_model->parts[p];
        const PartState& s = pose[p];
        QTransform local;
        // The steps are: move to the part's place plus its offset, rotate, scale, and then shift
        // the pivot to the origin. As a result, rotation and scale turn about the pivot.
        local.translate(part.x + s[int(Channel::Dx)], part.y + s[int(Channel::Dy)]);
        local.rotate(s[int(Channel::Rotate)]);
        local.scale(s[int(Channel::Sx)], s[int(Channel::Sy)]);
        local.translate(-part.pivotX, -part.pivotY);
        opacity[p] = s[int(Channel::Opacity)];
        // Visibility counts as on from 0.5, so an interpolated visibility switches halfway between
        // keys.
        visible[p] = s[int(Channel::Visible)] >= 0.5;
        if (part.parent >= 0) {
            const size_t parent = size_t(part.parent);
            world[p] = local * world[parent];
            // For example, a part at 0.5 under a parent at 0.5 draws at 0.25. A hidden parent
            // hides every descendant.
            opacity[p] *= opacity[parent];
            visible[p] = visible[p] && visible[parent];
        } else {
            world[p] = local;
        }
    }

    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QTransform device = QTransform::fromScale(m_dpr, m_dpr);
        for (int p : m_model->drawOrder) {
            const auto& looks = m_pictures[size_t(p)];
            if (!visible[size_t(p)] || opacity[size_t(p)] <= 0 || looks.empty())
                continue;
            // The look channel is truncated and kept within the part's looks.
            const int look =
                std::clamp(int(pose[size_t(p)][int(Channel::Look)]), 0, int(looks.size()) - 1);
            const Picture& picture = looks[size_t(look)];
            if (picture.image.isNull())
                continue;
            painter.setTransform(world[size_t(p)] * device);
            painter.setOpacity(opacity[size_t(p)]);
            painter.drawImage(picture.target, picture.image);
        }
    }

    // The window shape, decided per device pixel, so that it follows the figure exactly at
    // any ratio: with solid edges a pixel belongs to it at half coverage, otherwise as soon
    // as anything shows.
    const int threshold = m_edges == Edges::Solid ? 128 : 8;
    QImage deviceBits = emptyBits(image.size());
    QImage bits = emptyBits(logical);
    // The logical pixels each device column and row touches (two where a fractional ratio
    // puts a device pixel across a logical edge).
    const auto touched = [this](int device, int limit) {
        // With a ratio of 1.5, device column 1 spans logical 0.67 to 1.33 and gives {0, 1}, while
        // device column 0 gives {0, 0}.
        const int first = std::min(int(device / m_dpr), limit - 1);
        const int last = std::min(int(std::ceil((device + 1) / m_dpr)) - 1, limit - 1);
        return std::pair{first, std::max(first, last)};
    };
    std::vector<std::pair<int, int>> columns(size_t(image.width()));
    for (int x = 0; x < image.width(); ++x)
        columns[size_t(x)] = touched(x, logical.width());
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        uchar* deviceRow = deviceBits.scanLine(y);
        const auto [top, bottom] = touched(y, logical.height());
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(row[x]);
            const bool inside = a >= threshold;
            if (inside) {
                setBit(deviceRow, x);
                for (int ly = top; ly <= bottom; ++ly) {
                    // A logical pixel joins the logical shape when any device pixel over it is
                    // inside.
                    setBit(bits.scanLine(ly), columns[size_t(x)].first);
                    setBit(bits.scanLine(ly), columns[size_t(x)].second);
                }
            }
            if (m_edges != Edges::Solid)
                continue;
            // Inside the shape every pixel becomes opaque in its own colour (no blend
            // towards black); outside it nothing is drawn.
            if (!inside)
                row[x] = 0;
            else if (a < 255)
                row[x] = qRgb(std::min(255, qRed(row[x]) * 255 / a),
                              std::min(255, qGreen(row[x]) * 255 / a),
                              std::min(255, qBlue(row[x]) * 255 / a));
        }
    }
    // The image carries the ratio, so painters draw it at the model's logical size.
    image.setDevicePixelRatio(m_dpr);
    return {image, QRegion(QBitmap::fromImage(deviceBits)), QRegion(QBitmap::fromImage(bits))};
}
