/*
 * Renders a review sheet for one character model: a title, then one row per animation with its
 * name, its timings and up to 14 evenly spaced frames. `timeline` turns an animation into
 * stretches: the animation itself, the animations it hands over to, and a blend back to rest.
 * `poseAt` then finds the pose at any time across those stretches. One renderer, built at a scale
 * that gives cells at least 96 px on the longer side, draws every frame.
 */
#include "ContactSheet.h"

#include "ui/character/CharacterRenderer.h"
#include "ui/character/Timeline.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

constexpr int labelWidth = 170;
constexpr int maxFrames = 14;
constexpr int gap = 4;
constexpr int captionHeight = 14;

// A stretch of an animation's timeline: the pose at any moment within `duration`.
struct Stretch {
    int duration;
    std::function<Pose(int t)> pose;
};

// The animation followed by whatever brings it back to rest, as the engine plays it.
std::vector<Stretch> timeline(const CharacterModel& model, const Animation& animation)
{
    // The lambdas keep a reference to `model` and a pointer into it, so the stretches are valid
    // only while the model lives.
    std::vector<Stretch> stretches;
    const Animation* a = &animation;
    while (a) {
        stretches.push_back({a->duration, [&model, a](int t) {
                                 return sampleAnimation(model, *a, t);
                             }});
        if (a->returnKind == Animation::Return::Animation) {
            // When the named return animation cannot be found, `a` becomes null and the loop ends.
            a = model.animation(a->returnAnimation);
            continue;
        }
        // A blend runs from the animation's last pose towards the rest pose, with weight t / ms
        // going from 0 to 1; it is added only when `returnMs` is positive.
        if (a->returnKind == Animation::Return::Blend && a->returnMs > 0) {
            const Pose end = sampleAnimation(model, *a, a->duration);
            const int ms = a->returnMs;
            stretches.push_back({ms, [&model, end, ms](int t) {
                                     return blendPoses(end, model.restPose(), double(t) / ms);
                                 }});
        }
        a = nullptr;
    }
    return stretches;
}

// Durations are subtracted stretch by stretch: with 400 and 200, t = 500 falls 100 ms into the
// second. A time past the end gives the final pose of the last stretch; `timeline` always yields
// at least one stretch.
Pose poseAt(const std::vector<Stretch>& stretches, int t)
{
    for (const Stretch& s : stretches) {
        if (t < s.duration)
            return s.pose(t);
        t -= s.duration;
    }
    return stretches.back().pose(stretches.back().duration);
}

} // namespace

QImage renderContactSheet(const CharacterModel& model)
{
    // A 40×30 model gets ceil(96 / 40) = 3 and cells of 120×90; models 96 px or larger stay at
    // scale 1.
    const double scale = std::max(1.0, std::ceil(96.0 / std::max(model.width, model.height)));
    const QSize cell(int(model.width * scale), int(model.height * scale));
    auto shared = std::make_shared<const CharacterModel>(model);
    CharacterRenderer renderer(shared, scale, CharacterRenderer::Edges::Translucent, 0);

    const int rowHeight = cell.height() + captionHeight + 2 * gap;
    const int titleHeight = 28;
    // The sheet is wide enough for the label column and 14 cells, and tall enough for the title
    // and one row per animation.
    QImage sheet(labelWidth + maxFrames * (cell.width() + gap) + gap,
                 titleHeight + int(model.animations.size()) * rowHeight,
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(250, 250, 250));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(gap, 0, sheet.width(), titleHeight), Qt::AlignVCenter,
                     QStringLiteral("%1: %2 animations, %3 x %4, %5 fps")
                         .arg(model.name)
                         .arg(model.animations.size())
                         .arg(model.width)
                         .arg(model.height)
                         .arg(model.fps));
    QFont small = font;
    small.setBold(false);
    small.setPixelSize(10);

    int row = 0;
    for (const Animation& animation : model.animations) {
        const int top = titleHeight + row * rowHeight;
        const bool dark = row % 2 == 1;
        painter.fillRect(0, top, sheet.width(), rowHeight,
                         dark ? QColor(52, 54, 62) : QColor(228, 230, 235));
        const QColor ink = dark ? QColor(235, 235, 235) : QColor(20, 20, 20);
        const auto stretches = timeline(model, animation);
        int total = 0;
        for (const Stretch& s : stretches)
            total += s.duration;
        painter.setPen(ink);
        painter.setFont(font);
        painter.drawText(QRect(gap, top + gap, labelWidth - gap, cell.height() / 2),
                         Qt::AlignLeft | Qt::AlignBottom, animation.name);
        painter.setFont(small);
        painter.drawText(
            QRect(gap, top + gap + cell.height() / 2, labelWidth - gap, cell.height() / 2),
            Qt::AlignLeft | Qt::AlignTop,
            QStringLiteral("%1 ms + return %2 ms%3")
                .arg(animation.duration)
                .arg(total - animation.duration)
                .arg(animation.loop ? QStringLiteral(", loops") : QString()));
        // One frame per frame interval plus one, capped at 14: at 10 fps a 600 ms total gives 100
        // ms steps and 7 frames. A total of 0 gives a single frame.
        const int frames = total == 0 ? 1 : std::min(maxFrames, total / (1000 / model.fps) + 1);
        for (int f = 0; f < frames; ++f) {
            // Times are spread from 0 to the total inclusive, so the last frame shows the end of
            // the return: 0, 100, … 600.
            const int t = frames == 1 ? 0 : int(std::lround(double(total) * f / (frames - 1)));
            const CharacterFrame& frame = renderer.render(poseAt(stretches, t));
            QImage image = frame.image;
            // Resetting the pixel ratio makes the painter draw the frame at its full pixel size,
            // matching the cell.
            image.setDevicePixelRatio(1);
            const int x = labelWidth + f * (cell.width() + gap);
            painter.drawImage(QPoint(x, top + gap), image);
            painter.drawText(QRect(x, top + gap + cell.height(), cell.width(), captionHeight),
                             Qt::AlignCenter, QStringLiteral("%1").arg(t));
        }
        ++row;
    }
    return sheet;
}
