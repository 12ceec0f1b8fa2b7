/*
 * Paints the room background, office furniture in side and front views, and the amber motion and
 * guide marks around the figure, in picture coordinates tied to pictureSize and floorY. Furniture
 * is placed relative to the figure's hip or pelvis but stands on floorY: columns end 14 px above
 * it and wheels are centred 5 px above it. Most functions wrap their work in save/restore with
 * antialiasing on. Motion marks are drawn twice, a wider surface-coloured pass under the amber
 * one, which leaves a pale rim around the amber.
 */
#include "Props.h"

#include "Figure.h"
#include "HouseStyle.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace figures {

using namespace velk::art;

namespace {

QPen furniturePen()
{
    return linePen(colour::inkSoft, 2.0);
}

// Draws a castor; callers centre it 5 px above the floor line.
void wheel(QPainter& p, QPointF at)
{
    p.setPen(furniturePen());
    p.setBrush(colour::inkSoft);
    p.drawEllipse(at, 4.5, 4.5);
}

// Draws a filled arrowhead with its point at tip, aimed along towardRadians in screen coordinates
// (y down). Its back corners sit size px away at ±0.5 rad, about 29°, either side of the reverse
// direction. It keeps the caller's pen.
void motionHead(QPainter& p, QPointF tip, double towardRadians, const QColor& colour, double size)
{
    QPainterPath head;
    const double back = towardRadians + std::numbers::pi;
    head.moveTo(tip);
    head.lineTo(tip + QPointF(std::cos(back + 0.5), std::sin(back + 0.5)) * size);
    head.lineTo(tip + QPointF(std::cos(back - 0.5), std::sin(back - 0.5)) * size);
    head.closeSubpath();
    p.setBrush(colour);
    p.drawPath(head);
}

} // namespace

// Paints the wall, a spot of radius 100, then the floor band from floorY to the bottom edge (24 px
// for a 358 px picture) with a 2 px line on top. The floor goes last so it cuts off the spot's
// lower part.
void drawRoom(QPainter& p, QPointF spot, const QColor& spotColour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(QPointF(0, 0), pictureSize), colour::surface);
    p.setPen(Qt::NoPen);
    p.setBrush(spotColour);
    p.drawEllipse(spot, 100, 100);
    p.fillRect(QRectF(0, floorY, pictureSize.width(), pictureSize.height() - floorY),
               colour::furnitureLight);
    p.fillRect(QRectF(0, floorY, pictureSize.width(), 2), colour::rule);
    p.restore();
}

void drawSideChair(QPainter& p, QPointF hip, double recline)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(furniturePen());
    // Column and five-star base.
    p.setBrush(colour::furniture);
    // For sideHip (y 252), the column is 334 - 14 - 252 - 26 = 42 px tall.
    p.drawRect(QRectF(hip.x() - 3, hip.y() + 26, 8, floorY - 14 - hip.y() - 26));
    p.drawRoundedRect(QRectF(hip.x() - 36, floorY - 16, 80, 7), 3, 3);
    wheel(p, {hip.x() - 32, floorY - 5});
    wheel(p, {hip.x() + 40, floorY - 5});
    // Backrest on its bracket, leaning back by `recline` degrees.
    const QPointF pivot(hip.x() - 26, hip.y() + 18);
    p.drawLine(pivot, QPointF(hip.x() + 4, hip.y() + 22));
    // The backrest is drawn in a frame at the pivot. Qt's rotate is clockwise for positive angles,
    // so -recline leans the top back to the left, behind a figure facing right.
    p.translate(pivot);
    p.rotate(-recline);
    p.drawLine(QPointF(0, 0), QPointF(0, -30));
    p.drawRoundedRect(QRectF(-12, -112, 13, 88), 6, 6);
    p.resetTransform();
    // Seat cushion.
    p.setBrush(colour::furniture);
    p.drawRoundedRect(QRectF(hip.x() - 30, hip.y() + 14, 76, 12), 6, 6);
    p.restore();
}

// The backrest is painted first, from 108 to 12 px above the pelvis, so a figure drawn afterwards
// covers it. Three wheels show the base head-on.
void drawFrontChair(QPainter& p, QPointF pelvis)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(furniturePen());
    p.setBrush(colour::furniture);
    p.drawRoundedRect(QRectF(pelvis.x() - 44, pelvis.y() - 108, 88, 96), 14, 14);
    p.drawRect(QRectF(pelvis.x() - 4, pelvis.y() + 18, 8, floorY - 14 - pelvis.y() - 18));
    p.drawRoundedRect(QRectF(pelvis.x() - 52, floorY - 16, 104, 7), 3, 3);
    wheel(p, {pelvis.x() - 48, floorY - 5});
    wheel(p, {pelvis.x() + 48, floorY - 5});
    wheel(p, {pelvis.x(), floorY - 5});
    p.drawRoundedRect(QRectF(pelvis.x() - 50, pelvis.y() + 6, 100, 13), 6, 6);
    p.restore();
}

void drawSideDesk(QPainter& p, QPointF front)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(furniturePen());
    p.setBrush(colour::furniture);
    // Ending 10 px past the right edge makes the top and its leg run off the picture.
    const double right = pictureSize.width() + 10;
    p.drawRect(QRectF(right - 24, front.y() + 8, 12, floorY - front.y() - 8));
    p.drawRoundedRect(QRectF(front.x(), front.y(), right - front.x(), 10), 3, 3);
    p.restore();
}

// x is the screen's left edge. The stand rises from the screen's vertical middle down to the desk
// top.
void drawSideMonitor(QPainter& p, double x, double screenTop, double screenBottom, double deskTop)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(furniturePen());
    p.setBrush(colour::furniture);
    const double middle = (screenTop + screenBottom) / 2;
    p.drawRect(QRectF(x + 8, middle, 6, deskTop - middle - 3));
    p.drawRoundedRect(QRectF(x - 6, deskTop - 5, 34, 6), 2, 2);
    p.setBrush(colour::ink);
    p.drawRoundedRect(QRectF(x, screenTop, 9, screenBottom - screenTop), 2, 2);
    p.setPen(linePen(colour::blueLight, 2));
    p.drawLine(QPointF(x + 1.5, screenTop + 4), QPointF(x + 1.5, screenBottom - 4));
    p.restore();
}

void drawSideKeyboard(QPainter& p, QPointF centre, const QColor& colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(furniturePen());
    p.setBrush(colour);
    // The front (left) edge is 3 px tall and the back edge 7 px, so the keyboard rises away from
    // the user.
    QPolygonF wedge{
        {QPointF(centre.x() - 20, centre.y() + 3), QPointF(centre.x() + 20, centre.y() + 3),
         QPointF(centre.x() + 20, centre.y() - 4), QPointF(centre.x() - 20, centre.y())}};
    p.drawPolygon(wedge);
    p.restore();
}

void drawMotion(QPainter& p, QPointF from, QPointF to)
{
    drawArrow(p, from, to, colour::surface, lineWidth + 3.5);
    drawArrow(p, from, to, colour::amber, lineWidth);
}

void drawArcMotion(QPainter& p, QPointF centre, double radius, double startDegrees,
                   double spanDegrees)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // Directions here follow Qt's arcs: 0 is toward the right, counter-clockwise positive.
    const double end = (startDegrees + spanDegrees) * std::numbers::pi / 180;
    // The sine is negated because screen y grows downward while Qt arc angles grow
    // counter-clockwise.
    const QPointF tip = centre + QPointF(std::cos(end), -std::sin(end)) * radius;
    const double sign = spanDegrees >= 0 ? 1 : -1;
    // On a counter-clockwise arc at angle e, the direction of travel is (-sin e, -cos e) in screen
    // coordinates. sign reverses it for a clockwise span, and atan2 turns it into the angle
    // motionHead takes.
    const double toward = std::atan2(-std::cos(end) * sign, -std::sin(end) * sign);
    QPainterPath arc;
    arc.arcMoveTo(box, startDegrees);
    // The line stops 8° short so the arrowhead, whose tip sits at the true end, fills the gap. For
    // start 88 and span 36, the line sweeps 88° to 116° and the head tip is at 124°.
    arc.arcTo(box, startDegrees, spanDegrees - sign * 8);
    // The rim pass comes first. Its head is 3.5 px larger, so it outlines the amber head as well.
    for (const auto& [colour, width] :
         {std::pair{colour::surface, lineWidth + 3.5}, std::pair{colour::amber, lineWidth}}) {
        p.setPen(linePen(colour, width));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        p.setPen(linePen(colour, width * 0.6));
        motionHead(p, tip, toward, colour, 4 * lineWidth + (width - lineWidth));
    }
    p.restore();
}

void drawGuide(QPainter& p, QPointF from, QPointF to, const QColor& colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen = linePen(colour, 2);
    // Qt measures dash patterns in pen widths, so at width 2 this gives 6 px dashes with 6 px
    // gaps.
    pen.setDashPattern({3, 3});
    p.setPen(pen);
    p.drawLine(from, to);
    p.restore();
}

// Draws a small square corner mark: 12 px legs along the two directions (0 is down), joined at
// corner + a + b.
void drawRightAngle(QPainter& p, QPointF corner, double firstDegrees, double secondDegrees,
                    const QColor& colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(linePen(colour, 2));
    p.setBrush(Qt::NoBrush);
    const QPointF a = direction(firstDegrees, 12);
    const QPointF b = direction(secondDegrees, 12);
    p.drawPolyline(QPolygonF{{corner + a, corner + a + b, corner + b}});
    p.restore();
}

} // namespace figures
