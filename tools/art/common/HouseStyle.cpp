/*
 * Holds the shared drawing helpers that every picture is built from: accent colour families,
 * round-capped pens, the typeface, scaled canvases and a few painted shapes. `houseFont` only
 * names the family, so it gives the intended face only after `loadHouseFont` has registered the
 * font files. Each `render*` function makes a canvas of a fixed logical size and paints it by
 * calling the matching `draw*` function. Each `draw*` function saves and restores the painter, so
 * callers can chain them on one painter without one shape's pen, brush, clip or font leaking into
 * the next. Lettered shapes size their text through `fittedFont`, which shrinks the font or throws
 * rather than cut words off.
 */
#include "HouseStyle.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <stdexcept>

namespace velk::art {

// Each accent lists main, dark and light in the order of the `Accent` fields; the title strip and
// the button use main and dark.
Accent exerciseAccent()
{
    return {colour::teal, colour::tealDark, colour::tealLight};
}

Accent setupAccent()
{
    return {colour::blue, colour::blueDark, colour::blueLight};
}

Accent brandAccent()
{
    return {colour::night, colour::nightDark, colour::nightLight};
}

// Round caps and joins soften line ends and the corners of figures; the arrow head and shaft rely
// on this.
QPen linePen(const QColor& colour, qreal width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QString houseFamily()
{
    return QStringLiteral("Open Sans");
}

QString defaultFontDir()
{
    // `VELK_ART_FONT_DIR` is a macro set by the build, so the folder is fixed when the tool is
    // compiled.
    return QStringLiteral(VELK_ART_FONT_DIR);
}

void loadHouseFont(const QString& fontDir)
{
    // Only files matching OpenSans-*.ttf are taken, sorted by name, so they are registered in the
    // same order on every run.
    const QStringList files =
        QDir(fontDir).entryList({QStringLiteral("OpenSans-*.ttf")}, QDir::Files, QDir::Name);
    int loaded = 0;
    for (const QString& file : files) {
        // `addApplicationFont` returns -1 for a file it cannot load; such a file is skipped, and
        // only a total of zero counts as an error.
        if (QFontDatabase::addApplicationFont(QDir(fontDir).filePath(file)) >= 0)
            ++loaded;
    }
    if (loaded == 0)
        throw std::runtime_error(
            QStringLiteral("No Open Sans font files in %1 (install fonts-open-sans)")
                .arg(fontDir)
                .toStdString());
}

QFont houseFont(qreal pixelSize, QFont::Weight weight, bool italic)
{
    QFont font(houseFamily());
    // The size is rounded to whole pixels: the title strip asks for 56 × 0.43 = 24.08 and gets 24.
    font.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    font.setWeight(weight);
    font.setItalic(italic);
    // No hinting: letter shapes then depend on the font file alone, not on the machine's settings.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Antialiasing and kerning are requested explicitly, so text looks the same whatever the
    // platform's defaults are.
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setKerning(true);
    return font;
}

QImage canvas(QSize size, const QColor& fill, qreal scale)
{
    // The image holds `size` × `scale` device pixels, e.g. 526×56 at scale 2 is 1052×112. The
    // device pixel ratio lets a painter on it keep working in the 526×56 logical space.
    QImage image((QSizeF(size) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // The whole image takes the fill first, so any pixel no shape covers keeps the backdrop
    // colour.
    image.fill(fill);
    return image;
}

QString scaledName(const QString& fileName, int scale)
{
    if (scale == 1)
        return fileName;
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QStringLiteral("@%1x").arg(scale);
    return dot < 0 ? fileName + suffix : fileName.left(dot) + suffix + fileName.mid(dot);
}

void drawTitleStrip(QPainter& p, const QRectF& r, const QString& text, const Accent& accent)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(r, accent.main);
    // Two soft rings on the right give the band some life without competing with the title.
    p.setClipRect(r);
    // The rings are stroked in a lighter main colour, and the clip set above keeps them inside
    // `r`. At a height of 56 their radii are 50.4 and 22.4, centred 40 px in from the right and 4
    // px below the top.
    p.setPen(linePen(accent.main.lighter(118), 10));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(r.right() - 40, r.top() + 4), r.height() * 0.9, r.height() * 0.9);
    p.drawEllipse(QPointF(r.right() - 40, r.top() + 4), r.height() * 0.4, r.height() * 0.4);
    p.setPen(Qt::NoPen);
    p.setBrush(colour::amber);
    // An amber dot of radius 5 sits 20 px from the left edge, vertically centred, and a 3 px dark
    // band runs along the bottom.
    p.drawEllipse(QPointF(r.left() + 20, r.center().y()), 5, 5);
    p.fillRect(QRectF(r.left(), r.bottom() - 2, r.width(), 3), accent.dark);
    p.setClipping(false);

    // The text box starts 36 px in, past the amber dot, and ends 96 px short of the right edge,
    // clear of the rings. It also leaves the bottom 2 px to the dark band. The font starts at 0.43
    // of the height (24 px at 56) and may shrink to 12 px.
    const QRectF textBox = r.adjusted(36, 0, -96, -2);
    // Long titles shrink until they fit on one line.
    p.setFont(fittedFont(houseFont(r.height() * 0.43, QFont::DemiBold), text, textBox.size(),
                         Qt::AlignLeft | Qt::AlignVCenter, 12));
    p.setPen(Qt::white);
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, text);
    p.restore();
}

QImage renderTitle(const QString& text, const Accent& accent, qreal scale)
{
    // The painter works in logical pixels, so a rectangle of `titleSize` covers the whole image at
    // any scale.
    QImage image = canvas(titleSize, accent.main, scale);
    QPainter p(&image);
    drawTitleStrip(p, QRectF(QPointF(0, 0), titleSize), text, accent);
    return image;
}

void drawButton(QPainter& p, const QRectF& r, const QString& label, ButtonState state,
                const Accent& accent, const QColor& backdrop)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The backdrop goes down first, so the area outside the rounded corners shows the window
    // colour.
    p.fillRect(r, backdrop);
    const QRectF body = r.adjusted(1, 1, -1, -1);
    QColor fill = accent.main;
    QColor text = Qt::white;
    qreal drop = 0;
    switch (state) {
    case ButtonState::Normal:
        // A darker lip under the button reads as something that can be pushed.
        p.setPen(Qt::NoPen);
        // The full body is painted dark, then the face is painted 2 px shorter on top of it,
        // leaving a 2 px dark lip at the bottom.
        p.setBrush(accent.dark);
        p.drawRoundedRect(body, buttonRadius, buttonRadius);
        p.setBrush(fill);
        p.drawRoundedRect(body.adjusted(0, 0, 0, -2), buttonRadius, buttonRadius);
        // A faint white line, inset by the corner radius so it stays on the flat part of the top
        // edge, gives a highlight.
        p.setPen(QPen(QColor(255, 255, 255, 60), 1));
        p.drawLine(QPointF(body.left() + buttonRadius, body.top() + 1.5),
                   QPointF(body.right() - buttonRadius, body.top() + 1.5));
        break;
    case ButtonState::Pressed:
        // Pushed in: the lip is gone, the face is darker and the lettering sits lower.
        fill = accent.dark;
        // `drop` moves the label 1 px down. Below, a translucent black line across the top stands
        // in for an inner shadow.
        drop = 1;
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(body, buttonRadius, buttonRadius);
        p.setPen(QPen(QColor(0, 0, 0, 70), 2));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(body.left() + buttonRadius, body.top() + 1.5),
                   QPointF(body.right() - buttonRadius, body.top() + 1.5));
        break;
    case ButtonState::Greyed:
        fill = colour::mist;
        text = colour::greyText;
        p.setPen(QPen(colour::rule, 1));
        p.setBrush(fill);
        // The half-pixel inset puts the 1 px frame on pixel centres, so it stays sharp and inside
        // the body.
        p.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), buttonRadius, buttonRadius);
        break;
    }
    // The label may use the body less 4 px on each side, starting at 13 px and shrinking to 10 px
    // at the least.
    p.setFont(fittedFont(houseFont(13, QFont::DemiBold), label, body.size() - QSizeF(8, 0),
                         Qt::AlignCenter, 10));
    p.setPen(text);
    // The label moves by -1 for Normal, centring it on the face above the lip, by +1 for Pressed
    // through `drop`, and by 0 for Greyed.
    const qreal lift = state == ButtonState::Normal ? -1 : 0;
    p.drawText(body.translated(0, lift + drop), Qt::AlignCenter, label);
    p.restore();
}

QImage renderButton(const QString& label, ButtonState state, const Accent& accent,
                    const QColor& backdrop, qreal scale)
{
    QImage image = canvas(buttonSize, backdrop, scale);
    QPainter p(&image);
    drawButton(p, QRectF(QPointF(0, 0), buttonSize), label, state, accent, backdrop);
    return image;
}

void drawPanel(QPainter& p, const QRectF& r, const QColor& fill, const QColor& border, qreal radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(border, thinLine));
    p.setBrush(fill);
    // The half-pixel inset keeps the 1 px frame wholly inside `r`.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.restore();
}

QFont fittedFont(QFont font, const QString& text, const QSizeF& box, int flags,
                 int smallestPixelSize)
{
    // The text is laid out in a box as wide as the target but practically unlimited in height.
    // With word wrap the needed height shows how many lines it takes; without wrap, an overlong
    // line shows up as too much width.
    const auto fits = [&](const QFont& f) {
        const QRectF needed = QFontMetricsF(f).boundingRect(
            QRectF(QPointF(0, 0), QSizeF(box.width(), 1e6)), flags, text);
        return needed.width() <= box.width() && needed.height() <= box.height();
    };
    // The font shrinks one pixel at a time, so the first size that fits is the largest one. Once
    // it still fails at or below `smallestPixelSize`, the function throws instead of shrinking
    // further.
    while (!fits(font)) {
        if (font.pixelSize() <= smallestPixelSize)
            throw std::runtime_error(QStringLiteral("\"%1\" does not fit %2 x %3 pixels")
                                         .arg(text)
                                         .arg(box.width())
                                         .arg(box.height())
                                         .toStdString());
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

qreal drawText(QPainter& p, const QRectF& r, const QString& text, const QFont& font,
               const QColor& colour, int flags)
{
    p.save();
    p.setFont(font);
    p.setPen(colour);
    QRectF used;
    // `used` receives the rectangle the text actually covered; its height lets callers stack
    // blocks of text one under another.
    p.drawText(r, flags, text, &used);
    p.restore();
    return used.height();
}

void drawInfoBadge(QPainter& p, const QPointF& centre, qreal radius, const QColor& fill,
                   const QColor& letter)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(letter);
    // All parts scale with the radius: at radius 12 a unit is 2, giving a dot of radius 1.9
    // centred 5.2 above the middle and a stem 3.4 wide and 8.6 tall starting 2 above the middle.
    const qreal unit = radius / 6.0;
    p.drawEllipse(QPointF(centre.x(), centre.y() - 2.6 * unit), 0.95 * unit, 0.95 * unit);
    p.drawRoundedRect(
        QRectF(centre.x() - 0.85 * unit, centre.y() - 1.0 * unit, 1.7 * unit, 4.3 * unit),
        0.6 * unit, 0.6 * unit);
    p.restore();
}

void drawArrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& colour,
               qreal width)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QLineF line(from, to);
    // The head is 4 times the stroke width, 12 px at the default width of 3.
    const qreal head = 4 * width;
    QLineF shaft(from, to);
    // The shaft stops 0.6 of a head length before the tip, so its round cap ends under the filled
    // head. It is clamped at 0 for arrows shorter than that.
    shaft.setLength(std::max<qreal>(0, line.length() - head * 0.6));
    p.setPen(linePen(colour, width));
    p.drawLine(shaft);
    // The angle points from the tip back towards the start; the two back corners of the head lie
    // one head length away at 0.45 radians either side of it.
    const qreal angle = std::atan2(from.y() - to.y(), from.x() - to.x());
    const qreal spread = 0.45;
    QPainterPath tip;
    tip.moveTo(to);
    tip.lineTo(to + QPointF(std::cos(angle + spread), std::sin(angle + spread)) * head);
    tip.lineTo(to + QPointF(std::cos(angle - spread), std::sin(angle - spread)) * head);
    tip.closeSubpath();
    // The head is outlined with a thinner round pen as well as filled, which rounds its three
    // corners.
    p.setPen(linePen(colour, width * 0.6));
    p.setBrush(colour);
    p.drawPath(tip);
    p.restore();
}

} // namespace velk::art
