/*
 * Reads the introduction's page text and renders each page as a window-sized picture.
 * readIntroPages parses a plain-text file of [page N] sections with heading:, art:, paragraph and
 * bullet lines into IntroPage records, and requires exactly six pages numbered from 1.
 * renderIntroPage paints the fixed parts (title strip, footer band), the heading with its amber
 * rule, the art chosen by name, and the body. toHtml turns the body into rich text, and drawBody
 * shrinks it until it fits. Faults throw std::runtime_error naming the file and line, or the text
 * that would not fit.
 */
#include "IntroPages.h"

#include "HouseStyle.h"
#include "Illustrations.h"
#include "PictureWords.h"
#include "WindowPictures.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>

#include <stdexcept>

namespace velk::art {

namespace {

[[noreturn]] void fail(const QString& path, int line, const QString& what)
{
    throw std::runtime_error(
        QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(what).toStdString());
}

QString toHtml(const QStringList& blocks, const QColor& ink)
{
    auto inline_ = [](QString text) {
        // Escaping comes before the bold rule, so angle brackets in the source stay text and only
        // the b tags added here are markup.
        text = text.toHtmlEscaped();
        // The lazy match makes "**a** and **b**" two bold runs rather than one.
        static const QRegularExpression bold(QStringLiteral("\\*\\*(.+?)\\*\\*"));
        return text.replace(bold, QStringLiteral("<b>\\1</b>"));
    };
    QString html = QStringLiteral("<div style=\"color:%1\">").arg(ink.name());
    bool inList = false;
    for (const QString& block : blocks) {
        const bool bullet = block.startsWith(QStringLiteral("- "));
        // Consecutive bullet blocks share one list; the list is closed by the next paragraph or at
        // the end.
        if (bullet && !inList)
            html += QStringLiteral("<ul style=\"margin-top:0; margin-bottom:8px; "
                                   "-qt-list-indent:1;\">");
        if (!bullet && inList)
            html += QStringLiteral("</ul>");
        inList = bullet;
        if (bullet)
            html += QStringLiteral("<li style=\"margin-bottom:3px\">%1</li>")
                        .arg(inline_(block.mid(2)));
        else
            html += QStringLiteral("<p style=\"margin-top:0; margin-bottom:9px\">%1</p>")
                        .arg(inline_(block));
    }
    if (inList)
        html += QStringLiteral("</ul>");
    return html + QStringLiteral("</div>");
}

// Letters the text into the box, stepping the size down until it fits; a text that does not
// fit even at the smallest size stops the build rather than lose its last lines.
void drawBody(QPainter& p, const QRectF& box, const QStringList& blocks)
{
    constexpr int smallest = 11;
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setIndentWidth(16);
    doc.setTextWidth(box.width());
    // Sizes step from 14 down to 11, rebuilding the document at each size, and the first one whose
    // laid-out height fits is kept.
    for (int size = 14; size >= smallest; --size) {
        doc.setDefaultFont(houseFont(size));
        doc.setHtml(toHtml(blocks, colour::ink));
        if (doc.size().height() <= box.height())
            break;
        if (size == smallest)
            throw std::runtime_error(
                QStringLiteral("the page text \"%1...\" does not fit %2 x %3 pixels")
                    .arg(blocks.value(0).left(40))
                    .arg(box.width())
                    .arg(box.height())
                    .toStdString());
    }
    p.save();
    p.translate(box.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    // Drawing is clipped to the box in the translated coordinates.
    context.clip = QRectF(QPointF(0, 0), box.size());
    doc.documentLayout()->draw(&p, context);
    p.restore();
}

void drawArt(QPainter& p, const QString& art, const QString& svgPath, const QString& merlinDir,
             const PictureWords& words)
{
    // Art is placed in window pixels in the column right of the 300-wide body text; an unknown art
    // name draws nothing.
    if (art == QLatin1String("welcome")) {
        p.setPen(linePen(colour::tealLight, 12));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(425, 190), 92, 92);
        drawMark(p, svgPath, QRectF(365, 130, 120, 120));
        drawSpark(p, QPointF(352, 96), 20);
        drawSpark(p, QPointF(500, 282), 14);
        drawSpark(p, QPointF(498, 100), 10);
        drawBalloon(p, QRectF(350, 318, 150, 46), QPointF(372, 292),
                    words.text(QStringLiteral("balloon-break")));
    } else if (art == QLatin1String("notice")) {
        drawNotice(p, QPointF(478, 58), 44);
    } else if (art == QLatin1String("merlin")) {
        drawBalloon(p, QRectF(338, 64, 176, 72), QPointF(400, 160),
                    words.text(QStringLiteral("balloon-exercise")));
        // Scale 69 makes Merlin about 3.4 * 69 ≈ 235 pixels tall, standing at y 406 just above the
        // footer.
        drawWizard(p, merlinDir, QPointF(418, 406), 69);
    } else if (art == QLatin1String("stretch")) {
        drawStretchingPerson(p, QPointF(428, 404), 76);
    } else if (art == QLatin1String("setup")) {
        drawDeskScene(p, QRectF(352, 44, 150, 150));
        const auto item = [&words](const char* key) {
            return words.text(QString::fromLatin1(key));
        };
        // Height 0 is enough because the menu sizes itself from its entries; each QString() entry
        // is a separator.
        drawTrayMenu(p, QRectF(358, 206, 146, 0), svgPath,
                     {item("menu-exercise-now"), item("menu-setup"), item("menu-week"), QString(),
                      item("menu-disable"), item("menu-options"), QString(), item("menu-help"),
                      item("menu-about"), QString(), item("menu-exit")});
    } else if (art == QLatin1String("ready")) {
        p.setPen(linePen(colour::tealLight, 10));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(426, 190), 96, 96);
        drawTick(p, QPointF(426, 190), 64);
        drawSpark(p, QPointF(350, 110), 18);
        drawSpark(p, QPointF(505, 260), 14);
        drawSpark(p, QPointF(500, 110), 10);
        drawMark(p, svgPath, QRectF(398, 320, 56, 56));
    }
}

} // namespace

std::vector<IntroPage> readIntroPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(path, 0, QStringLiteral("cannot be read"));
    std::vector<IntroPage> pages;
    QString paragraph;
    auto closeParagraph = [&] {
        // Only non-empty paragraphs are kept, and only once a page exists.
        if (!paragraph.isEmpty() && !pages.empty())
            pages.back().blocks << paragraph;
        paragraph.clear();
    };
    int lineNo = 0;
    // The whole trimmed line must be the marker, e.g. "[page 3]".
    static const QRegularExpression pageLine(QStringLiteral("^\\[page (\\d+)\\]$"));
    while (!file.atEnd()) {
        ++lineNo;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Comment lines are skipped without ending the paragraph they fall in.
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const auto match = pageLine.match(line);
        if (match.hasMatch()) {
            closeParagraph();
            IntroPage page;
            page.number = match.captured(1).toInt();
            // Pages must appear as 1, 2, 3 in turn: a second page numbered 3 fails.
            if (page.number != static_cast<int>(pages.size()) + 1)
                fail(path, lineNo, QStringLiteral("pages must be numbered 1, 2, 3 ... in order"));
            pages.push_back(page);
            continue;
        }
        // Blank lines are allowed before the first page; any other text there fails.
        if (pages.empty()) {
            if (!line.isEmpty())
                fail(path, lineNo, QStringLiteral("text before the first [page N]"));
            continue;
        }
        if (line.startsWith(QStringLiteral("heading:"))) {
            // A later heading: or art: line on the same page replaces the earlier one.
            pages.back().heading = line.mid(8).trimmed();
        } else if (line.startsWith(QStringLiteral("art:"))) {
            pages.back().art = line.mid(4).trimmed();
        } else if (line.isEmpty()) {
            closeParagraph();
        } else if (line.startsWith(QStringLiteral("- "))) {
            closeParagraph();
            paragraph = line;
        } else {
            // Wrapped source lines join with a single space.
            paragraph += paragraph.isEmpty() ? line : QLatin1Char(' ') + line;
        }
    }
    closeParagraph();
    // This is reported at the last line read.
    if (pages.size() != 6)
        fail(path, lineNo, QStringLiteral("the introduction needs exactly six pages"));
    return pages;
}

QImage renderIntroPage(const IntroPage& page, const QString& svgPath, const QString& merlinDir,
                       const PictureWords& words, qreal scale)
{
    QImage image = canvas(windowSize, colour::paper, scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The dark strip carries the window's light page counter at the left.
    p.fillRect(QRectF(0, 0, 526, 24), colour::night);
    p.fillRect(QRectF(0, 24, 526, 3), colour::teal);
    const QString strip =
        QStringLiteral("VELK  \u00b7  ") + words.text(QStringLiteral("getting-started"));
    const QRectF stripBox(300, 0, 216, 24);
    p.setFont(fittedFont(houseFont(11, QFont::DemiBold), strip, stripBox.size(),
                         Qt::AlignRight | Qt::AlignVCenter, 9));
    p.setPen(colour::nightLight);
    p.drawText(stripBox, Qt::AlignRight | Qt::AlignVCenter, strip);

    // The footer holds the buttons and, on the first page, the check box with its label.
    p.fillRect(QRectF(0, 420, 526, 51), colour::nightLight);
    p.fillRect(QRectF(0, 420, 526, 1), colour::rule);

    // On the notice page the heading stops at 448, clear of the shield drawn from 456 to 500, and
    // the body becomes a short strip above a framed panel.
    const bool fullWidth = page.art == QLatin1String("notice");
    const QRectF heading(28, 38, fullWidth ? 420 : 470, 34);
    p.setFont(fittedFont(houseFont(22, QFont::DemiBold), page.heading, heading.size(),
                         Qt::AlignLeft | Qt::AlignVCenter, 16));
    p.setPen(colour::night);
    p.drawText(heading, Qt::AlignLeft | Qt::AlignVCenter, page.heading);
    p.fillRect(QRectF(29, 74, 40, 3), colour::amber);

    drawArt(p, page.art, svgPath, merlinDir, words);
    if (fullWidth) {
        drawBody(p, QRectF(28, 88, 470, 54), page.blocks);
        // A frame around the place where the window puts the disclaimer box.
        drawPanel(p, QRectF(20, 146, 486, 268), colour::surface, colour::rule, 4);
    } else {
        // The body takes the left 300 pixels; the art uses the space to its right.
        drawBody(p, QRectF(28, 90, 300, 320), page.blocks);
    }
    return image;
}

} // namespace velk::art
