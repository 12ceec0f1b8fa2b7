#include "BalloonWindow.h"

#include <QApplication>
#include <QBitmap>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "CharacterWindow.h"

namespace {
constexpr int padding = 10;
constexpr int radius = 10;
constexpr int tailHeight = 12;
constexpr int tailHalfWidth = 7;
// The tail reaches a little into the character's frame, towards its head or feet.
constexpr int tailOverlap = 4;
const QColor fill(255, 253, 231);
const QColor border(64, 64, 64);
const QColor linkColour(0, 51, 153);
// Between the words and the choice under them.
constexpr int choiceGap = 6;
} // namespace

BalloonWindow::BalloonWindow(bool translucent)
    : m_translucent(translucent)
{
    makeCompanionWindow(*this, translucent);
    // For the pointing hand over a choice.
    setMouseTracking(true);
    m_font = QApplication::font();
    m_font.setPointSizeF(std::max(10.0, m_font.pointSizeF()));
    if (!translucent) {
        // Pixels on the cut edge blend with the balloon colour, never with black.
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, fill);
        setPalette(palette);
        setAutoFillBackground(true);
    }
}

void BalloonWindow::setWords(const QStringList& words)
{
    m_words = words;
    m_revealed = 0;
    m_lines.clear();
    const QFontMetrics metrics(m_font);
    const int space = metrics.horizontalAdvance(QLatin1Char(' '));
    int lineWidth = 0;
    int widest = 0;
    for (int i = 0; i < words.size(); ++i) {
        const int w = metrics.horizontalAdvance(words[i]);
        if (m_lines.empty() || lineWidth + space + w > maximumTextWidth) {
            m_lines.push_back({});
            lineWidth = w;
        } else {
            lineWidth += space + w;
        }
        m_lines.back().push_back(i);
        widest = std::max(widest, lineWidth);
    }
    m_textSize = QSize(widest, int(std::max<size_t>(1, m_lines.size())) * metrics.lineSpacing());
    m_choiceRect = {};
    if (!m_choice.isEmpty()) {
        // The choice sits on a line of its own at the right, like a link under a message.
        const int choiceWidth = metrics.horizontalAdvance(m_choice);
        m_textSize.setWidth(std::max(m_textSize.width(), choiceWidth));
        m_choiceRect =
            QRect(padding + m_textSize.width() - choiceWidth,
                  padding + m_textSize.height() + choiceGap, choiceWidth, metrics.height());
        m_textSize.setHeight(m_textSize.height() + choiceGap + metrics.height());
    }
    setFixedSize(m_textSize.width() + 2 * padding + 1,
                 m_textSize.height() + 2 * padding + tailHeight + 1);
    update();
}

void BalloonWindow::revealWords(int count)
{
    m_revealed = std::clamp(count, 0, int(m_words.size()));
    update();
}

QString BalloonWindow::shownText() const
{
    return m_words.mid(0, m_revealed).join(QLatin1Char(' '));
}

void BalloonWindow::placeBeside(const QRect& character, const QRect& screen)
{
    const int w = width();
    const int h = height();
    m_above = character.top() + tailOverlap - h >= screen.top();
    const int y =
        m_above ? character.top() + tailOverlap - h : character.bottom() + 1 - tailOverlap;
    const int centre = character.center().x();
    const int x =
        std::clamp(centre - w / 2, screen.left(), std::max(screen.left(), screen.right() + 1 - w));
    m_tailX = std::clamp(centre - x, radius + tailHalfWidth,
                         std::max(radius + tailHalfWidth, w - radius - tailHalfWidth - 1));
    move(x, y);
    // Below the character the tail comes first, and everything inside moves down by it.
    if (!m_choice.isEmpty()) {
        const QFontMetrics metrics(m_font);
        m_choiceRect.moveTop((m_above ? 0 : tailHeight) + padding + m_textSize.height() -
                             metrics.height());
    }
    updateShape();
    update();
}

void BalloonWindow::updateShape()
{
    const QRectF body(0.5, m_above ? 0.5 : tailHeight + 0.5, width() - 1,
                      height() - tailHeight - 1);
    QPainterPath box;
    box.addRoundedRect(body, radius, radius);
    QPainterPath tail;
    if (m_above) {
        tail.moveTo(m_tailX - tailHalfWidth, body.bottom() - 1);
        tail.lineTo(m_tailX - tailHalfWidth / 2.0, height() - 0.5);
        tail.lineTo(m_tailX + tailHalfWidth, body.bottom() - 1);
    } else {
        tail.moveTo(m_tailX - tailHalfWidth, body.top() + 1);
        tail.lineTo(m_tailX - tailHalfWidth / 2.0, 0.5);
        tail.lineTo(m_tailX + tailHalfWidth, body.top() + 1);
    }
    tail.closeSubpath();
    m_outline = box.united(tail).simplified();

    // Without compositing the window takes the balloon's shape, so that no box shows
    // around it; with compositing the transparent corners do that, and only the pointer
    // follows the shape. It is drawn in device pixels, exact at any ratio. The window's
    // device size is its size times the ratio rounded, half a pixel more at some ratios:
    // the outline is stretched to that size, so that the shape reaches every edge.
    const QSize device = size() * devicePixelRatioF();
    QBitmap bits(device);
    bits.fill(Qt::color0);
    QPainter painter(&bits);
    painter.scale(qreal(device.width()) / width(), qreal(device.height()) / height());
    painter.setPen(QPen(Qt::color1, 1.5));
    painter.setBrush(Qt::color1);
    painter.drawPath(m_outline);
    painter.end();
    m_deviceShape = QRegion(bits);
    setDeviceShape(*this, m_deviceShape, m_translucent);
}

void BalloonWindow::showEvent(QShowEvent* event)
{
    setDeviceShape(*this, m_deviceShape, m_translucent);
    QWidget::showEvent(event);
}

void BalloonWindow::mousePressEvent(QMouseEvent* event)
{
    // A generous target: the choice's line across the balloon's width.
    const QRect target(0, m_choiceRect.top() - choiceGap / 2, width(),
                       m_choiceRect.height() + choiceGap);
    if (!m_choiceRect.isEmpty() && target.contains(event->position().toPoint())) {
        event->accept();
        emit choiceClicked();
        return;
    }
    QWidget::mousePressEvent(event);
}

void BalloonWindow::mouseMoveEvent(QMouseEvent* event)
{
    const bool over = !m_choiceRect.isEmpty() &&
                      m_choiceRect.adjusted(-4, -4, 4, 4).contains(event->position().toPoint());
    setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void BalloonWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_translucent) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    painter.setPen(QPen(border, 1.5));
    painter.setBrush(fill);
    painter.drawPath(m_outline);

    painter.setFont(m_font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(m_font);
    const int top = (m_above ? 0 : tailHeight) + padding;
    for (size_t line = 0; line < m_lines.size(); ++line) {
        QStringList shown;
        for (int index : m_lines[line])
            if (index < m_revealed)
                shown << m_words[index];
        if (shown.isEmpty())
            break;
        painter.drawText(
            QPoint(padding, top + int(line) * metrics.lineSpacing() + metrics.ascent()),
            shown.join(QLatin1Char(' ')));
    }
    if (!m_choice.isEmpty()) {
        QFont underlined = m_font;
        underlined.setUnderline(true);
        painter.setFont(underlined);
        painter.setPen(linkColour);
        painter.drawText(m_choiceRect, Qt::AlignLeft | Qt::AlignTop, m_choice);
    }
}
