#include "WindowPictures.h"

#include "HouseStyle.h"
#include "Illustrations.h"

#include <QPainter>

namespace velk::art {

namespace {

const QString copyrightLine = QStringLiteral("Copyright (c) 2026 The VELK developers");

} // namespace

QImage renderViewerBackground(const Accent& accent, const QString& caption, qreal scale)
{
    QImage image = canvas(windowSize, colour::paper, scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The top strip stays plain paper so the position label reads; the part's name sits at the
    // far right, away from it.
    p.setFont(houseFont(11, QFont::DemiBold));
    p.setPen(accent.dark);
    p.drawText(QRectF(300, 0, 216, 18), Qt::AlignRight | Qt::AlignVCenter, caption);

    // Under the title picture: the same band, so the window looks right before it loads.
    drawTitleStrip(p, QRectF(0, 18, 526, 56), QString(), accent);

    // The text panel and the picture card, with the note right under the card.
    drawPanel(p, QRectF(10, 80, 255, 289));
    p.fillRect(QRectF(10, 80 + 6, 3, 289 - 12), accent.main);
    drawPanel(p, QRectF(275, 83, 241, 362), colour::surface, colour::rule, 4);
    return image;
}

QImage renderNote(const Accent& accent, bool lit, qreal scale)
{
    QImage image = canvas(noteSize, colour::paper, scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (lit) {
        p.setPen(QPen(colour::amber, 1));
        p.setBrush(colour::amberLight);
        p.drawRoundedRect(QRectF(0.5, 0.5, noteSize.width() - 1, noteSize.height() - 1), 10, 10);
    }
    drawInfoBadge(p, QPointF(12, 10.5), 7, lit ? colour::amber : accent.main, Qt::white);
    QFont font = houseFont(12, lit ? QFont::DemiBold : QFont::Normal);
    font.setUnderline(lit);
    p.setFont(font);
    p.setPen(lit ? colour::ink : colour::inkSoft);
    p.drawText(QRectF(25, 0, noteSize.width() - 30, noteSize.height()),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Please read our disclaimer"));
    return image;
}

QImage renderSplash(const QString& svgPath, const QString& version, qreal scale)
{
    QImage image = canvas(splashSize, colour::night, scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // A soft glow of rings behind the mark.
    p.setPen(linePen(colour::night.lighter(125), 14));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(86, 95), 74, 74);
    p.setPen(linePen(colour::night.lighter(112), 10));
    p.drawEllipse(QPointF(86, 95), 104, 104);
    drawMark(p, svgPath, QRectF(40, 49, 92, 92));
    drawSpark(p, QPointF(152, 38), 16);
    drawSpark(p, QPointF(170, 150), 10);
    drawSpark(p, QPointF(362, 30), 12);
    drawSpark(p, QPointF(30, 168), 9);

    p.setPen(Qt::white);
    p.setFont(houseFont(52, QFont::Bold));
    p.drawText(QRectF(180, 38, 200, 64), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VELK"));
    drawText(p, QRectF(182, 104, 196, 40),
             QStringLiteral("Stretch, move and sit well\nat your computer"), houseFont(13),
             colour::nightLight);
    p.setFont(houseFont(12, QFont::DemiBold));
    p.setPen(colour::amber);
    p.drawText(QRectF(182, 146, 196, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Version %1").arg(version));
    p.fillRect(QRectF(0, 185, 391, 6), colour::teal);
    return image;
}

QImage renderAbout(const QString& svgPath, const QString& version, qreal scale)
{
    QImage image = canvas(aboutSize, colour::paper, scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Head: the mark, the name and the version on the brand colour.
    p.fillRect(QRectF(0, 0, 388, 112), colour::night);
    p.fillRect(QRectF(0, 112, 388, 4), colour::teal);
    drawMark(p, svgPath, QRectF(24, 22, 68, 68));
    drawSpark(p, QPointF(350, 28), 14);
    drawSpark(p, QPointF(322, 80), 9);
    p.setPen(Qt::white);
    p.setFont(houseFont(40, QFont::Bold));
    p.drawText(QRectF(110, 16, 200, 52), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VELK"));
    p.setPen(colour::amber);
    p.setFont(houseFont(13, QFont::DemiBold));
    p.drawText(QRectF(112, 66, 200, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Version %1").arg(version));

    // What it is, and whose it is.
    drawText(p, QRectF(22, 126, 344, 58),
             QStringLiteral("Your desktop companion for healthy work at the computer. Merlin "
                            "drops by with short stretches and posture tips; a guide helps you "
                            "set up your workstation."),
             houseFont(12), colour::ink);
    p.setFont(houseFont(11));
    p.setPen(colour::inkSoft);
    p.drawText(QRectF(22, 186, 344, 18), Qt::AlignLeft | Qt::AlignVCenter, copyrightLine);

    // The disclaimer box: a heading and a frame around the place the window fills with text.
    p.setFont(houseFont(12, QFont::DemiBold));
    p.setPen(colour::night);
    p.drawText(QRectF(22, 214, 200, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Disclaimer"));
    drawPanel(p, QRectF(16, 232, 356, 176), colour::surface, colour::rule, 4);
    return image;
}

} // namespace velk::art
