#include "WindowPictures.h"

#include "HouseStyle.h"
#include "Illustrations.h"
#include "PictureWords.h"

#include <QPainter>

namespace velk::art {

QImage renderViewerBackground(const Accent& accent, const QString& caption, qreal scale)
{
    QImage image = canvas(windowSize, colour::paper, scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The top strip stays plain paper so the position label reads; the part's name sits at the
    // far right, away from it.
    const QRectF captionBox(300, 0, 216, 18);
    p.setFont(fittedFont(houseFont(11, QFont::DemiBold), caption, captionBox.size(),
                         Qt::AlignRight | Qt::AlignVCenter, 9));
    p.setPen(accent.dark);
    p.drawText(captionBox, Qt::AlignRight | Qt::AlignVCenter, caption);

    // Under the title picture: the same band, so the window looks right before it loads.
    drawTitleStrip(p, QRectF(0, 18, 526, 56), QString(), accent);

    // The text panel and the picture card, with the note right under the card.
    drawPanel(p, QRectF(10, 80, 255, 289));
    p.fillRect(QRectF(10, 80 + 6, 3, 289 - 12), accent.main);
    drawPanel(p, QRectF(275, 83, 241, 362), colour::surface, colour::rule, 4);
    return image;
}

QImage renderNote(const Accent& accent, bool lit, const QString& text, qreal scale)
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
    const QRectF box(25, 0, noteSize.width() - 30, noteSize.height());
    // Both pictures letter the text at one size, the one at which the bolder lit one fits, so
    // that it does not jump when the pointer comes.
    QFont font = fittedFont(houseFont(12, QFont::DemiBold), text, box.size(),
                            Qt::AlignLeft | Qt::AlignVCenter, 9);
    font.setWeight(lit ? QFont::DemiBold : QFont::Normal);
    font.setUnderline(lit);
    p.setFont(font);
    p.setPen(lit ? colour::ink : colour::inkSoft);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
    return image;
}

QImage renderSplash(const QString& svgPath, const QString& version, const PictureWords& words,
                    qreal scale)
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
    const QRectF tagline(182, 104, 196, 40);
    const QString taglineText = words.text(QStringLiteral("tagline"));
    drawText(p, tagline, taglineText,
             fittedFont(houseFont(13), taglineText, tagline.size(),
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, 10),
             colour::nightLight);
    p.setFont(houseFont(12, QFont::DemiBold));
    p.setPen(colour::amber);
    p.drawText(QRectF(182, 146, 196, 20), Qt::AlignLeft | Qt::AlignVCenter,
               words.text(QStringLiteral("version")).arg(version));
    p.fillRect(QRectF(0, 185, 391, 6), colour::teal);
    return image;
}

QImage renderAbout(const QString& svgPath, const QString& version, const PictureWords& words,
                   qreal scale)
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
               words.text(QStringLiteral("version")).arg(version));

    // What it is, and whose it is.
    const QRectF about(22, 126, 344, 58);
    const QString aboutText = words.text(QStringLiteral("about"));
    drawText(p, about, aboutText,
             fittedFont(houseFont(12), aboutText, about.size(),
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, 10),
             colour::ink);
    const QRectF copyright(22, 186, 344, 18);
    const QString copyrightText = words.text(QStringLiteral("copyright"));
    p.setFont(fittedFont(houseFont(11), copyrightText, copyright.size(),
                         Qt::AlignLeft | Qt::AlignVCenter, 9));
    p.setPen(colour::inkSoft);
    p.drawText(copyright, Qt::AlignLeft | Qt::AlignVCenter, copyrightText);

    // The disclaimer box: a heading and a frame around the place the window fills with text.
    const QRectF heading(22, 214, 200, 18);
    const QString headingText = words.text(QStringLiteral("disclaimer"));
    p.setFont(fittedFont(houseFont(12, QFont::DemiBold), headingText, heading.size(),
                         Qt::AlignLeft | Qt::AlignVCenter, 10));
    p.setPen(colour::night);
    p.drawText(heading, Qt::AlignLeft | Qt::AlignVCenter, headingText);
    drawPanel(p, QRectF(16, 232, 356, 176), colour::surface, colour::rule, 4);
    return image;
}

} // namespace velk::art
