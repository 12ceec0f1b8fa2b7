#pragma once

#include <QColor>
#include <QPointF>

#include <optional>

class QPainter;

// The one person who appears in every exercise and setup picture, drawn as rounded limbs with
// the house outline. Arms and legs are placed by where the hand or the ankle should end up; the
// elbow or knee is worked out from the limb lengths, so a scene says what the body does, not
// the joint angles.
namespace figures {

// Directions are in degrees measured from straight down: 0 down, 90 toward the right of the
// picture, 180 up, 270 (or -90) toward the left.
QPointF direction(double degrees, double length);

// Colours of one drawing of the figure; `ghost` gives the pale outline used for a start pose.
struct FigureLook {
    QColor outline;
    QColor skin;
    QColor hair;
    QColor shirt;
    QColor shirtShade; // the far arm and far leg, so they read as behind
    QColor trousers;
    QColor trousersShade;
    QColor shoe;
    static FigureLook solid();
    static FigureLook ghost();
};

// Which way an elbow or knee points when the limb bends.
enum class Bend { Clockwise, Counter };

struct LimbGoal {
    QPointF end; // hand or ankle
    Bend bend = Bend::Clockwise;
    std::optional<double> extremity; // direction of the hand or foot; unset: a round hand or a
                                     // foot that points along the floor
};

// Seen from the side, facing right.
struct SidePose {
    QPointF hip;
    double torso = 180;     // direction from hip to shoulder
    double head = 180;      // direction from the neck to the top of the head
    double headForward = 0; // the head glides forward (positive) or back without tilting
    LimbGoal nearHand, farHand, nearFoot, farFoot;
};

// Seen from the front. "Left" and "right" are the picture's sides.
struct FrontPose {
    QPointF pelvis;
    double roll = 0;  // head tilted toward the picture's left (positive) or right, degrees
    double yaw = 0;   // face turned toward the picture's left (positive) or right, degrees
    double pitch = 0; // chin lowered (positive), degrees
    double shrug = 0; // shoulders raised, pixels
    bool seated = true;
    LimbGoal leftHand, rightHand;
    bool leftHandBehind = false; // this hand passes behind the body or the head
    bool rightHandBehind = false;
};

struct SideGeometry {
    QPointF shoulder;
    QPointF neck;
    QPointF headCentre;
    QPointF eye;
};

struct FrontGeometry {
    QPointF leftShoulder;
    QPointF rightShoulder;
    QPointF headCentre;
    QPointF leftKnee;
    QPointF rightKnee;
    QPointF leftFoot;
    QPointF rightFoot;
};

// Body measures in pixels, shared by every picture.
namespace body {
inline constexpr double torso = 88;
inline constexpr double neck = 12;
inline constexpr double headRadius = 19;
inline constexpr double upperArm = 52;
inline constexpr double forearm = 48;
inline constexpr double thigh = 72;
inline constexpr double shin = 70;
inline constexpr double foot = 24;
inline constexpr double frontHeadRadius = 23;
inline constexpr double frontTorso = 96;
} // namespace body

SideGeometry sideGeometry(const SidePose& pose);
FrontGeometry frontGeometry(const FrontPose& pose);

// Where the elbow or knee lies for a limb from `root` toward `goal`.
QPointF joint(QPointF root, QPointF goal, double first, double second, Bend bend);

void drawSide(QPainter& p, const SidePose& pose, const FigureLook& look);
void drawFront(QPainter& p, const FrontPose& pose, const FigureLook& look);
// A lone hand, for a scene where one hand must show in front of the other.
void drawHand(QPainter& p, QPointF at, const FigureLook& look);

} // namespace figures
