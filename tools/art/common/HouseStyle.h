#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRectF>
#include <QString>

class QPainter;

// The one look of every VELK picture: palette, typeface, line art and the few shapes that repeat
// (title strip, button, panel, note). Every generator draws through these so the pictures match.
namespace velk::art {

namespace colour {
inline const QColor ink{0x25, 0x31, 0x3c};      // text and outlines
inline const QColor inkSoft{0x5a, 0x68, 0x74};  // secondary text
inline const QColor paper{0xf6, 0xf3, 0xec};    // window backgrounds
inline const QColor surface{0xff, 0xff, 0xff};  // panels that carry text or pictures
inline const QColor rule{0xd5, 0xdb, 0xe0};     // frames and thin rules
inline const QColor mist{0xe6, 0xea, 0xed};     // greyed buttons
inline const QColor greyText{0x9a, 0xa5, 0xae}; // lettering on greyed buttons
inline const QColor teal{0x1f, 0x8a, 0x7a};     // exercises
inline const QColor tealDark{0x15, 0x66, 0x5a};
inline const QColor tealLight{0xdd, 0xf0, 0xeb};
inline const QColor blue{0x35, 0x67, 0xa6}; // workstation setup
inline const QColor blueDark{0x26, 0x4c, 0x7d};
inline const QColor blueLight{0xe0, 0xea, 0xf5};
inline const QColor night{0x22, 0x34, 0x4f}; // the brand: introduction, about, splash
inline const QColor nightDark{0x17, 0x24, 0x38};
inline const QColor nightLight{0xe3, 0xe8, 0xf0};
inline const QColor amber{0xf0, 0xa6, 0x3a}; // highlights, stars, motion arrows
inline const QColor amberLight{0xfc, 0xeb, 0xcb};
// The people in the pictures.
inline const QColor skin{0xf2, 0xc7, 0xa5};
inline const QColor hair{0x6b, 0x4a, 0x35};
inline const QColor shirt{0x1f, 0x8a, 0x7a}; // same as teal: the figure wears the brand
inline const QColor trousers{0x3e, 0x4c, 0x5a};
inline const QColor furniture{0x9a, 0xa8, 0xb4}; // chair, desk, screen
inline const QColor furnitureLight{0xd9, 0xdf, 0xe4};
} // namespace colour

// An accent: the colour family of one part of the program.
struct Accent {
    QColor main;
    QColor dark;
    QColor light;
};
Accent exerciseAccent();
Accent setupAccent();
Accent brandAccent();

// Line art: one stroke weight for outlines and figures, a thinner one for frames, round ends.
inline constexpr qreal lineWidth = 3.0;
inline constexpr qreal thinLine = 1.0;
inline constexpr qreal cornerRadius = 8.0;
inline constexpr qreal buttonRadius = 6.0;
QPen linePen(const QColor& colour, qreal width = lineWidth);

// The typeface is Open Sans (Debian package fonts-open-sans). The build passes the folder of its
// TTF files; `loadHouseFont` registers them and must run after the QGuiApplication is made.
// Raises std::runtime_error when the folder holds none of them.
QString houseFamily();
QString defaultFontDir();
void loadHouseFont(const QString& fontDir);
QFont houseFont(qreal pixelSize, QFont::Weight weight = QFont::Normal, bool italic = false);

enum class ButtonState { Normal, Pressed, Greyed };

inline constexpr QSize buttonSize{123, 27};
inline constexpr QSize noteSize{241, 21};
inline constexpr QSize titleSize{526, 56};
inline constexpr QSize viewerPictureSize{237, 358};

// A picture of `size` logical pixels drawn at `scale` device pixels each (2 for the "@2x"
// variants): painters on it work in logical pixels, so one drawing serves every scale.
QImage canvas(QSize size, const QColor& fill, qreal scale = 1);

// The name of a picture's variant at `scale`: "next.gif" at 2 is "next@2x.gif" (Qt's naming, found
// beside the 1x file); at 1 the name itself.
QString scaledName(const QString& fileName, int scale);

// The scales every picture is drawn at: 1x and 2x.
inline constexpr int pictureScales[] = {1, 2};

// A title picture: the accent band with the title lettered in white.
void drawTitleStrip(QPainter& p, const QRectF& r, const QString& text, const Accent& accent);
QImage renderTitle(const QString& text, const Accent& accent, qreal scale = 1);

// A picture button; `backdrop` is the colour of the window where the button stands, so the rounded
// corners melt into it.
void drawButton(QPainter& p, const QRectF& r, const QString& label, ButtonState state,
                const Accent& accent, const QColor& backdrop);
QImage renderButton(const QString& label, ButtonState state, const Accent& accent,
                    const QColor& backdrop, qreal scale = 1);

// A white rounded panel with a thin frame, for text boxes and pictures.
void drawPanel(QPainter& p, const QRectF& r, const QColor& fill = colour::surface,
               const QColor& border = colour::rule, qreal radius = cornerRadius);

// `font`, or the largest smaller pixel size down to `smallestPixelSize`, at which `text` laid
// out with `flags` fits inside `box`. Raises std::runtime_error naming the text when even the
// smallest does not: a picture whose words are cut off must never be shipped, in any language.
QFont fittedFont(QFont font, const QString& text, const QSizeF& box, int flags,
                 int smallestPixelSize);

// Word-wrapped text in the house font; returns the height used.
qreal drawText(QPainter& p, const QRectF& r, const QString& text, const QFont& font,
               const QColor& colour, int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);

// A round badge with a lettered "i", as used by the disclaimer note.
void drawInfoBadge(QPainter& p, const QPointF& centre, qreal radius, const QColor& fill,
                   const QColor& letter);

// An arrow along a straight line, for motion in the exercise pictures.
void drawArrow(QPainter& p, const QPointF& from, const QPointF& to,
               const QColor& colour = colour::amber, qreal width = lineWidth);

} // namespace velk::art
