#include "Scenes.h"

#include "Figure.h"
#include "HouseStyle.h"
#include "Props.h"

#include <QPainter>
#include <QPainterPath>

namespace figures {

using namespace velk::art;

namespace {

// Start poses are drawn pale behind the end pose; the amber marks show the way between them.
const FigureLook solid = FigureLook::solid();
const FigureLook ghost = FigureLook::ghost();

constexpr double ankleY = floorY - 8;

// A figure sitting upright, hands resting on the thighs, feet flat.
SidePose seatedSide(QPointF hip)
{
    SidePose s;
    s.hip = hip;
    s.torso = 182;
    s.head = 180;
    s.nearHand = {hip + QPointF(56, -16), Bend::Counter, {}};
    s.farHand = {hip + QPointF(50, -14), Bend::Counter, {}};
    s.nearFoot = {QPointF(hip.x() + 76, ankleY), Bend::Counter, {}};
    s.farFoot = {QPointF(hip.x() + 66, ankleY), Bend::Counter, {}};
    return s;
}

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

FrontPose seatedFront(QPointF pelvis)
{
    FrontPose f;
    f.pelvis = pelvis;
    f.leftHand = {pelvis + QPointF(-26, 16), Bend::Counter, {}};
    f.rightHand = {pelvis + QPointF(26, 16), Bend::Clockwise, {}};
    return f;
}

const QPointF sideHip(86, floorY - 82);
const QPointF frontPelvis(118, floorY - 99);
const QPointF standHip(100, floorY - 149);

// One picture: the room, then whatever the scene draws.
QImage picture(const QColor& spot, QPointF spotCentre, const std::function<void(QPainter&)>& draw)
{
    QImage image = canvas(pictureSize, colour::surface);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawRoom(p, spotCentre, spot);
    draw(p);
    return image;
}

QImage exercise(const std::function<void(QPainter&)>& draw, QPointF spot = {118, 190})
{
    return picture(colour::tealLight, spot, draw);
}

QImage setup(const std::function<void(QPainter&)>& draw)
{
    return picture(colour::blueLight, {110, 200}, draw);
}

// --- Neck ---

QImage neckSideTilt()
{
    return exercise([](QPainter& p) {
        drawFrontChair(p, frontPelvis);
        FrontPose pose = seatedFront(frontPelvis);
        drawFront(p, pose, ghost);
        pose.roll = 28;
        drawFront(p, pose, solid);
        const QPointF head = frontGeometry(seatedFront(frontPelvis)).headCentre;
        drawArcMotion(p, head + QPointF(0, 34), 78, 88, 36);
    });
}

QImage chinTuck()
{
    return exercise([](QPainter& p) {
        drawSideChair(p, sideHip);
        SidePose pose = seatedSide(sideHip);
        pose.headForward = 16;
        pose.head = 168;
        drawSide(p, pose, ghost);
        pose.headForward = 0;
        pose.head = 182;
        drawSide(p, pose, solid);
        const SideGeometry g = sideGeometry(pose);
        drawMotion(p, g.headCentre + QPointF(62, 4), g.headCentre + QPointF(32, 4));
    });
}

QImage lookOverShoulder()
{
    return exercise([](QPainter& p) {
        drawFrontChair(p, frontPelvis);
        FrontPose pose = seatedFront(frontPelvis);
        pose.yaw = 55;
        drawFront(p, pose, solid);
        const QPointF head = frontGeometry(pose).headCentre;
        drawArcMotion(p, head - QPointF(0, 6), 40, 60, 70);
        drawArcMotion(p, head - QPointF(0, 6), 40, 120, -70);
    });
}

QImage chinToChest()
{
    return exercise([](QPainter& p) {
        drawSideChair(p, sideHip);
        SidePose pose = seatedSide(sideHip);
        drawSide(p, pose, ghost);
        pose.head = 128;
        drawSide(p, pose, solid);
        const SideGeometry g = sideGeometry(seatedSide(sideHip));
        drawArcMotion(p, g.neck, 52, 65, -55);
    });
}

QImage shoulderShrugs()
{
    return exercise([](QPainter& p) {
        drawFrontChair(p, frontPelvis);
        FrontPose pose = seatedFront(frontPelvis);
        drawFront(p, pose, ghost);
        pose.shrug = 14;
        drawFront(p, pose, solid);
        const FrontGeometry g = frontGeometry(pose);
        for (const QPointF& shoulder : {g.leftShoulder, g.rightShoulder}) {
            const double out = shoulder.x() < frontPelvis.x() ? -22 : 22;
            drawMotion(p, shoulder + QPointF(out, 2), shoulder + QPointF(out, -38));
        }
    });
}

QImage diagonalNeck()
{
    return exercise([](QPainter& p) {
        drawFrontChair(p, frontPelvis);
        FrontPose pose = seatedFront(frontPelvis);
        pose.leftHand = {frontPelvis + QPointF(-48, 12), Bend::Clockwise, {}};
        drawFront(p, pose, ghost);
        pose.roll = -22;
        pose.yaw = -30;
        pose.pitch = 40;
        drawFront(p, pose, solid);
        const QPointF head = frontGeometry(pose).headCentre;
        drawArcMotion(p, head + QPointF(-32, -8), 52, 40, -50);
    });
}

// --- Upper back and arms ---

QImage shoulderBladeSqueeze()
{
    return exercise([](QPainter& p) {
        drawSideChair(p, sideHip);
        SidePose start = seatedSide(sideHip);
        start.torso = 172;
        start.head = 165;
        start.headForward = 6;
        drawSide(p, start, ghost);
        SidePose pose = seatedSide(sideHip);
        pose.torso = 184;
        const QPointF shoulder = sideGeometry(pose).shoulder;
        pose.nearHand = {shoulder + QPointF(2, 78), Bend::Counter, {}};
        pose.farHand = {shoulder + QPointF(-2, 78), Bend::Counter, {}};
        drawSide(p, pose, solid);
        drawMotion(p, shoulder + QPointF(10, 14), shoulder + QPointF(-34, 14));
    });
}

QImage overheadReach()
{
    return exercise([](QPainter& p) {
        drawFrontChair(p, frontPelvis);
        FrontPose pose = seatedFront(frontPelvis);
        drawFront(p, pose, ghost);
        const QPointF top = frontGeometry(pose).headCentre + QPointF(0, -92);
        pose.leftHand = {top + QPointF(-5, 0), Bend::Clockwise, {}};
        pose.rightHand = {top + QPointF(5, 0), Bend::Counter, {}};
        drawFront(p, pose, solid);
        drawMotion(p, top + QPointF(0, -8), top + QPointF(0, -44));
    }, {118, 170});
}

QImage crossBody()
{
    return exercise([](QPainter& p) {
        drawFrontChair(p, frontPelvis);
        FrontPose pose = seatedFront(frontPelvis);
        const FrontGeometry g = frontGeometry(pose);
        const QPointF across = g.rightShoulder + QPointF(28, 6);
        pose.leftHand = {across, Bend::Counter, {}};
        // The other hand holds the crossing arm just above its elbow.
        const QPointF elbow =
            joint(g.leftShoulder, across, body::upperArm, body::forearm, Bend::Counter);
        pose.rightHand = {elbow + QPointF(6, 2), Bend::Clockwise, {}};
        drawFront(p, pose, solid);
        drawMotion(p, g.leftShoulder + QPointF(-30, 40), g.leftShoulder + QPointF(-2, 22));
    });
}

QImage tricepsStretch()
{
    return exercise([](QPainter& p) {
        drawFrontChair(p, frontPelvis);
        FrontPose pose = seatedFront(frontPelvis);
        const FrontGeometry g = frontGeometry(pose);
        // The raised hand drops behind the head toward the shoulder blades.
        pose.leftHand = {g.headCentre + QPointF(4, 20), Bend::Counter, {}};
        pose.leftHandBehind = true;
        const QPointF elbow = joint(g.leftShoulder, pose.leftHand.end, body::upperArm,
                                    body::forearm, Bend::Counter);
        pose.rightHand = {elbow + QPointF(6, 4), Bend::Counter, {}};
        drawFront(p, pose, solid);
        drawArcMotion(p, elbow + QPointF(18, 22), 34, 150, 60);
    }, {118, 170});
}

QImage upperBackStretch()
{
    return exercise([](QPainter& p) {
        drawSideChair(p, sideHip + QPointF(-6, 0));
        SidePose pose = seatedSide(sideHip);
        drawSide(p, pose, ghost);
        pose.torso = 166;
        pose.head = 140;
        const QPointF shoulder = sideGeometry(pose).shoulder;
        pose.nearHand = {shoulder + QPointF(98, 8), Bend::Counter, {}};
        pose.farHand = {shoulder + QPointF(96, 8), Bend::Counter, {}};
        drawSide(p, pose, solid);
        drawMotion(p, shoulder + QPointF(70, -22), shoulder + QPointF(120, -22));
        drawArcMotion(p, shoulder + QPointF(6, 30), 46, 150, -45);
    });
}

QImage wristStretch()
{
    return exercise([](QPainter& p) {
        drawSideChair(p, sideHip);
        SidePose pose = seatedSide(sideHip);
        const QPointF shoulder = sideGeometry(pose).shoulder;
        const QPointF wrist = shoulder + QPointF(98, 4);
        pose.nearHand = {wrist, Bend::Counter, 195};
        // The far hand reaches over to draw the fingers back.
        pose.farHand = {wrist + QPointF(4, -16), Bend::Counter, 100};
        drawSide(p, pose, solid);
        drawArcMotion(p, wrist, 34, 70, 40);
    });
}

// --- Lower back and legs ---

QImage seatedTwist()
{
    return exercise([](QPainter& p) {
        drawFrontChair(p, frontPelvis);
        FrontPose pose = seatedFront(frontPelvis);
        const FrontGeometry g = frontGeometry(pose);
        pose.yaw = 60;
        pose.rightHand = {g.leftKnee + QPointF(-4, -4), Bend::Clockwise, {}};
        pose.leftHand = {frontPelvis + QPointF(-46, 4), Bend::Clockwise, {}};
        pose.leftHandBehind = true;
        drawFront(p, pose, solid);
        drawArcMotion(p, frontPelvis + QPointF(0, -40), 62, 60, 60);
    });
}

QImage kneeHug()
{
    return exercise([](QPainter& p) {
        drawSideChair(p, sideHip);
        SidePose start = seatedSide(sideHip);
        drawSide(p, start, ghost);
        SidePose pose = seatedSide(sideHip);
        const QPointF knee = sideHip + QPointF(44, -54);
        pose.nearFoot = {knee + QPointF(22, 64), Bend::Counter, {}};
        pose.nearHand = {knee + QPointF(12, 16), Bend::Counter, {}};
        pose.farHand = {knee + QPointF(8, 18), Bend::Counter, {}};
        drawSide(p, pose, solid);
        drawArcMotion(p, sideHip + QPointF(0, -10), 92, -20, 42);
    });
}

QImage standingBackBend()
{
    return exercise([](QPainter& p) {
        SidePose pose = standingSide(standHip);
        drawSide(p, pose, ghost);
        pose.torso = 198;
        pose.head = 212;
        pose.nearHand = {standHip + QPointF(-18, -26), Bend::Clockwise, {}};
        pose.farHand = {standHip + QPointF(-14, -24), Bend::Clockwise, {}};
        drawSide(p, pose, solid);
        drawArcMotion(p, standHip, 150, 100, 28);
    }, {110, 170});
}

QImage hamstringStretch()
{
    return exercise([](QPainter& p) {
        const QPointF hip = sideHip + QPointF(-22, 0);
        drawSideChair(p, hip + QPointF(-14, 0));
        SidePose pose = seatedSide(hip);
        pose.nearFoot = {QPointF(hip.x() + 132, ankleY - 2), Bend::Counter, 175};
        drawSide(p, pose, ghost);
        pose.torso = 146;
        pose.head = 136;
        pose.nearHand = {hip + QPointF(74, -8), Bend::Counter, {}};
        pose.farHand = {hip + QPointF(68, -8), Bend::Counter, {}};
        drawSide(p, pose, solid);
        const QPointF shoulder = sideGeometry(pose).shoulder;
        drawArcMotion(p, hip, 110, 82, -28);
        (void)shoulder;
    });
}

QImage calfStretch()
{
    return exercise([](QPainter& p) {
        drawSideDesk(p, {170, floorY - 112});
        const QPointF hip = standHip + QPointF(0, 4);
        SidePose pose = standingSide(hip);
        pose.torso = 164;
        pose.head = 166;
        const QPointF shoulder = sideGeometry(pose).shoulder;
        pose.nearHand = {QPointF(174, floorY - 118), Bend::Counter, {}};
        pose.farHand = {QPointF(170, floorY - 118), Bend::Counter, {}};
        (void)shoulder;
        pose.nearFoot = {QPointF(hip.x() - 62, ankleY), Bend::Counter, {}};
        pose.farFoot = {QPointF(hip.x() + 36, ankleY), Bend::Counter, {}};
        drawSide(p, pose, solid);
        drawMotion(p, hip + QPointF(-20, -60), hip + QPointF(18, -60));
    }, {110, 170});
}

QImage thighStretch()
{
    return exercise([](QPainter& p) {
        drawSideDesk(p, {168, floorY - 112});
        SidePose pose = standingSide(standHip);
        pose.farHand = {QPointF(172, floorY - 118), Bend::Counter, {}};
        const QPointF ankle = standHip + QPointF(-26, 14);
        pose.nearFoot = {ankle, Bend::Clockwise, 235};
        pose.nearHand = {ankle + QPointF(-4, 2), Bend::Clockwise, {}};
        drawSide(p, pose, solid);
        drawArcMotion(p, standHip + QPointF(2, 62), 42, 200, -60);
    }, {110, 170});
}

QImage ankleCircles()
{
    return exercise([](QPainter& p) {
        drawSideChair(p, sideHip);
        SidePose pose = seatedSide(sideHip);
        const QPointF ankle(sideHip.x() + 112, ankleY - 30);
        pose.nearFoot = {ankle, Bend::Counter, 110};
        drawSide(p, pose, solid);
        const QPointF toes = ankle + direction(110, 18);
        drawArcMotion(p, toes, 24, 120, 300);
    });
}

// --- Workstation setup ---

// The whole workstation seen from the side with the figure well seated at it; each step adds
// its own marks in amber.
struct Workplace {
    QPointF hip{78, floorY - 82};
    double deskTop = floorY - 112;
    double deskFront = 112;
    double screenX = 208;
    double screenTop = 132;
    double screenBottom = 196;
    bool monitor = true;
    QColor keyboard = colour::furnitureLight;
};

SidePose workPose(const Workplace& w)
{
    SidePose pose = seatedSide(w.hip);
    pose.torso = 184;
    const QPointF shoulder = sideGeometry(pose).shoulder;
    pose.nearHand = {QPointF(shoulder.x() + 52, w.deskTop - 8), Bend::Clockwise, {}};
    pose.farHand = {QPointF(shoulder.x() + 48, w.deskTop - 8), Bend::Clockwise, {}};
    return pose;
}

void drawWorkplace(QPainter& p, const Workplace& w, const SidePose& pose)
{
    drawSideDesk(p, {w.deskFront, w.deskTop});
    if (w.monitor)
        drawSideMonitor(p, w.screenX, w.screenTop, w.screenBottom, w.deskTop);
    drawSideChair(p, w.hip);
    drawSideKeyboard(p, {w.deskFront + 24, w.deskTop - 3}, w.keyboard);
    drawSide(p, pose, solid);
}

QImage chairHeight()
{
    return setup([](QPainter& p) {
        Workplace w;
        const SidePose pose = workPose(w);
        drawWorkplace(p, w, pose);
        const QPointF knee = joint(w.hip, pose.nearFoot.end, body::thigh, body::shin, Bend::Counter);
        drawGuide(p, w.hip + QPointF(-40, 0), knee + QPointF(28, 0), colour::amber);
        drawRightAngle(p, knee, 0, 270, colour::amber);
        drawMotion(p, QPointF(w.hip.x() - 52, w.hip.y() + 40), QPointF(w.hip.x() - 52, w.hip.y() + 4));
        drawMotion(p, QPointF(w.hip.x() - 52, w.hip.y() + 44), QPointF(w.hip.x() - 52, w.hip.y() + 80));
    });
}

QImage backrest()
{
    return setup([](QPainter& p) {
        Workplace w;
        const SidePose pose = workPose(w);
        drawWorkplace(p, w, pose);
        // The lumbar support fills the small of the back.
        p.setPen(linePen(colour::ink, 2));
        p.setBrush(colour::amber);
        p.drawRoundedRect(QRectF(w.hip.x() - 26, w.hip.y() - 44, 10, 30), 5, 5);
        drawArcMotion(p, w.hip + QPointF(-26, 18), 96, 96, 14);
        drawGuide(p, w.hip + QPointF(-26, 18), w.hip + QPointF(-26, -110), colour::inkSoft);
    });
}

QImage feet()
{
    return setup([](QPainter& p) {
        Workplace w;
        w.hip = QPointF(78, floorY - 96);
        w.deskTop = floorY - 118;
        SidePose pose = workPose(w);
        pose.nearFoot.end.ry() = ankleY - 14;
        pose.farFoot.end.ry() = ankleY - 14;
        // A footrest under the feet makes up the height the chair had to go up.
        p.setPen(linePen(colour::ink, 2));
        p.setBrush(colour::amber);
        QPolygonF rest{{QPointF(w.hip.x() + 44, floorY), QPointF(w.hip.x() + 104, floorY),
                        QPointF(w.hip.x() + 104, floorY - 16), QPointF(w.hip.x() + 44, floorY - 10)}};
        p.drawPolygon(rest);
        drawWorkplace(p, w, pose);
        const QPointF knee = joint(w.hip, pose.nearFoot.end, body::thigh, body::shin, Bend::Counter);
        drawRightAngle(p, knee, 0, 270, colour::amber);
    });
}

QImage deskAndArmrests()
{
    return setup([](QPainter& p) {
        Workplace w;
        const SidePose pose = workPose(w);
        drawWorkplace(p, w, pose);
        const QPointF shoulder = sideGeometry(pose).shoulder;
        const QPointF elbow = joint(shoulder, pose.nearHand.end, body::upperArm, body::forearm,
                                    Bend::Clockwise);
        drawRightAngle(p, elbow, 180, 90, colour::amber);
        drawGuide(p, QPointF(elbow.x() - 30, w.deskTop - 1), QPointF(w.deskFront, w.deskTop - 1),
                  colour::amber);
    });
}

QImage keyboardAndMouse()
{
    return setup([](QPainter& p) {
        Workplace w;
        w.keyboard = colour::amber;
        const SidePose pose = workPose(w);
        drawWorkplace(p, w, pose);
        // The forearm, wrist and hand in one straight line.
        const QPointF hand = pose.nearHand.end;
        drawGuide(p, hand + QPointF(-52, 0), hand + QPointF(24, 0), colour::amber);
    });
}

QImage screenDistance()
{
    return setup([](QPainter& p) {
        Workplace w;
        const SidePose pose = workPose(w);
        drawWorkplace(p, w, pose);
        const QPointF eye = sideGeometry(pose).eye;
        drawGuide(p, eye, QPointF(w.screenX, w.screenTop + 2), colour::amber);
        drawGuide(p, eye, QPointF(w.screenX, (w.screenTop + w.screenBottom) / 2), colour::inkSoft);
        drawMotion(p, QPointF(eye.x() + 40, w.screenTop - 30), QPointF(w.screenX - 2, w.screenTop - 30));
        drawMotion(p, QPointF(w.screenX - 40, w.screenTop - 30), QPointF(eye.x() + 2, w.screenTop - 30));
    });
}

QImage lightAndGlare()
{
    return setup([](QPainter& p) {
        // A window on the side wall, its blind half down, the daylight falling across the desk.
        const QRectF window(20, 30, 120, 80);
        p.setPen(linePen(colour::inkSoft, 2));
        p.setBrush(colour::blueLight.lighter(104));
        p.drawRect(window);
        p.setBrush(colour::amberLight);
        p.drawRect(QRectF(window.left(), window.top(), window.width(), 34));
        for (int slat = 1; slat < 5; ++slat)
            p.drawLine(QPointF(window.left(), window.top() + slat * 7),
                       QPointF(window.right(), window.top() + slat * 7));
        p.setPen(Qt::NoPen);
        p.setBrush(colour::amber);
        p.drawEllipse(QPointF(window.left() + 90, window.top() + 56), 10, 10);
        p.drawLine(window.topLeft(), window.bottomRight());
        Workplace w;
        const SidePose pose = workPose(w);
        drawWorkplace(p, w, pose);
    });
}

QImage laptopAndDocuments()
{
    return setup([](QPainter& p) {
        Workplace w;
        w.monitor = false;
        const SidePose pose = workPose(w);
        drawWorkplace(p, w, pose);
        // The laptop sits on a stand so its screen reaches eye level.
        p.setPen(linePen(colour::inkSoft, 2));
        p.setBrush(colour::amber);
        QPolygonF stand{{QPointF(186, w.deskTop), QPointF(226, w.deskTop), QPointF(226, w.deskTop - 48),
                         QPointF(186, w.deskTop - 30)}};
        p.drawPolygon(stand);
        p.setBrush(colour::furniture);
        p.save();
        p.translate(190, w.deskTop - 34);
        p.rotate(-24);
        p.drawRoundedRect(QRectF(0, -4, 44, 5), 2, 2);
        p.restore();
        p.setBrush(colour::ink);
        p.drawRoundedRect(QRectF(206, w.deskTop - 110, 8, 66), 2, 2);
        // A document holder between keyboard and screen.
        p.setBrush(colour::surface);
        p.save();
        p.translate(160, w.deskTop - 6);
        p.rotate(16);
        p.drawRect(QRectF(-4, -56, 5, 56));
        p.setBrush(colour::amberLight);
        p.drawRect(QRectF(-2, -62, 3, 48));
        p.restore();
    });
}

QImage phoneOrHeadset()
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
        p.drawArc(QRectF(g.headCentre.x() - r, g.headCentre.y() - r, 2 * r, 2 * r), 80 * 16,
                  100 * 16);
        p.setPen(linePen(colour::ink, 2));
        p.setBrush(colour::amber);
        const QPointF ear = g.headCentre + QPointF(-2, 2);
        p.drawEllipse(ear, 6, 7);
        p.setPen(linePen(colour::ink, 2.5));
        p.drawLine(ear, ear + QPointF(20, 16));
        p.setBrush(colour::ink);
        p.drawEllipse(ear + QPointF(21, 17), 2.5, 2.5);
        // The phone stands within easy reach.
        p.setPen(linePen(colour::inkSoft, 2));
        p.setBrush(colour::furniture);
        p.drawRoundedRect(QRectF(168, w.deskTop - 12, 26, 12), 3, 3);
    });
}

} // namespace

std::vector<Scene> scenes()
{
    return {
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
}

} // namespace figures
