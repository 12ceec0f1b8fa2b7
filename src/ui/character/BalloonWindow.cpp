#include "BalloonWindow.h"

#include <QApplication>
#include <QBitmap>
#include <QFontMetrics>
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
} // namespace

BalloonWindow::BalloonWindow(bool translucent)
    : m_translucent(translucent)
{
    makeCompanionWindow(*this, translucent);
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
}
