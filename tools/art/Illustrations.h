#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

// The drawings of the introduction, the about box and the splash, in the house line art.
namespace velk::art {

// The app's mark (art/icons/velk.svg) drawn into a square.
void drawMark(QPainter& p, const QString& svgPath, const QRectF& square);

// A four-pointed amber spark.
void drawSpark(QPainter& p, const QPointF& centre, qreal size);

// Merlin standing at rest, drawn from his character source folder (`merlinDir`), so the pictures
// show him as he appears on the desktop. `base` is the middle of his feet; he stands about 3.4
// times `scale` pixels tall.
void drawWizard(QPainter& p, const QString& merlinDir, const QPointF& base, qreal scale);

// A speech balloon whose tail points to `tip`; the text shrinks to fit it.
void drawBalloon(QPainter& p, const QRectF& r, const QPointF& tip, const QString& text);

// A person standing and reaching both arms overhead, with the start pose faded behind.
void drawStretchingPerson(QPainter& p, const QPointF& base, qreal scale);

// A person sitting upright at a desk with a screen.
void drawDeskScene(QPainter& p, const QRectF& r);

// The tray menu as it appears above the notification area: `items` are its entries from top to
// bottom, an empty one a separator; the first is set in bold.
void drawTrayMenu(QPainter& p, const QRectF& r, const QString& svgPath, const QStringList& items);

// A shield with an exclamation mark: "read this first".
void drawNotice(QPainter& p, const QPointF& centre, qreal size);

// A large tick in a circle.
void drawTick(QPainter& p, const QPointF& centre, qreal radius);

} // namespace velk::art
