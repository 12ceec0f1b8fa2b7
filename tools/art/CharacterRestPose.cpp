/*
 * Reads a character's rest pose from character.xml into a flat list of SVG layers, each carrying
 * its accumulated frame transform, opacity and z, then draws them and measures the area they
 * cover. The constructor walks the XML once and keeps a stack of open parts, so each part inherits
 * its parent's transform, opacity and visibility. A part adds a layer for its own svg attribute
 * and one for the look chosen as its rest look. Layers are stably sorted by z and each SVG is
 * checked. The bounds are then found by drawing, so m_layers must be filled before measureBounds
 * runs.
 */
#include "CharacterRestPose.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velk::art {

namespace {

// Only the rest pose matters here; the full checks belong to the character tools.
class RestPoseReader {
public:
    // Holds a reference to the stream, so it must not outlive it; line numbers in errors come from
    // the stream's current position.
    RestPoseReader(const QString& path, QXmlStreamReader& xml)
        : m_path(path)
        , m_xml(xml)
    {}

    [[noreturn]] void fail(const QString& what) const
    {
        throw std::runtime_error(QStringLiteral("%1:%2: %3")
                                     .arg(m_path)
                                     .arg(m_xml.lineNumber())
                                     .arg(what)
                                     .toStdString());
    }

    // A missing or empty attribute gives the fallback; text that does not parse, or parses to an
    // infinite or NaN value, stops the read with the attribute's name and text.
    qreal number(const QString& name, qreal fallback) const
    {
        const QStringView text = m_xml.attributes().value(name);
        if (text.isEmpty())
            return fallback;
        bool ok = false;
        const qreal value = text.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            fail(QStringLiteral("%1=\"%2\" is not a number").arg(name, text.toString()));
        return value;
    }

    // An absent attribute comes back as an empty string.
    QString text(const QString& name) const { return m_xml.attributes().value(name).toString(); }

private:
    QString m_path;
    QXmlStreamReader& m_xml;
};

// A <part> element still open while reading: where it stands and what it shows at rest.
struct OpenPart {
    QTransform world; // its SVG coordinates to frame coordinates
    qreal opacity = 1;
    bool shown = true; // it and all its parents are visible
    // The part's own z, not added to its parent's.
    int z = 0;
    QString restLook; // empty: the first look
    // Set once a look has been taken as the rest look, so a later look with the same name adds no
    // second layer.
    bool lookFound = false;
};

} // namespace

CharacterRestPose::CharacterRestPose(const QString& folder)
{
    const QDir dir(folder);
    const QString path = dir.filePath(QStringLiteral("character.xml"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Cannot read the character %1").arg(path).toStdString());
    QXmlStreamReader xml(&file);
    const RestPoseReader read(path, xml);

    // Layers are collected in document order (a parent before its children) with their z;
    // a stable sort by z then gives the drawing order.
    std::vector<OpenPart> open;
    std::vector<Layer> layers;
    bool inParts = false;
    // Uses the innermost open part, so it is only called after that part has been pushed.
    auto addLayer = [&](const QString& svg) {
        const OpenPart& part = open.back();
        layers.push_back({dir.filePath(svg), part.world, part.opacity, part.z});
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("character")) {
                // Both sizes default to 0, so a missing width or height gives an empty frame and
                // fails below.
                m_frame = QSizeF(read.number(QStringLiteral("width"), 0),
                                 read.number(QStringLiteral("height"), 0));
                if (m_frame.isEmpty())
                    read.fail(QStringLiteral("the character needs a width and a height"));
            } else if (name == QLatin1String("parts")) {
                // Parts and looks count only inside <parts>; the loop stops at its end tag, so
                // nothing after it is read.
                inParts = true;
            } else if (inParts && name == QLatin1String("part")) {
                // The uniform scale is only the default for sx and sy; either one given on its own
                // overrides its axis.
                const qreal scale = read.number(QStringLiteral("scale"), 1);
                // Qt applies these calls to points in reverse order: shift by minus the pivot,
                // scale, rotate, then move to (x, y). With pivot (10, 20) and x, y = (50, 60), the
                // pivot point lands on (50, 60) whatever the rotation and scale.
                QTransform local;
                local.translate(read.number(QStringLiteral("x"), 0),
                                read.number(QStringLiteral("y"), 0));
                local.rotate(read.number(QStringLiteral("rotate"), 0));
                local.scale(read.number(QStringLiteral("sx"), scale),
                            read.number(QStringLiteral("sy"), scale));
                local.translate(-read.number(QStringLiteral("pivot-x"), 0),
                                -read.number(QStringLiteral("pivot-y"), 0));
                OpenPart part;
                part.world = local;
                part.opacity = read.number(QStringLiteral("opacity"), 1);
                part.shown = read.text(QStringLiteral("visible")) != QLatin1String("false");
                part.z = int(read.number(QStringLiteral("z"), 0));
                part.restLook = read.text(QStringLiteral("look"));
                if (!open.empty()) {
                    // With Qt's row-vector order, the local transform applies first, then the
                    // parent's path to frame coordinates.
                    part.world = local * open.back().world;
                    // Opacities multiply down the tree: a 0.5 part inside a 0.5 parent draws at
                    // 0.25.
                    part.opacity *= open.back().opacity;
                    part.shown = part.shown && open.back().shown;
                }
                // A part at zero opacity counts as hidden, and through the shown flag so do all
                // its children.
                part.shown = part.shown && part.opacity > 0;
                open.push_back(part);
                const QString svg = read.text(QStringLiteral("svg"));
                if (!svg.isEmpty() && part.shown)
                    addLayer(svg);
            } else if (inParts && name == QLatin1String("look")) {
                if (open.empty())
                    read.fail(QStringLiteral("a look outside a part"));
                OpenPart& part = open.back();
                // With no look attribute, the first look is the rest look; otherwise it is the
                // first look whose name matches. Looks of hidden parts are still marked found but
                // add no layer.
                const bool isRest = part.restLook.isEmpty()
                                        ? !part.lookFound
                                        : read.text(QStringLiteral("name")) == part.restLook;
                if (isRest && !part.lookFound) {
                    part.lookFound = true;
                    if (part.shown)
                        addLayer(read.text(QStringLiteral("svg")));
                }
            }
        } else if (xml.isEndElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("parts"))
                break;
            if (inParts && name == QLatin1String("part"))
                open.pop_back();
        }
    }
    // Parse errors are reported at the line where the stream stopped.
    if (xml.hasError())
        read.fail(xml.errorString());
    if (layers.empty())
        read.fail(QStringLiteral("no part is visible at rest"));
    // The sort is stable, so within one z a parent still draws before its children; a child with z
    // -1 draws under a parent with z 0.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.z < b.z; });
    // Every picture is checked here, so a bad path fails at load time with its file name rather
    // than later while drawing.
    for (const Layer& layer : layers)
        if (!QSvgRenderer(layer.svgPath).isValid())
            throw std::runtime_error(QStringLiteral("Cannot read the character picture %1")
                                         .arg(layer.svgPath)
                                         .toStdString());
    m_layers = std::move(layers);
    m_bounds = measureBounds();
}

void CharacterRestPose::draw(QPainter& p, const QPointF& origin, qreal scale) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A frame point f ends up at origin + f * scale in the painter's current coordinates, which
    // keeps any transform the caller has already set.
    const QTransform frame = QTransform::fromScale(scale, scale) *
                             QTransform::fromTranslate(origin.x(), origin.y()) * p.transform();
    const qreal opacity = p.opacity();
    for (const Layer& layer : m_layers) {
        // Each call reopens every layer's SVG file.
        QSvgRenderer svg(layer.svgPath);
        // A part's picture is drawn at its own size, its top-left corner at the part's origin.
        const QSizeF size =
            svg.defaultSize().isEmpty() ? svg.viewBoxF().size() : QSizeF(svg.defaultSize());
        p.setTransform(layer.world * frame);
        // Layer opacity multiplies the caller's opacity rather than replacing it.
        p.setOpacity(opacity * layer.opacity);
        svg.render(&p, QRectF(QPointF(0, 0), size));
    }
    // Restoring undoes the per-layer transform and opacity set in the loop.
    p.restore();
}

QRectF CharacterRestPose::measureBounds() const
{
    // Measured on a fine raster: the pictures' shapes, not their canvases, set the bounds.
    constexpr int fine = 4;
    // A 120 x 200 frame is measured on a 480 x 800 image.
    QImage image((m_frame * fine).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        draw(p, QPointF(0, 0), fine);
    }
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Pixels fainter than 16 out of 255 are skipped, so the faint antialiased fringe does
            // not widen the bounds.
            if (qAlpha(row[x]) < 16)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // When nothing is drawn, the bounds fall back to the whole frame.
    if (right < 0)
        return QRectF(QPointF(0, 0), m_frame);
    // Pixel indices go back to frame units: left 40 and right 439 give x = 10 and width (439 - 40
    // + 1) / 4 = 100.
    return QRectF(qreal(left) / fine, qreal(top) / fine, qreal(right - left + 1) / fine,
                  qreal(bottom - top + 1) / fine);
}

} // namespace velk::art
