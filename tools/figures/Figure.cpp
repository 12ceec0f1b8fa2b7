/*
 * Draws the figure in side and front views with QPainter. Each public draw call first turns a pose
 * into fixed points with sideGeometry or frontGeometry, then paints parts back to front so later
 * parts cover earlier ones. Every limb goes through joint, which places the elbow or knee from the
 * two segment lengths by the law of cosines, and through stroke, which lays a wider outline pass
 * under the fill. drawSide, drawFront and drawHand each save and restore the painter, so the
 * file-local helpers can set pen and brush freely. The geometry functions are public so scene code
 * can aim marks and targets at the same points the drawing uses.
 */
#include "Figure.h"

#include "HouseStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace figures {

namespace {

// Pen width of every outline; stroke widens a limb's outline pass by twice this, so the rim shows
// this width on each side of the fill.
constexpr double outlineWidth = 2.5;
constexpr double armWidth = 13;
constexpr double legWidth = 18;
// Radius of a round hand, and the half-width and corner radius of an open one.
constexpr double handRadius = 6.5;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// With Qt's y axis pointing down, a positive angle turns v clockwise on screen: (1, 0) rotated by
// 90 becomes (0, 1), straight down.
QPointF rotated(QPointF v, double degrees)
{
    const double a = radians(degrees);
    return {v.x() * std::cos(a) - v.y() * std::sin(a), v.x() * std::sin(a) + v.y() * std::cos(a)};
}

// One stroke of a limb: the outline first, then the fill on top, so a bent limb has no seam.
void stroke(QPainter& p, const QPolygonF& points, double width, const QColor& fill,
            const QColor& outline)
{
    // Outline pass first, at the limb width plus the rim on both sides: an arm is 13 + 2 * 2.5 =
    // 18 px. Round caps and joins keep the rim even at the bend and at both ends.
    QPen pen(outline, width + 2 * outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(points);
    pen.setColor(fill);
    pen.setWidthF(width);
    p.setPen(pen);
    p.drawPolyline(points);
}

// Draws a plain circle when pointing is unset, otherwise a rounded bar turned to the given
// direction.
void hand(QPainter& p, QPointF at, const std::optional<double>& pointing, const FigureLook& look)
{
    p.setPen(QPen(look.outline, outlineWidth));
    p.setBrush(look.skin);
    if (!pointing) {
        p.drawEllipse(at, handRadius, handRadius);
        return;
    }
    // An open hand: a mitten that continues the forearm's line in its own direction.
    p.save();
    p.translate(at);
    // The bar is laid out pointing down (+y), and Qt's rotate is clockwise for positive angles, so
    // turning by -pointing aims it along direction(pointing): 90 turns it to the right.
    p.rotate(-*pointing);
    // The bar starts 2 px above the wrist point, so it overlaps the forearm's end, and reaches 20
    // px beyond it.
    p.drawRoundedRect(QRectF(-handRadius, -2, 2 * handRadius, 22), handRadius, handRadius);
    p.restore();
}

void shoe(QPainter& p, QPointF ankle, double pointing, const FigureLook& look)
{
    p.save();
    p.translate(ankle);
    // The shoe is laid out along +x, so rotating by 90 - pointing aims it along
    // direction(pointing): 90 keeps it flat along the floor to the right, and 0 turns it straight
    // down. It runs 7 px behind the ankle for the heel.
    p.rotate(90 - pointing);
    p.setPen(QPen(look.outline, outlineWidth));
    p.setBrush(look.shoe);
    p.drawRoundedRect(QRectF(-7, -4, body::foot + 7, 11), 5, 5);
    p.restore();
}

// joint picks the elbow, then the forearm is cut to its fixed length along the elbow-to-goal line.
// When the goal is out of reach, the hand therefore stops short on that line and the arm is not
// stretched.
void arm(QPainter& p, QPointF shoulder, const LimbGoal& goal, const QColor& sleeve,
         const FigureLook& look)
{
    const QPointF elbow = joint(shoulder, goal.end, body::upperArm, body::forearm, goal.bend);
    QLineF fore(elbow, goal.end);
    fore.setLength(body::forearm);
    stroke(p, QPolygonF{{shoulder, elbow, fore.p2()}}, armWidth, sleeve, look.outline);
    hand(p, fore.p2(), goal.extremity, look);
}

// Built like an arm. An unset extremity gives a shoe at 90, flat along the floor and facing right.
void leg(QPainter& p, QPointF hip, const LimbGoal& goal, const QColor& cloth,
         const FigureLook& look)
{
    const QPointF knee = joint(hip, goal.end, body::thigh, body::shin, goal.bend);
    QLineF shin(knee, goal.end);
    shin.setLength(body::shin);
    // The shoe goes down before the trouser stroke, so the trouser leg covers the heel end where
    // the two meet.
    shoe(p, shin.p2(), goal.extremity.value_or(90), look);
    stroke(p, QPolygonF{{hip, knee, shin.p2()}}, legWidth, cloth, look.outline);
}

// Draws a side-view head facing right, in its own rotated frame. A positive tilt turns it
// clockwise on screen, which brings the face down.
void sideHead(QPainter& p, QPointF centre, double tilt, const FigureLook& look)
{
    const double r = body::headRadius;
    p.save();
    p.translate(centre);
    p.rotate(tilt);
    p.setPen(QPen(look.outline, outlineWidth));
    p.setBrush(look.skin);
    p.drawEllipse(QPointF(0, 0), r, r);
    // Nose: a small bump on the front of the face.
    p.drawEllipse(QPointF(r - 1, 1), 4, 4.5);
    p.setPen(Qt::NoPen);
    // Refilling the head just inside its outline, with no pen, paints over the part of the nose
    // outline that lies on the face, so the nose reads as a bump on the profile.
    p.drawEllipse(QPointF(0, 0), r - outlineWidth / 2, r - outlineWidth / 2);
    // Hair over the crown and the back of the head.
    QPainterPath hair;
    // The box is 1.5 px larger than the head on each side, so the hair's own outline sits just
    // outside the head outline.
    const QRectF box(-r - 1.5, -r - 1.5, 2 * r + 3, 2 * r + 3);
    hair.arcMoveTo(box, 70);
    // Qt arc angles run counter-clockwise from the right. Sweeping 150 from 70 ends at 220, over
    // the crown to the back of the head; the curve then returns across the top to close the shape.
    hair.arcTo(box, 70, 150);
    hair.quadTo(QPointF(-r * 0.2, -r * 0.25), QPointF(r * 0.45, -r * 0.7));
    hair.closeSubpath();
    p.setPen(QPen(look.outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(look.hair);
    p.drawPath(hair);
    // Ear, eye and a small smile.
    p.setBrush(look.skin);
    p.drawEllipse(QPointF(-r * 0.12, r * 0.12), 4, 5.5);
    p.setPen(Qt::NoPen);
    p.setBrush(look.outline);
    // sideGeometry recomputes this eye position with the same offset and rotation for
    // SideGeometry::eye, so guides drawn to that point land on the drawn eye.
    p.drawEllipse(QPointF(r * 0.5, -r * 0.12), 2.2, 2.4);
    p.setPen(QPen(look.outline, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // drawArc takes sixteenths of a degree. This is a 120° arc starting at 200°, on the lower part
    // of the ellipse.
    p.drawArc(QRectF(r * 0.35, r * 0.2, r * 0.5, r * 0.35), 200 * 16, 120 * 16);
    p.restore();
}

// Draws the front-view head. Yaw moves the features sideways and narrows their spacing while the
// outline stays round, pitch moves eyes, mouth and hairline down, and roll turns the whole head.
void frontHead(QPainter& p, QPointF centre, const FrontPose& pose, const FigureLook& look)
{
    const double r = body::frontHeadRadius;
    const double turn = std::sin(radians(pose.yaw));
    // Example: for yaw 55, sin ≈ 0.82, so shift ≈ -0.82 * 23 * 0.55 ≈ -10.4 px, toward the
    // picture's left.
    const double shift = -turn * r * 0.55;
    // Example: for pitch 40, drop ≈ 0.64 * 23 * 0.45 ≈ 6.7 px lower for eyes and mouth.
    const double drop = std::sin(radians(pose.pitch)) * r * 0.45;
    // cos(yaw) narrows the eye gap: at yaw 55 the eyes sit ±4.8 px around shift instead of ±8.3
    // px.
    const double spread = std::cos(radians(pose.yaw));
    p.save();
    p.translate(centre);
    // The sign is negative because Qt's rotate is clockwise for positive angles, while a positive
    // roll tilts toward the picture's left. frontGeometry uses the same sign to place the head
    // centre.
    p.rotate(-pose.roll);
    p.setPen(QPen(look.outline, outlineWidth));
    p.setBrush(look.skin);
    // The ear on the side the face turns away from stays in view.
    if (pose.yaw <= 10)
        p.drawEllipse(QPointF(r * 0.98 + shift * 0.2, r * 0.1), 5, 7);
    if (pose.yaw >= -10)
        p.drawEllipse(QPointF(-r * 0.98 + shift * 0.2, r * 0.1), 5, 7);
    // The ears are drawn before this circle, so the head's fill hides their inner half. Within
    // ±10° of yaw both ears show. At larger positive yaw only the ear at negative x is drawn, and
    // at larger negative yaw only the one at positive x.
    p.drawEllipse(QPointF(0, 0), r, r);
    QPainterPath hair;
    const QRectF box(-r - 1.5, -r - 1.5, 2 * r + 3, 2 * r + 3);
    // The hairline moves with pitch at 60% of the features' drop, so it moves down less than the
    // eyes do.
    const double hairline = -r * 0.35 + drop * 0.6;
    hair.arcMoveTo(box, -5);
    // The arc runs from -5° over the top to 185°, a little past both sides. The two curves then
    // bring the front edge back across the forehead through the point shifted with the face.
    hair.arcTo(box, -5, 190);
    hair.quadTo(QPointF(shift - r * 0.5, hairline - r * 0.1), QPointF(shift, hairline - r * 0.2));
    hair.quadTo(QPointF(shift + r * 0.5, hairline), QPointF(r + 1, r * 0.05));
    hair.closeSubpath();
    p.setPen(QPen(look.outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(look.hair);
    p.drawPath(hair);
    p.setPen(Qt::NoPen);
    p.setBrush(look.outline);
    const double eyeY = r * 0.12 + drop;
    p.drawEllipse(QPointF(shift - r * 0.36 * spread, eyeY), 2.4, 2.6);
    p.drawEllipse(QPointF(shift + r * 0.36 * spread, eyeY), 2.4, 2.6);
    p.setPen(QPen(look.outline, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    if (std::abs(pose.yaw) > 15) {
        // A turned face shows its nose in profile on the side it turns toward.
        const double side = turn > 0 ? -1 : 1;
        const QPointF base(shift + side * r * 0.3, eyeY + r * 0.3);
        p.drawLine(QPointF(shift + side * r * 0.15, eyeY + r * 0.05), base);
    }
    // Flooring spread at 0.5 stops the mouth narrowing past 60° of yaw. The full width is about
    // 12.7 px and the width never drops below about 6.3 px.
    const double mouthWidth = r * 0.55 * std::max(0.5, spread);
    p.drawArc(QRectF(shift - mouthWidth / 2, r * 0.32 + drop, mouthWidth, r * 0.3), 200 * 16,
              140 * 16);
    p.restore();
}

// Builds the shirt seen from the front as eight points mirrored about the pelvis x, from the waist
// up to the neckline.
QPolygonF frontTorsoShape(const FrontPose& pose)
{
    const QPointF c = pose.pelvis;
    // A shrug raises the shoulder corners by its full value but the neckline by only 60%.
    // frontGeometry and drawFront repeat these two formulas, so all three must change together.
    const double top = c.y() - body::frontTorso - pose.shrug * 0.6;
    const double shoulders = c.y() - body::frontTorso + 10 - pose.shrug;
    return QPolygonF{{
        QPointF(c.x() - 27, c.y() + 6),
        QPointF(c.x() - 31, shoulders + 20),
        QPointF(c.x() - 37, shoulders),
        QPointF(c.x() - 22, top),
        QPointF(c.x() + 22, top),
        QPointF(c.x() + 37, shoulders),
        QPointF(c.x() + 31, shoulders + 20),
        QPointF(c.x() + 27, c.y() + 6),
    }};
}

} // namespace

// sin gives x and cos gives y, so 0 is +y (down in Qt) and 90 is +x. For example, direction(180,
// 10) is (0, -10).
QPointF direction(double degrees, double length)
{
    const double a = radians(degrees);
    return {std::sin(a) * length, std::cos(a) * length};
}

// The colours fill FigureLook's fields in declaration order, so reordering those fields changes
// which part gets which colour.
FigureLook FigureLook::solid()
{
    namespace c = velk::art::colour;
    return {c::ink, c::skin, c::hair, c::shirt, c::tealDark, c::trousers, QColor(0x2f, 0x3a, 0x45),
            c::ink};
}

FigureLook FigureLook::ghost()
{
    namespace c = velk::art::colour;
    // Every field after skin takes the same colour, so the ghost has no near/far shading.
    return {c::rule, c::surface, c::mist, c::mist, c::mist, c::mist, c::mist, c::mist};
}

// By the law of cosines, the angle at root between the reach line and the first segment is
// acos((first² + d² - second²) / (2·first·d)). The joint lies first px along the reach direction
// turned by that angle.
QPointF joint(QPointF root, QPointF goal, double first, double second, Bend bend)
{
    QLineF reach(root, goal);
    // Clamping d guarantees a triangle. For an arm (52, 48), a goal 130 px away is treated as
    // 99.99, which gives an angle under 1° and a nearly straight arm. A goal 60 px away gives cos
    // ≈ 0.64, an angle of about 50°.
    const double d =
        std::clamp(reach.length(), std::abs(first - second) + 0.5, first + second - 0.01);
    const double cosine = (first * first + d * d - second * second) / (2 * first * d);
    const double angle = std::acos(std::clamp(cosine, -1.0, 1.0)) * 180 / std::numbers::pi;
    // A goal on the root has no direction, so the reach falls back to straight down; d is then
    // clamped to 4.5 for an arm.
    QPointF unit = reach.length() > 0 ? (goal - root) / reach.length() : QPointF(0, 1);
    // Clockwise turns the reach direction clockwise on screen and Counter the other way. Which one
    // points the joint outward depends on the limb's side and direction.
    const QPointF along = rotated(unit, bend == Bend::Clockwise ? angle : -angle);
    return root + along * first;
}

// Chains the side-view points from the hip: the shoulder a torso length along torso, the neck a
// further neck length plus headForward sideways, and the head centre one head radius along head,
// so the head circle rests on the neck point.
SideGeometry sideGeometry(const SidePose& pose)
{
    SideGeometry g;
    g.shoulder = pose.hip + direction(pose.torso, body::torso);
    g.neck = g.shoulder + direction(pose.torso, body::neck) + QPointF(pose.headForward, 0);
    g.headCentre = g.neck + direction(pose.head, body::headRadius);
    // Uses the same offset and rotation as sideHead under drawSide's tilt of 180 - head. For head
    // 180 this gives headCentre + (9.5, -2.28).
    g.eye = g.headCentre +
            rotated(QPointF(body::headRadius * 0.5, -body::headRadius * 0.12), 180 - pose.head);
    return g;
}

FrontGeometry frontGeometry(const FrontPose& pose)
{
    FrontGeometry g;
    const QPointF c = pose.pelvis;
    const double shoulders = c.y() - body::frontTorso + 10 - pose.shrug;
    g.leftShoulder = QPointF(c.x() - 30, shoulders + 4);
    g.rightShoulder = QPointF(c.x() + 30, shoulders + 4);
    const QPointF neckBase(c.x(), c.y() - body::frontTorso + 2);
    // lift is the distance from neck base to head centre: 31 px at rest, shortened by 0.12 px per
    // degree of pitch. Rotating it by -roll tilts the head about the neck base, toward the
    // picture's left for a positive roll.
    const double lift = 8 + body::frontHeadRadius - pose.pitch * 0.12;
    g.headCentre = neckBase + rotated(QPointF(0, -lift), -pose.roll);
    if (pose.seated) {
        // Seated thighs point at the viewer, so the knees sit only 14 px below the pelvis and the
        // feet one shin length below them.
        g.leftKnee = QPointF(c.x() - 24, c.y() + 14);
        g.rightKnee = QPointF(c.x() + 24, c.y() + 14);
        g.leftFoot = QPointF(c.x() - 26, c.y() + 14 + body::shin);
        g.rightFoot = QPointF(c.x() + 26, c.y() + 14 + body::shin);
    } else {
        g.leftKnee = QPointF(c.x() - 17, c.y() + body::thigh);
        g.rightKnee = QPointF(c.x() + 17, c.y() + body::thigh);
        g.leftFoot = QPointF(c.x() - 18, c.y() + body::thigh + body::shin);
        g.rightFoot = QPointF(c.x() + 18, c.y() + body::thigh + body::shin);
    }
    return g;
}

// Paints back to front: the far leg and far arm in the shade colours, then the seat, neck and
// torso, then the head, and last the near leg and near arm over everything.
void drawSide(QPainter& p, const SidePose& pose, const FigureLook& look)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const SideGeometry g = sideGeometry(pose);
    leg(p, pose.hip, pose.farFoot, look.trousersShade, look);
    // The far arm's shoulder moves 4 px at right angles to the torso. For torso 180 that is (-4,
    // 0), behind the body.
    arm(p, g.shoulder + direction(pose.torso + 90, 4), pose.farHand, look.shirtShade, look);
    // The seat of the trousers, then the shirt over it.
    p.setPen(QPen(look.outline, outlineWidth));
    p.setBrush(look.trousers);
    p.drawEllipse(pose.hip, 19, 19);
    stroke(p, QPolygonF{{g.shoulder, g.neck}}, 12, look.skin, look.outline);
    stroke(p, QPolygonF{{pose.hip + direction(pose.torso, 10), g.shoulder}}, 38, look.shirt,
           look.outline);
    p.setPen(Qt::NoPen);
    p.setBrush(look.skin);
    p.drawEllipse(g.neck - direction(pose.torso, 1), 4.5, 4.5);
    // A head direction of 180 gives tilt 0. Values below 180 turn the head clockwise, bringing the
    // face down.
    sideHead(p, g.headCentre, 180 - pose.head, look);
    leg(p, pose.hip, pose.nearFoot, look.trousers, look);
    arm(p, g.shoulder, pose.nearHand, look.shirt, look);
    p.restore();
}

// Paints in this order: shoes, legs or lap, arms flagged as behind (in shirtShade), neck, shirt,
// collar, then the remaining arms. With either hand flagged, the head is painted before the
// remaining arms instead of after them.
void drawFront(QPainter& p, const FrontPose& pose, const FigureLook& look)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const FrontGeometry g = frontGeometry(pose);
    const QPointF c = pose.pelvis;
    // Legs. Seen from the front, seated thighs point at the viewer: they show as a lap.
    for (const QPointF& ankle : {g.leftFoot, g.rightFoot}) {
        p.setPen(QPen(look.outline, outlineWidth));
        p.setBrush(look.shoe);
        // Each shoe is pushed 5 px outward from the pelvis centre.
        const double out = ankle.x() < c.x() ? -5 : 5;
        p.drawRoundedRect(QRectF(ankle.x() - 12 + out, ankle.y() - 3, 24, 12), 6, 6);
    }
    if (pose.seated) {
        for (const auto& [knee, ankle] :
             {std::pair{g.leftKnee, g.leftFoot}, std::pair{g.rightKnee, g.rightFoot}})
            stroke(p, QPolygonF{{knee, ankle}}, 19, look.trousers, look.outline);
        // The lap box goes over the upper ends of the shins, and the centre line splits it into
        // two thighs.
        p.setPen(QPen(look.outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(look.trousers);
        p.drawRoundedRect(QRectF(c.x() - 40, c.y() - 6, 80, 30), 13, 13);
        p.drawLine(QPointF(c.x(), c.y() + 6), QPointF(c.x(), c.y() + 24));
    } else {
        // Standing legs start 14 px either side of the pelvis centre and pass through the knee to
        // the ankle in one stroke.
        for (const auto& [hipX, knee, ankle] : {std::tuple{c.x() - 14, g.leftKnee, g.leftFoot},
                                                std::tuple{c.x() + 14, g.rightKnee, g.rightFoot}})
            stroke(p, QPolygonF{{QPointF(hipX, c.y()), knee, ankle}}, 19, look.trousers,
                   look.outline);
    }
    if (pose.leftHandBehind)
        arm(p, g.leftShoulder, pose.leftHand, look.shirtShade, look);
    if (pose.rightHandBehind)
        arm(p, g.rightShoulder, pose.rightHand, look.shirtShade, look);
    // The shirt drawn next covers the neck's lower end.
    const QPointF neckBase(c.x(), c.y() - body::frontTorso + 4);
    stroke(p, QPolygonF{{neckBase, g.headCentre}}, 15, look.skin, look.outline);
    p.setPen(QPen(look.outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(look.shirt);
    p.drawPolygon(frontTorsoShape(pose));
    // A small collar opening where the neck meets the shirt.
    p.setBrush(look.skin);
    const double top = c.y() - body::frontTorso - pose.shrug * 0.6;
    QPainterPath collar;
    collar.moveTo(c.x() - 9, top);
    // An open path is filled as if closed, so the skin brush gives a curved opening at the
    // neckline.
    collar.quadTo(QPointF(c.x(), top + 14), QPointF(c.x() + 9, top));
    p.drawPath(collar);
    if (pose.leftHandBehind || pose.rightHandBehind) {
        // A hand behind the head is hidden by it, so the head goes on top here.
        frontHead(p, g.headCentre, pose, look);
    }
    if (!pose.leftHandBehind)
        arm(p, g.leftShoulder, pose.leftHand, look.shirt, look);
    if (!pose.rightHandBehind)
        arm(p, g.rightShoulder, pose.rightHand, look.shirt, look);
    if (!pose.leftHandBehind && !pose.rightHandBehind)
        frontHead(p, g.headCentre, pose, look);
    p.restore();
}

// Saves and restores the painter around a round hand. A scene can draw it after drawSide to bring
// a far hand in front of the near arm.
void drawHand(QPainter& p, QPointF at, const FigureLook& look)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    hand(p, at, {}, look);
    p.restore();
}

} // namespace figures
