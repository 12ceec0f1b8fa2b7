/*
 * Draws the pictures used on the introduction pages: the app mark from its SVG, small symbols
 * (spark, notice shield, tick), a speech balloon, two hand-drawn figures, a tray menu with its
 * task bar, and Merlin from his character source. The figure drawings place points through a local
 * helper that scales unit coordinates by a size factor, and their limbs and heads share the house
 * line art of coloured shapes with an ink outline. Most functions save and restore the painter, so
 * their pens, brushes, opacity and hints do not leak; drawMark does not, and drawWizard leaves it
 * to CharacterRestPose::draw.
 */
#include "Illustrations.h"

#include "CharacterRestPose.h"
#include "HouseStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cmath>
#include <stdexcept>

namespace velk::art {

namespace {

// A limb: a thick rounded stroke in its colour with an ink outline, the figure's line art.
void drawLimb(QPainter& p, const QPolygonF& points, const QColor& fill, qreal thickness)
{
    // The ink pass is 2 * lineWidth wider than the coloured pass drawn over it, so an ink rim
    // shows on both sides of the limb. The helper leaves the pen and brush changed for the caller.
    QPainterPath path;
    path.addPolygon(points);
    p.setBrush(Qt::NoBrush);
    p.setPen(linePen(colour::ink, thickness + 2 * lineWidth));
    p.drawPath(path);
    p.setPen(linePen(fill, thickness));
    p.drawPath(path);
}

void drawHead(QPainter& p, const QPointF& centre, qreal r)
{
    p.setPen(linePen(colour::ink));
    p.setBrush(colour::skin);
    p.drawEllipse(centre, r, r);
    // Hair: a cap over the top half.
    QPainterPath hairPath;
    // From the left edge, the arc runs clockwise over the top to the right edge. The curve back to
    // the left bows upward, peaking 0.175 r above the centre, so the hair ends in an arched
    // hairline.
    hairPath.moveTo(centre + QPointF(-r, 0));
    hairPath.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 180, -180);
    hairPath.quadTo(centre + QPointF(0, -r * 0.35), centre + QPointF(-r, 0));
    p.setBrush(colour::hair);
    p.drawPath(hairPath);
}

} // namespace

void drawMark(QPainter& p, const QString& svgPath, const QRectF& square)
{
    QSvgRenderer renderer(svgPath);
    // An unreadable SVG throws with its path instead of drawing nothing.
    if (!renderer.isValid())
        throw std::runtime_error(
            QStringLiteral("Cannot read the icon source %1").arg(svgPath).toStdString());
    renderer.render(&p, square);
}

void drawSpark(QPainter& p, const QPointF& c, qreal size)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Eight points alternate between tips at half the size and inner corners at a seventh of it: a
    // 14-pixel spark has tips 7 out and corners at (±2, ±2).
    const qreal s = size / 2;
    const qreal w = size / 7;
    QPainterPath star;
    star.moveTo(c + QPointF(0, -s));
    star.lineTo(c + QPointF(w, -w));
    star.lineTo(c + QPointF(s, 0));
    star.lineTo(c + QPointF(w, w));
    star.lineTo(c + QPointF(0, s));
    star.lineTo(c + QPointF(-w, w));
    star.lineTo(c + QPointF(-s, 0));
    star.lineTo(c + QPointF(-w, -w));
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour::amber);
    p.drawPath(star);
    p.restore();
}

void drawWizard(QPainter& p, const QString& merlinDir, const QPointF& base, qreal k)
{
    // Each call reads and checks the character folder again.
    const CharacterRestPose merlin(merlinDir);
    const QRectF figure = merlin.figureBounds();
    // The figure, not the frame, is scaled to 3.4 * k pixels tall. A 170-unit figure with k = 69
    // gives scale 234.6 / 170 = 1.38.
    const qreal scale = 3.4 * k / figure.height();
    // He stands on the middle of his frame's bottom edge; the wand may reach out to one side.
    const QPointF feet(merlin.frameSize().width() / 2, figure.bottom());
    // Shifting by the scaled feet point puts that point exactly on base.
    merlin.draw(p, base - feet * scale, scale);
}

void drawBalloon(QPainter& p, const QRectF& r, const QPointF& tip, const QString& text)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.addRoundedRect(r, 12, 12);
    // The tail leaves the edge that faces the speaker.
    QPainterPath tail;
    // The 20-pixel tail base stays between r.left() + 20 and r.right() - 20. With r from 350 to
    // 500 and tip x 372, the clamp range is 370..460, so x stays 372.
    const qreal x = std::clamp(tip.x(), r.left() + 20, r.right() - 40);
    // A tip above the box takes the tail from the top edge, anything else from the bottom.
    // Starting 2 pixels inside makes the tail overlap the body, so the union has no gap.
    const qreal edge = tip.y() < r.top() ? r.top() + 2 : r.bottom() - 2;
    tail.moveTo(x, edge);
    tail.lineTo(tip);
    tail.lineTo(x + 20, edge);
    tail.closeSubpath();
    p.setPen(linePen(colour::ink, 2));
    p.setBrush(Qt::white);
    p.drawPath(body.united(tail));
    // Text is fitted to a box 10 pixels in at the sides and 6 at the top and bottom.
    const QRectF box = r.adjusted(10, 6, -10, -6);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    drawText(p, box, text, fittedFont(houseFont(12), text, box.size(), flags, 9), colour::ink,
             flags);
    p.restore();
}

void drawStretchingPerson(QPainter& p, const QPointF& base, qreal k)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const auto at = [&](qreal x, qreal y) {
        // x runs right and y runs up from base in units of k: with k = 76, at(0, 2.98) is about
        // 226 pixels above base.
        return base + QPointF(x * k, -y * k);
    };
    const qreal limb = 0.22 * k;

    // Start pose, faded: arms hanging.
    p.setOpacity(0.3);
    drawLimb(p, {at(-0.22, 2.55), at(-0.38, 1.95), at(-0.4, 1.45)}, colour::shirt, limb * 0.8);
    drawLimb(p, {at(0.22, 2.55), at(0.38, 1.95), at(0.4, 1.45)}, colour::shirt, limb * 0.8);
    p.setOpacity(1);

    // Legs, body, arms raised.
    drawLimb(p, {at(-0.15, 1.55), at(-0.22, 0.8), at(-0.25, 0.08)}, colour::trousers, limb);
    drawLimb(p, {at(0.15, 1.55), at(0.22, 0.8), at(0.25, 0.08)}, colour::trousers, limb);
    p.setPen(linePen(colour::ink));
    p.setBrush(colour::ink);
    p.drawRoundedRect(QRectF(at(-0.45, 0.1), at(-0.12, -0.02)).normalized(), 4, 4);
    p.drawRoundedRect(QRectF(at(0.12, 0.1), at(0.45, -0.02)).normalized(), 4, 4);
    QPainterPath torso;
    torso.addRoundedRect(QRectF(at(-0.36, 2.65), at(0.36, 1.45)).normalized(), 0.2 * k, 0.2 * k);
    p.setPen(linePen(colour::ink));
    p.setBrush(colour::shirt);
    p.drawPath(torso);
    drawLimb(p, {at(-0.24, 2.5), at(-0.5, 3.05), at(-0.52, 3.6)}, colour::shirt, limb * 0.8);
    drawLimb(p, {at(0.24, 2.5), at(0.5, 3.05), at(0.52, 3.6)}, colour::shirt, limb * 0.8);
    p.setPen(linePen(colour::ink));
    p.setBrush(colour::skin);
    p.drawEllipse(at(-0.52, 3.68), 0.1 * k, 0.1 * k);
    p.drawEllipse(at(0.52, 3.68), 0.1 * k, 0.1 * k);
    drawHead(p, at(0, 2.98), 0.27 * k);

    // The motion: arms sweep up.
    drawArrow(p, at(-0.85, 1.7), at(-0.85, 3.2));
    drawArrow(p, at(0.85, 1.7), at(0.85, 3.2));
    p.restore();
}

void drawDeskScene(QPainter& p, const QRectF& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Both axes use k from the width, so coordinates are percentages of r's width and the scene is
    // always as tall as it is wide; r's height is not used. A 150-wide rect gives k = 1.5 and puts
    // the floor 150 pixels below the top.
    const qreal k = r.width() / 100.0;
    const auto at = [&](qreal x, qreal y) {
        return r.topLeft() + QPointF(x * k, y * k);
    };

    // Floor line.
    p.setPen(linePen(colour::rule, 2));
    p.drawLine(at(0, 100), at(100, 100));
    // Desk.
    p.setPen(linePen(colour::ink));
    p.setBrush(colour::furnitureLight);
    p.drawRoundedRect(QRectF(at(48, 56), at(100, 61)), 2, 2);
    p.setPen(linePen(colour::furniture, 4));
    p.drawLine(at(95, 61), at(95, 100));
    // Screen at eye level, at arm's length.
    p.setPen(linePen(colour::ink));
    p.setBrush(colour::furniture);
    p.drawRoundedRect(QRectF(at(84, 22), at(90, 46)), 2, 2);
    p.drawLine(at(87, 46), at(87, 56));
    p.drawLine(at(81, 56), at(93, 56));
    // Chair.
    p.setPen(linePen(colour::ink));
    p.setBrush(colour::furniture);
    p.drawRoundedRect(QRectF(at(14, 30), at(20, 66)), 3, 3);
    p.drawRoundedRect(QRectF(at(16, 64), at(46, 69)), 2, 2);
    p.setPen(linePen(colour::ink));
    p.drawLine(at(31, 69), at(31, 92));
    p.drawLine(at(21, 96), at(41, 96));
    p.drawLine(at(31, 92), at(21, 96));
    p.drawLine(at(31, 92), at(41, 96));

    // The person: upright, thighs level, feet flat, forearms level, eyes on the top of the screen.
    const qreal limb = 7 * k;
    // Hip, knee, ankle: the thigh runs level, then the shin drops to the floor.
    drawLimb(p, {at(26, 60), at(48, 61), at(50, 93)}, colour::trousers, limb);
    p.setPen(linePen(colour::ink));
    p.setBrush(colour::ink);
    p.drawRoundedRect(QRectF(at(46, 93), at(58, 97)), 2, 2);
    QPainterPath torso;
    torso.addRoundedRect(QRectF(at(20, 28), at(33, 64)), 5 * k, 5 * k);
    p.setPen(linePen(colour::ink));
    p.setBrush(colour::shirt);
    p.drawPath(torso);
    drawLimb(p, {at(27, 34), at(32, 50), at(52, 52)}, colour::shirt, limb * 0.8);
    p.setPen(linePen(colour::ink));
    p.setBrush(colour::skin);
    p.drawEllipse(at(56, 52), 2.4 * k, 2.0 * k);
    drawHead(p, at(27, 17), 8 * k);
    // Line of sight.
    p.setPen(QPen(colour::amber, 2, Qt::DashLine, Qt::RoundCap));
    // From near the eye to just below the screen's top edge at 22.
    p.drawLine(at(36, 18), at(82, 25));
    p.restore();
}

void drawTrayMenu(QPainter& p, const QRectF& r, const QString& svgPath, const QStringList& items)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal row = 19;
    const qreal gap = 7;
    // The height is 8 plus 19 per entry and 7 per separator; r's height is ignored. Eight entries
    // and three separators give 8 + 152 + 21 = 181.
    qreal height = 8;
    for (const QString& item : items)
        height += item.isEmpty() ? gap : row;
    const QRectF menu(r.left(), r.top(), r.width(), height);
    drawPanel(p, menu, colour::surface, colour::ink, 6);
    qreal y = menu.top() + 4;
    for (const QString& item : items) {
        if (item.isEmpty()) {
            p.setPen(QPen(colour::rule, 1));
            p.drawLine(QPointF(menu.left() + 10, y + gap / 2),
                       QPointF(menu.right() - 10, y + gap / 2));
            y += gap;
            continue;
        }
        // Bold goes to any entry whose text equals the first entry's.
        const bool first = item == items.front();
        const QRectF line(menu.left() + 14, y, menu.width() - 20, row);
        p.setFont(fittedFont(houseFont(12, first ? QFont::Bold : QFont::Normal), item, line.size(),
                             Qt::AlignLeft | Qt::AlignVCenter, 9));
        p.setPen(colour::ink);
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, item);
        y += row;
    }
    // The task bar with the notification area and the icon the menu comes from.
    const QRectF bar(r.left() - 20, menu.bottom() + 10, r.width() + 30, 28);
    p.setPen(Qt::NoPen);
    p.setBrush(colour::nightDark);
    p.drawRoundedRect(bar, 4, 4);
    const QRectF icon(bar.right() - 58, bar.top() + 5, 18, 18);
    drawMark(p, svgPath, icon);
    p.setPen(QPen(colour::amber, 2));
    p.setBrush(Qt::NoBrush);
    // The amber ring of radius 13 circles the 18-pixel icon, leaving 4 pixels of clearance.
    p.drawEllipse(icon.center(), 13, 13);
    p.setPen(colour::nightLight);
    p.setFont(houseFont(11));
    p.drawText(QRectF(bar.right() - 36, bar.top(), 32, bar.height()), Qt::AlignCenter,
               QStringLiteral("9:41"));
    p.restore();
}

void drawNotice(QPainter& p, const QPointF& c, qreal size)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 2;
    QPainterPath shield;
    shield.moveTo(c + QPointF(0, -s));
    shield.quadTo(c + QPointF(s * 0.55, -s * 0.72), c + QPointF(s * 0.85, -s * 0.75));
    // From the top point, the sides swell out to shoulders at ±0.85 s and curve in to the bottom
    // point at s.
    shield.quadTo(c + QPointF(s * 0.9, s * 0.45), c + QPointF(0, s));
    shield.quadTo(c + QPointF(-s * 0.9, s * 0.45), c + QPointF(-s * 0.85, -s * 0.75));
    shield.quadTo(c + QPointF(-s * 0.55, -s * 0.72), c + QPointF(0, -s));
    p.setPen(linePen(colour::ink));
    p.setBrush(colour::amberLight);
    p.drawPath(shield);
    p.setPen(linePen(colour::amber, size / 9));
    // The bar runs from 0.45 s above the centre to 0.15 s below; the dot sits at 0.45 s below with
    // radius size / 16.
    p.drawLine(c + QPointF(0, -s * 0.45), c + QPointF(0, s * 0.15));
    p.setPen(Qt::NoPen);
    p.setBrush(colour::amber);
    p.drawEllipse(c + QPointF(0, s * 0.45), size / 16, size / 16);
    p.restore();
}

void drawTick(QPainter& p, const QPointF& c, qreal radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour::tealLight);
    p.drawEllipse(c, radius, radius);
    p.setBrush(colour::teal);
    // The inner disc leaves a light ring 0.22 of the radius wide.
    p.drawEllipse(c, radius * 0.78, radius * 0.78);
    p.setPen(linePen(Qt::white, radius * 0.16));
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(c + QPointF(-radius * 0.38, 0));
    tick.lineTo(c + QPointF(-radius * 0.1, radius * 0.3));
    tick.lineTo(c + QPointF(radius * 0.4, -radius * 0.3));
    p.drawPath(tick);
    p.restore();
}

} // namespace velk::art
