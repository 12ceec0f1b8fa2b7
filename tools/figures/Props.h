#pragma once

#include <QColor>
#include <QPointF>
#include <QSize>

class QPainter;

// The furniture, the room and the motion marks around the figure.
namespace figures {

inline constexpr QSize pictureSize{237, 358};
inline constexpr double floorY = 334;

// The room: a light wall with a soft spot of the accent colour behind the figure, and the floor.
void drawRoom(QPainter& p, QPointF spot, const QColor& spotColour);

// An office chair seen from the side, facing right, for a figure whose hip is at `hip`.
void drawSideChair(QPainter& p, QPointF hip, double recline = 8);
// The same chair seen from the front, behind a figure whose pelvis is at `pelvis`.
void drawFrontChair(QPainter& p, QPointF pelvis);
// A desk whose top's front edge is at `front`; it runs off the picture's right side.
void drawSideDesk(QPainter& p, QPointF front);
// A flat screen seen from the side on the desk top at `deskTop`, its face toward the left.
void drawSideMonitor(QPainter& p, double x, double screenTop, double screenBottom, double deskTop);
void drawSideKeyboard(QPainter& p, QPointF centre, const QColor& colour);

// Motion marks in the amber of the house style, with a white rim so they read on any colour.
void drawMotion(QPainter& p, QPointF from, QPointF to);
void drawArcMotion(QPainter& p, QPointF centre, double radius, double startDegrees,
                   double spanDegrees);
// A dashed guide line and a right-angle mark, for the setup pictures.
void drawGuide(QPainter& p, QPointF from, QPointF to, const QColor& colour);
void drawRightAngle(QPainter& p, QPointF corner, double firstDegrees, double secondDegrees,
                    const QColor& colour);

} // namespace figures
