/*
 * Builds the named list of exercise and workstation pictures. Each scene function returns a
 * Drawing: a spot colour and centre for the room, plus a callback that exercise or setup wraps
 * with a zoom about a point on the floor line. picture renders one Drawing at a given scale, room
 * first and scene second. Exercise scenes mostly paint a start pose in the pale ghost look, then
 * the end pose in the solid look over it, then amber marks placed with the same geometry and joint
 * functions the figure uses. Setup scenes share one Workplace and workPose and add their own
 * marks, before drawWorkplace for things that sit behind the figure and after it otherwise.
 */
#include "Scenes.h"

#include "Figure.h"
#include "HouseStyle.h"
#include "Props.h"

#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace figures {

using namespace velk::art;

namespace {

// Start poses are drawn pale behind the end pose; the amber marks show the way between them.
const FigureLook solid = FigureLook::solid();
const FigureLook ghost = FigureLook::ghost();

// Ankle height for feet flat on the floor: 8 px above floorY, y 326.
constexpr double ankleY = floorY - 8;

// A figure sitting upright, hands resting on the thighs, feet flat.
SidePose seatedSide(QPointF hip)
{
    SidePose s;
    s.hip = hip;
    // Torso 182 leans 2° back from vertical.
    s.torso = 182;
    s.head = 180;
    s.nearHand = {hip + QPointF(56, -16), Bend::Counter, {}};
    s.farHand = {hip + QPointF(50, -14), Bend::Counter, {}};
    // Counter turns each leg's reach direction counter-clockwise on screen, which lifts the knee
    // up and forward for a goal below and ahead of the hip.
    s.nearFoot = {QPointF(hip.x() + 76, ankleY), Bend::Counter, {}};
    s.farFoot = {QPointF(hip.x() + 66, ankleY), Bend::Counter, {}};
    return s;
}

// Builds a standing pose with torso and head at their default 180, hands hanging 10 px below the
// hip and feet 4 px either side of it.
SidePose standingSide(QPointF hip)
{
    SidePose s;
    s.hip = hip;
    s.nearHand = {hip + QPointF(4, -88 + 98), Bend::Counter, {}};
    s.farHand = {hip + QPointF(0, -88 + 98), Bend::Counter, {}};
    s.nearFoot = {QPointF(hip.x() + 4, ankleY), Bend::Counter, {}};
    s.farFoot = {QPointF(hip.x() - 4, ankleY), Bend::Counter, {}};
    return s;
}

// Clockwise on the left and Counter on the right mirror the two arms, so both elbows bend outward.
FrontPose seatedFront(QPointF pelvis)
{
    FrontPose f;
    f.pelvis = pelvis;
    f.leftHand = {pelvis + QPointF(-27, 2), Bend::Clockwise, {}};
    f.rightHand = {pelvis + QPointF(27, 2), Bend::Counter, {}};
    return f;
}

// Seated anchors sit 82 px (side) and 93 px (front) above the floor, and the standing hip 149 px
// above it. Scenes offset these values instead of restating them.
const QPointF sideHip(86, floorY - 82);
const QPointF frontPelvis(118, floorY - 93);
const QPointF standHip(100, floorY - 149);

// One picture: the room, then whatever the scene draws. Scenes keep the drawing, not the pixels,
// so that each picture can be drawn at any scale.
struct Drawing {
    QColor spot;
    QPointF spotCentre;
    // Called on each render, after the room has been painted.
    std::function<void(QPainter&)> draw;
};

// Paints the room with the drawing's spot onto a canvas of pictureSize at the given scale, then
// runs the scene callback on the same painter.
QImage picture(const Drawing& drawing, qreal scale)
{
    QImage image = canvas(pictureSize, colour::surface, scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawRoom(p, drawing.spotCentre, drawing.spot);
    drawing.draw(p);
    return image;
}

// Seated exercises show the figure a little larger than standing ones and the setup pictures,
// which need the height or the desk; the floor line stays where it is.
Drawing exercise(std::function<void(QPainter&)> draw, QPointF spot = {118, 190}, double zoom = 1.2)
{
    // Translate, scale, translate back: zooming about (width / 2, floorY) keeps that point fixed,
    // so the floor line stays put. At zoom 1.2, a floor point 100 px left of centre moves to 120
    // px left.
    return {colour::tealLight, spot, [draw = std::move(draw), zoom](QPainter& p) {
                p.translate(pictureSize.width() / 2.0, floorY);
                p.scale(zoom, zoom);
                p.translate(-pictureSize.width() / 2.0, -floorY);
                draw(p);
            }};
}

// The workstation is enlarged toward the desk, which runs off the picture's right side anyway.
Drawing setup(std::function<void(QPainter&)> draw)
{
    // Same pattern about (200, floorY). At zoom 1.15, a point at x 86 lands at 200 - 114 * 1.15 ≈
    // 68.9, so the picture spreads leftward from the desk side.
    return {colour::blueLight, {110, 200}, [draw = std::move(draw)](QPainter& p) {
                constexpr double zoom = 1.15;
                constexpr double anchorX = 200;
                p.translate(anchorX, floorY);
                p.scale(zoom, zoom);
                p.translate(-anchorX, -floorY);
                draw(p);
            }};
}

// --- Neck ---

Drawing neckSideTilt()
{
    return exercise([](QPainter& p) {
        drawFrontChair(p, frontPelvis);
        FrontPose pose = seatedFront(frontPelvis);
        drawFront(p, pose, ghost);
        // The end pose tilts the head 28° toward the picture's left.
        pose.roll = 28;
        drawFront(p, pose, solid);
        const QPointF head = frontGeometry(seatedFront(frontPelvis)).headCentre;
        // The arc is centred 34 px below the neutral head centre with radius 78, so it passes over
        // the head. It sweeps counter-clockwise from 88° to 124°, leftward like the roll.
        drawArcMotion(p, head + QPointF(0, 34), 78, 88, 36);
    });
}

Drawing chinTuck()
{
    return exercise([](QPainter& p) {
        drawSideChair(p, sideHip);
        SidePose pose = seatedSide(sideHip);
        // The start pose pushes the head 16 px forward and tips it 12° down. The end pose brings
        // it back and 2° up.
        pose.headForward = 16;
        pose.head = 168;
        drawSide(p, pose, ghost);
        pose.headForward = 0;
        pose.head = 182;
        drawSide(p, pose, solid);
        const SideGeometry g = sideGeometry(pose);
        // The arrow runs from 62 to 32 px in front of the head centre, pointing back.
        drawMotion(p, g.headCentre + QPointF(62, 4), g.headCentre + QPointF(32, 4));
    });
}

Drawing lookOverShoulder()
{
    return exercise([](QPainter& p) {
        drawFrontChair(p, frontPelvis);
        FrontPose pose = seatedFront(frontPelvis);
        pose.yaw = 55;
        drawFront(p, pose, solid);
        const QPointF head = frontGeometry(pose).headCentre;
        // Two arcs over the head, 60°→130° and 120°→50°, point in opposite directions, while the
        // figure itself shows only yaw 55.
        drawArcMotion(p, head - QPointF(0, 6), 40, 60, 70);
        drawArcMotion(p, head - QPointF(0, 6), 40, 120, -70);
    });
}

Drawing chinToChest()
{
    return exercise([](QPainter& p) {
        drawSideChair(p, sideHip);
        SidePose pose = seatedSide(sideHip);
        drawSide(p, pose, ghost);
        // head 128 tips the head about 52° forward of upright.
        pose.head = 128;
        drawSide(p, pose, solid);
        const SideGeometry g = sideGeometry(seatedSide(sideHip));
        // Centred on the neutral neck point, the arc runs clockwise from 65° to 10°, in front of
        // the face.
        drawArcMotion(p, g.neck, 52, 65, -55);
    });
}

Drawing shoulderShrugs()
{
    return exercise([](QPainter& p) {
        drawFrontChair(p, frontPelvis);
        FrontPose pose = seatedFront(frontPelvis);
        drawFront(p, pose, ghost);
        pose.shrug = 14;
        drawFront(p, pose, solid);
        const FrontGeometry g = frontGeometry(pose);
        for (const QPointF& shoulder : {g.leftShoulder, g.rightShoulder}) {
            // The arrows sit 22 px outside each shoulder and rise 40 px, from 2 px below it to 38
            // px above.
            const double out = shoulder.x() < frontPelvis.x() ? -22 : 22;
            drawMotion(p, shoulder + QPointF(out, 2), shoulder + QPointF(out, -38));
        }
    });
}

Drawing diagonalNeck()
{
    return exercise([](QPainter& p) {
        drawFrontChair(p, frontPelvis);
        FrontPose pose = seatedFront(frontPelvis);
        // The wider left hand is set before the ghost is drawn, so start and end poses share it.
        pose.leftHand = {frontPelvis + QPointF(-48, 12), Bend::Clockwise, {}};
        drawFront(p, pose, ghost);
        // Combines a head tilt toward the picture's right, a face turned right and the chin
        // lowered 40°.
        pose.roll = -22;
        pose.yaw = -30;
        pose.pitch = 40;
        drawFront(p, pose, solid);
        const QPointF head = frontGeometry(pose).headCentre;
        drawArcMotion(p, head + QPointF(-32, -8), 52, 40, -50);
    });
}

// --- Upper back and arms ---

Drawing shoulderBladeSqueeze()
{
    return exercise([](QPainter& p) {
        drawSideChair(p, sideHip);
        SidePose start = seatedSide(sideHip);
        // The ghost starts slumped: torso 172 leans forward of vertical, and the head is tipped
        // and pushed 6 px forward.
        start.torso = 172;
        start.head = 165;
        start.headForward = 6;
        drawSide(p, start, ghost);
        SidePose pose = seatedSide(sideHip);
        pose.torso = 184;
        const QPointF shoulder = sideGeometry(pose).shoulder;
        // The hands hang 78 px below the shoulder, less than the 100 px arm, so the elbows bend a
        // little.
        pose.nearHand = {shoulder + QPointF(2, 78), Bend::Counter, {}};
        pose.farHand = {shoulder + QPointF(-2, 78), Bend::Counter, {}};
        drawSide(p, pose, solid);
        // The arrow runs from 10 px ahead of the shoulder to 34 px behind it.
        drawMotion(p, shoulder + QPointF(10, 14), shoulder + QPointF(-34, 14));
    });
}

Drawing overheadReach()
{
    return exercise(
        [](QPainter& p) {
            drawFrontChair(p, frontPelvis);
            FrontPose pose = seatedFront(frontPelvis);
            drawFront(p, pose, ghost);
            // Example: the target is 86 px above the resting head centre. From the left shoulder
            // that is 24 px across and 129 px up, about 131 px, more than the 100 px arm, so the
            // arms are drawn straight and the hands stop short on that line.
            const QPointF top = frontGeometry(pose).headCentre + QPointF(0, -86);
            pose.leftHand = {top + QPointF(-6, 0), Bend::Clockwise, {}};
            pose.rightHand = {top + QPointF(6, 0), Bend::Counter, {}};
            drawFront(p, pose, solid);
            drawMotion(p, top + QPointF(-44, 50), top + QPointF(-44, 6));
            drawMotion(p, top + QPointF(44, 50), top + QPointF(44, 6));
        },
        {118, 170}, 1.08);
}

Drawing crossBody()
{
    return exercise([](QPainter& p) {
        drawFrontChair(p, frontPelvis);
        FrontPose pose = seatedFront(frontPelvis);
        const FrontGeometry g = frontGeometry(pose);
        // The left hand crosses to 36 px beyond the right shoulder.
        const QPointF across = g.rightShoulder + QPointF(36, 10);
        pose.leftHand = {across, Bend::Counter, {}};
        // The other hand holds the crossing arm just above its elbow.
        const QPointF elbow =
            joint(g.leftShoulder, across, body::upperArm, body::forearm, Bend::Counter);
        // The same joint call that arm() makes gives the crossing elbow, so this hand lands on the
        // drawn arm.
        pose.rightHand = {elbow + QPointF(6, 2), Bend::Counter, {}};
        drawFront(p, pose, solid);
        drawMotion(p, g.leftShoulder + QPointF(-30, 40), g.leftShoulder + QPointF(-2, 22));
    });
}

Drawing tricepsStretch()
{
    return exercise(
        [](QPainter& p) {
            drawFrontChair(p, frontPelvis);
            FrontPose pose = seatedFront(frontPelvis);
            const FrontGeometry g = frontGeometry(pose);
            // The raised hand drops behind the head toward the shoulder blades.
            pose.leftHand = {g.headCentre + QPointF(4, 20), Bend::Counter, {}};
            // Flagging the arm as behind makes drawFront paint it in the shade colour before the
            // torso and draw the head over it.
            pose.leftHandBehind = true;
            const QPointF elbow = joint(g.leftShoulder, pose.leftHand.end, body::upperArm,
                                        body::forearm, Bend::Counter);
            // The right hand goes just above the raised elbow and is also flagged, so it too is
            // painted before torso and head.
            pose.rightHand = {elbow + QPointF(4, -6), Bend::Counter, {}};
            pose.rightHandBehind = true;
            drawFront(p, pose, solid);
            // The arc sits below and beside the elbow and sweeps 150° to 210°.
            drawArcMotion(p, elbow + QPointF(18, 22), 34, 150, 60);
        },
        {118, 170});
}

Drawing upperBackStretch()
{
    return exercise([](QPainter& p) {
        // The chair moves 6 px back behind the figure.
        drawSideChair(p, sideHip + QPointF(-6, 0));
        SidePose pose = seatedSide(sideHip);
        drawSide(p, pose, ghost);
        // Torso 166 leans 14° forward, and the hands reach 98 px ahead of the shoulder, almost the
        // full 100 px arm.
        pose.torso = 166;
        pose.head = 140;
        const QPointF shoulder = sideGeometry(pose).shoulder;
        pose.nearHand = {shoulder + QPointF(98, 8), Bend::Counter, {}};
        pose.farHand = {shoulder + QPointF(96, 8), Bend::Counter, {}};
        drawSide(p, pose, solid);
        drawMotion(p, shoulder + QPointF(44, -24), shoulder + QPointF(88, -24));
        // The arrow shows the arms going forward; the arc sweeps clockwise from 150° to 105° over
        // the shoulder.
        drawArcMotion(p, shoulder + QPointF(6, 30), 46, 150, -45);
    });
}

Drawing wristStretch()
{
    return exercise([](QPainter& p) {
        drawSideChair(p, sideHip);
        SidePose pose = seatedSide(sideHip);
        const QPointF shoulder = sideGeometry(pose).shoulder;
        const QPointF wrist = shoulder + QPointF(98, 4);
        // extremity 180 turns the near hand into a mitten pointing straight up.
        pose.nearHand = {wrist, Bend::Counter, 180};
        // The far hand reaches round the front of the fingers to draw them back.
        const QPointF grip = wrist + QPointF(7, -24);
        pose.farHand = {grip, Bend::Counter, {}};
        drawSide(p, pose, solid);
        // drawSide paints the far arm before the near one, which would leave the gripping hand
        // under the near arm. Drawing it again on its own puts it in front.
        drawHand(p, grip, solid);
        // The arc runs around the wrist from 40° to 110°, over the raised fingers.
        drawArcMotion(p, wrist + QPointF(0, -2), 34, 40, 70);
    });
}

// --- Lower back and legs ---

Drawing seatedTwist()
{
    return exercise([](QPainter& p) {
        drawFrontChair(p, frontPelvis);
        FrontPose pose = seatedFront(frontPelvis);
        const FrontGeometry g = frontGeometry(pose);
        // yaw 60 turns the face toward the picture's left, and the right hand crosses to the left
        // knee.
        pose.yaw = 60;
        pose.rightHand = {g.leftKnee + QPointF(-4, -4), Bend::Clockwise, {}};
        pose.leftHand = {frontPelvis + QPointF(-46, 4), Bend::Clockwise, {}};
        // Flagged as behind, the left arm reaching back at the side is painted before the torso in
        // shade, and the head is drawn before the front right arm.
        pose.leftHandBehind = true;
        drawFront(p, pose, solid);
        drawArcMotion(p, frontPelvis + QPointF(0, -10), 62, 55, 70);
    });
}

Drawing kneeHug()
{
    return exercise([](QPainter& p) {
        drawSideChair(p, sideHip);
        SidePose start = seatedSide(sideHip);
        drawSide(p, start, ghost);
        SidePose pose = seatedSide(sideHip);
        // The near ankle rises to 24 px below the hip level. The knee is found as leg() will find
        // it, so the hands can be placed on the drawn knee.
        pose.nearFoot = {sideHip + QPointF(74, 24), Bend::Counter, {}};
        const QPointF knee =
            joint(sideHip, pose.nearFoot.end, body::thigh, body::shin, Bend::Counter);
        pose.nearHand = {knee + QPointF(10, 18), Bend::Counter, {}};
        pose.farHand = {knee + QPointF(6, 20), Bend::Counter, {}};
        drawSide(p, pose, solid);
        // The arc has radius 92 about a point 10 px above the hip and sweeps counter-clockwise
        // from -20° to 22°, ahead of the hip.
        drawArcMotion(p, sideHip + QPointF(0, -10), 92, -20, 42);
    });
}

Drawing standingBackBend()
{
    return exercise(
        [](QPainter& p) {
            SidePose pose = standingSide(standHip);
            drawSide(p, pose, ghost);
            // Torso 198 leans 18° back and the head tips further to 212. The hands move behind the
            // hip with Clockwise bends, so the elbows point back.
            pose.torso = 198;
            pose.head = 212;
            pose.nearHand = {standHip + QPointF(-18, -26), Bend::Clockwise, {}};
            pose.farHand = {standHip + QPointF(-14, -24), Bend::Clockwise, {}};
            drawSide(p, pose, solid);
            // With radius 160 about the hip, the arc passes above the head and sweeps 95° to 117°,
            // toward the back.
            drawArcMotion(p, standHip, 160, 95, 22);
        },
        {110, 170}, 1.0);
}

Drawing hamstringStretch()
{
    return exercise([](QPainter& p) {
        // The hip moves 22 px back and the chair a further 14 px.
        const QPointF hip = sideHip + QPointF(-22, 0);
        drawSideChair(p, hip + QPointF(-14, 0));
        SidePose pose = seatedSide(hip);
        // Example: the ankle is 132 px ahead of and 72 px below the hip, about 150 px away, beyond
        // the 142 px leg, so the leg is drawn straight and ends short of the target. extremity 175
        // points the shoe almost straight up. Ghost and solid share this leg.
        pose.nearFoot = {QPointF(hip.x() + 132, ankleY - 2), Bend::Counter, 175};
        drawSide(p, pose, ghost);
        // The end pose leans the torso 34° forward of vertical and slides the hands along the
        // thigh.
        pose.torso = 146;
        pose.head = 136;
        pose.nearHand = {hip + QPointF(74, -8), Bend::Counter, {}};
        pose.farHand = {hip + QPointF(68, -8), Bend::Counter, {}};
        drawSide(p, pose, solid);
        // The arc has radius 110 about the hip and runs clockwise from 82° to 54°.
        drawArcMotion(p, hip, 110, 82, -28);
    });
}

Drawing calfStretch()
{
    return exercise(
        [](QPainter& p) {
            // The desk top is 112 px above the floor, and the hands below rest 6 px above it.
            drawSideDesk(p, {150, floorY - 112});
            const QPointF hip = standHip + QPointF(0, 4);
            SidePose pose = standingSide(hip);
            pose.torso = 164;
            pose.head = 166;
            pose.nearHand = {QPointF(160, floorY - 118), Bend::Counter, {}};
            pose.farHand = {QPointF(156, floorY - 118), Bend::Counter, {}};
            // The near foot goes 62 px behind the hip and the far foot 36 px ahead of it.
            pose.nearFoot = {QPointF(hip.x() - 62, ankleY), Bend::Counter, {}};
            pose.farFoot = {QPointF(hip.x() + 36, ankleY), Bend::Counter, {}};
            drawSide(p, pose, solid);
            // A horizontal arrow 60 px above the hip points forward.
            drawMotion(p, hip + QPointF(-20, -60), hip + QPointF(18, -60));
        },
        {110, 170}, 1.0);
}

Drawing thighStretch()
{
    return exercise(
        [](QPainter& p) {
            drawSideDesk(p, {150, floorY - 112});
            SidePose pose = standingSide(standHip);
            // The far hand rests on the desk.
            pose.farHand = {QPointF(154, floorY - 118), Bend::Counter, {}};
            // The near ankle is lifted behind the hip to 20 px below it. extremity 235 points the
            // shoe back and up, and the near hand holds the ankle with a Clockwise bend.
            const QPointF ankle = standHip + QPointF(-40, 20);
            pose.nearFoot = {ankle, Bend::Counter, 235};
            pose.nearHand = {ankle + QPointF(-4, 2), Bend::Clockwise, {}};
            drawSide(p, pose, solid);
            // The arc runs clockwise from 250° to 180° about a point below and behind the hip.
            drawArcMotion(p, standHip + QPointF(-10, 40), 52, 250, -70);
        },
        {110, 170}, 1.0);
}

Drawing ankleCircles()
{
    return exercise(
        [](QPainter& p) {
            const QPointF hip = sideHip + QPointF(-12, 0);
            drawSideChair(p, hip);
            SidePose pose = seatedSide(hip);
            // The ankle is lifted 34 px and placed 100 px forward. extremity 110 aims the foot
            // forward and 20° above horizontal.
            const QPointF ankle(hip.x() + 100, ankleY - 34);
            pose.nearFoot = {ankle, Bend::Counter, 110};
            drawSide(p, pose, solid);
            // The circle's centre is 18 px along the foot's own direction from the ankle.
            const QPointF toes = ankle + direction(110, 18);
            // A 300° sweep leaves a gap at the end for the arrowhead.
            drawArcMotion(p, toes, 24, 120, 300);
        },
        {118, 190}, 1.1);
}

// --- Workstation setup ---

// The whole workstation seen from the side with the figure well seated at it; each step adds
// its own marks in amber.
struct Workplace {
    // The hip sits 82 px above the floor, as in the seated exercises but 8 px further left. The
    // desk top is 112 px up, at y 222, with its front edge at x 112.
    QPointF hip{78, floorY - 82};
    double deskTop = floorY - 112;
    double deskFront = 112;
    // These are the screen's left edge and its top and bottom; screenDistance aims its guides at
    // these values.
    double screenX = 208;
    double screenTop = 132;
    double screenBottom = 196;
    // The laptop scene turns this off and draws its own screen.
    bool monitor = true;
    // keyboardAndMouse sets this to amber to pick the keyboard out.
    QColor keyboard = colour::furnitureLight;
};

SidePose workPose(const Workplace& w)
{
    SidePose pose = seatedSide(w.hip);
    // Torso 184 leans 2° back. The hands sit 8 px above the desk top, 52 and 48 px ahead of the
    // shoulder, and the Clockwise bends drop the elbows below the shoulder-to-hand line.
    pose.torso = 184;
    const QPointF shoulder = sideGeometry(pose).shoulder;
    pose.nearHand = {QPointF(shoulder.x() + 52, w.deskTop - 8), Bend::Clockwise, {}};
    pose.farHand = {QPointF(shoulder.x() + 48, w.deskTop - 8), Bend::Clockwise, {}};
    return pose;
}

// The desk, monitor, chair and keyboard go first and the figure last, so it sits in front of them.
void drawWorkplace(QPainter& p, const Workplace& w, const SidePose& pose)
{
    drawSideDesk(p, {w.deskFront, w.deskTop});
    if (w.monitor)
        drawSideMonitor(p, w.screenX, w.screenTop, w.screenBottom, w.deskTop);
    drawSideChair(p, w.hip);
    drawSideKeyboard(p, {w.deskFront + 24, w.deskTop - 3}, w.keyboard);
    drawSide(p, pose, solid);
}

Drawing chairHeight()
{
    return setup([](QPainter& p) {
        Workplace w;
        const SidePose pose = workPose(w);
        drawWorkplace(p, w, pose);
        // The knee is found as leg() finds it, so the marks sit on the drawn knee.
        const QPointF knee =
            joint(w.hip, pose.nearFoot.end, body::thigh, body::shin, Bend::Counter);
        // A guide at hip height running past the knee shows the thigh level.
        drawGuide(p, w.hip + QPointF(-40, 0), knee + QPointF(28, 0), colour::amber);
        // The mark at the knee joins straight down (0) and back toward the hip (270).
        drawRightAngle(p, knee, 0, 270, colour::amber);
        // Up and down beside the chair's column, where the height lever sits.
        drawMotion(p, QPointF(w.hip.x() + 24, w.hip.y() + 50),
                   QPointF(w.hip.x() + 24, w.hip.y() + 30));
        // The two arrows start 2 px apart and point away from each other.
        drawMotion(p, QPointF(w.hip.x() + 24, w.hip.y() + 52),
                   QPointF(w.hip.x() + 24, w.hip.y() + 74));
    });
}

Drawing backrest()
{
    return setup([](QPainter& p) {
        Workplace w;
        const SidePose pose = workPose(w);
        drawWorkplace(p, w, pose);
        // The lumbar support fills the small of the back.
        p.setPen(linePen(colour::ink, 2));
        p.setBrush(colour::amber);
        // The pad sits at the backrest pivot's x, from 44 to 14 px above the hip, and is drawn
        // after the figure so it shows over the back.
        p.drawRoundedRect(QRectF(w.hip.x() - 26, w.hip.y() - 44, 10, 30), 5, 5);
        // A vertical guide through the same x runs from 18 px below the hip to 110 px above it.
        drawGuide(p, w.hip + QPointF(-26, 18), w.hip + QPointF(-26, -110), colour::inkSoft);
    });
}

Drawing feet()
{
    return setup([](QPainter& p) {
        Workplace w;
        // Compared with the default Workplace, the hip is 14 px higher and the desk 6 px higher,
        // and the feet below are lifted the same 14 px.
        w.hip = QPointF(78, floorY - 96);
        w.deskTop = floorY - 118;
        SidePose pose = workPose(w);
        pose.nearFoot.end.ry() = ankleY - 14;
        pose.farFoot.end.ry() = ankleY - 14;
        // A footrest under the feet makes up the height the chair had to go up.
        p.setPen(linePen(colour::ink, 2));
        p.setBrush(colour::amber);
        // The footrest is drawn before the workplace so the shoes sit on it. Its top rises from 10
        // to 16 px above the floor away from the chair.
        QPolygonF rest{{QPointF(w.hip.x() + 44, floorY), QPointF(w.hip.x() + 104, floorY),
                        QPointF(w.hip.x() + 104, floorY - 16),
                        QPointF(w.hip.x() + 44, floorY - 10)}};
        p.drawPolygon(rest);
        drawWorkplace(p, w, pose);
        const QPointF knee =
            joint(w.hip, pose.nearFoot.end, body::thigh, body::shin, Bend::Counter);
        // The knee is recomputed because the feet now end on the footrest.
        drawRightAngle(p, knee, 0, 270, colour::amber);
    });
}

Drawing deskAndArmrests()
{
    return setup([](QPainter& p) {
        Workplace w;
        const SidePose pose = workPose(w);
        drawWorkplace(p, w, pose);
        const QPointF shoulder = sideGeometry(pose).shoulder;
        // The elbow is found as arm() finds it for workPose's near hand.
        const QPointF elbow =
            joint(shoulder, pose.nearHand.end, body::upperArm, body::forearm, Bend::Clockwise);
        // The mark joins up toward the shoulder (180) and forward along the forearm (90).
        drawRightAngle(p, elbow, 180, 90, colour::amber);
        // The guide runs 1 px above the desk top, from 30 px behind the elbow to the desk front.
        drawGuide(p, QPointF(elbow.x() - 30, w.deskTop - 1), QPointF(w.deskFront, w.deskTop - 1),
                  colour::amber);
    });
}

Drawing keyboardAndMouse()
{
    return setup([](QPainter& p) {
        Workplace w;
        w.keyboard = colour::amber;
        const SidePose pose = workPose(w);
        drawWorkplace(p, w, pose);
        // The forearm, wrist and hand in one straight line.
        const QPointF hand = pose.nearHand.end;
        // A horizontal guide through the hand runs from 52 px behind it to 24 px ahead.
        drawGuide(p, hand + QPointF(-52, 0), hand + QPointF(24, 0), colour::amber);
    });
}

Drawing screenDistance()
{
    return setup([](QPainter& p) {
        Workplace w;
        const SidePose pose = workPose(w);
        drawWorkplace(p, w, pose);
        const QPointF eye = sideGeometry(pose).eye;
        // The amber guide goes to 2 px below the screen top and the inkSoft one to the screen's
        // middle.
        drawGuide(p, eye, QPointF(w.screenX, w.screenTop + 2), colour::amber);
        drawGuide(p, eye, QPointF(w.screenX, (w.screenTop + w.screenBottom) / 2), colour::inkSoft);
        // The two arrows point in opposite directions and overlap in the middle, so together they
        // read as one line with a head at each end. With the eye near x 80 and screenX 208, they
        // run about 120→206 and 168→82.
        drawMotion(p, QPointF(eye.x() + 40, w.screenTop - 30),
                   QPointF(w.screenX - 2, w.screenTop - 30));
        drawMotion(p, QPointF(w.screenX - 40, w.screenTop - 30),
                   QPointF(eye.x() + 2, w.screenTop - 30));
    });
}

Drawing lightAndGlare()
{
    return setup([](QPainter& p) {
        // A window on the side wall, its blind half down, the daylight falling across the desk.
        const QRectF window(100, 58, 104, 60);
        // The window is drawn before the workplace so the monitor and figure cover it.
        p.setPen(linePen(colour::inkSoft, 2));
        p.setBrush(colour::blueLight.lighter(104));
        p.drawRect(window);
        p.setBrush(colour::amberLight);
        // The blind covers the window's upper 26 px, with three slats 7 px apart.
        p.drawRect(QRectF(window.left(), window.top(), window.width(), 26));
        for (int slat = 1; slat < 4; ++slat)
            p.drawLine(QPointF(window.left(), window.top() + slat * 7),
                       QPointF(window.right(), window.top() + slat * 7));
        p.setPen(Qt::NoPen);
        p.setBrush(colour::amber);
        p.drawEllipse(QPointF(window.left() + 76, window.top() + 43), 9, 9);
        Workplace w;
        const SidePose pose = workPose(w);
        drawWorkplace(p, w, pose);
        // Daylight falls from the side, across the desk, not onto the face of the screen.
        for (int ray = 0; ray < 3; ++ray)
            drawGuide(p, QPointF(window.left() + 14 + ray * 22, window.bottom() + 6),
                      QPointF(window.left() + 2 + ray * 22, w.deskTop - 14), colour::amber);
    });
}

Drawing laptopAndDocuments()
{
    return setup([](QPainter& p) {
        Workplace w;
        // With no monitor, this scene paints a laptop and its stand in its place.
        w.monitor = false;
        const SidePose pose = workPose(w);
        drawWorkplace(p, w, pose);
        // The laptop sits on a stand so its screen reaches eye level.
        p.setPen(linePen(colour::inkSoft, 2));
        p.setBrush(colour::amber);
        // The wedge stand spans x 186 to 226, and its top rises from 30 to 48 px above the desk.
        QPolygonF stand{{QPointF(186, w.deskTop), QPointF(226, w.deskTop),
                         QPointF(226, w.deskTop - 48), QPointF(186, w.deskTop - 30)}};
        p.drawPolygon(stand);
        p.setBrush(colour::furniture);
        p.save();
        p.translate(190, w.deskTop - 34);
        // The laptop base turns 24° counter-clockwise to lie along the stand's slope.
        p.rotate(-24);
        p.drawRoundedRect(QRectF(0, -4, 44, 5), 2, 2);
        p.restore();
        p.setBrush(colour::ink);
        // The laptop screen is 8 px wide and spans 110 to 44 px above the desk.
        p.drawRoundedRect(QRectF(206, w.deskTop - 110, 8, 66), 2, 2);
        // A document holder between keyboard and screen.
        p.setBrush(colour::surface);
        p.save();
        p.translate(160, w.deskTop - 6);
        // The holder leans 16° clockwise, and a 3 px page rises 6 px above its board.
        p.rotate(16);
        p.drawRect(QRectF(-4, -56, 5, 56));
        p.setBrush(colour::amberLight);
        p.drawRect(QRectF(-2, -62, 3, 48));
        p.restore();
    });
}

Drawing phoneOrHeadset()
{
    return setup([](QPainter& p) {
        Workplace w;
        const SidePose pose = workPose(w);
        drawWorkplace(p, w, pose);
        const SideGeometry g = sideGeometry(pose);
        // Headset: a band over the head, an ear cup and a small microphone arm.
        p.setPen(linePen(colour::amber, 4));
        p.setBrush(Qt::NoBrush);
        const double r = body::headRadius + 3;
        // drawArc takes sixteenths of a degree: 80° to 180° runs from the top of the head to its
        // back, 3 px outside it.
        p.drawArc(QRectF(g.headCentre.x() - r, g.headCentre.y() - r, 2 * r, 2 * r), 80 * 16,
                  100 * 16);
        p.setPen(linePen(colour::ink, 2));
        p.setBrush(colour::amber);
        // This offset matches where sideHead draws the ear on an upright head, and workPose keeps
        // head at 180.
        const QPointF ear = g.headCentre + QPointF(-2, 2);
        p.drawEllipse(ear, 6, 7);
        p.setPen(linePen(colour::ink, 2.5));
        // The microphone arm runs 20 px forward and 16 px down from the ear cup and ends in a
        // small disc.
        p.drawLine(ear, ear + QPointF(20, 16));
        p.setBrush(colour::ink);
        p.drawEllipse(ear + QPointF(21, 17), 2.5, 2.5);
        // The phone stands within easy reach.
        p.setPen(linePen(colour::inkSoft, 2));
        p.setBrush(colour::furniture);
        // The phone base stands on the desk, behind the keyboard at x 168 to 194.
        p.drawRoundedRect(QRectF(168, w.deskTop - 12, 26, 12), 3, 3);
    });
}

} // namespace

// Pairs each scene's name with a renderer; names are converted with fromLatin1.
std::vector<Scene> scenes()
{
    const std::pair<const char*, Drawing (*)()> drawings[] = {
        {"exercise01", neckSideTilt},
        {"exercise02", chinTuck},
        {"exercise03", lookOverShoulder},
        {"exercise04", chinToChest},
        {"exercise05", shoulderShrugs},
        {"exercise06", diagonalNeck},
        {"exercise07", shoulderBladeSqueeze},
        {"exercise08", overheadReach},
        {"exercise09", crossBody},
        {"exercise10", tricepsStretch},
        {"exercise11", upperBackStretch},
        {"exercise12", wristStretch},
        {"exercise13", seatedTwist},
        {"exercise14", kneeHug},
        {"exercise15", standingBackBend},
        {"exercise16", hamstringStretch},
        {"exercise17", calfStretch},
        {"exercise18", thighStretch},
        {"exercise19", ankleCircles},
        {"setup01", chairHeight},
        {"setup02", backrest},
        {"setup03", feet},
        {"setup04", deskAndArmrests},
        {"setup05", keyboardAndMouse},
        {"setup06", screenDistance},
        {"setup07", lightAndGlare},
        {"setup08", laptopAndDocuments},
        {"setup09", phoneOrHeadset},
    };
    std::vector<Scene> all;
    for (const auto& [name, drawing] : drawings)
        all.push_back({QString::fromLatin1(name), [drawing](qreal scale) {
                           return picture(drawing(), scale);
                       }});
    return all;
}

} // namespace figures
