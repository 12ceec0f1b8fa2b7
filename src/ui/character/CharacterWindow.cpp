#include "CharacterWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

CharacterWindow::CharacterWindow(QSize size, bool translucent)
    : m_translucent(translucent)
{
    makeCompanionWindow(*this, translucent);
    setFixedSize(size);
    setMouseTracking(false);
}

void CharacterWindow::showFrame(const CharacterFrame& frame)
{
    // Held poses and glides hand in the same cached frame again and again.
    if (!m_image.isNull() && frame.image.cacheKey() == m_image.cacheKey())
        return;
    m_image = frame.image;
    m_shape = frame.shape;
    if (frame.deviceShape != m_deviceShape) {
        m_deviceShape = frame.deviceShape;
        applyShape();
    }
    update();
}

void CharacterWindow::applyShape()
{
    // With compositing the frame's own alpha gives the visible shape (a window shape there
    // would let some compositors leave stale pixels where it shrank); the pointer still
    // goes through the transparent pixels.
    setDeviceShape(*this, m_deviceShape, m_translucent);
}

void CharacterWindow::showEvent(QShowEvent* event)
{
    // A native window made again (a new screen, new flags) starts without a shape.
    applyShape();
    QWidget::showEvent(event);
}

void CharacterWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), m_image);
}

void CharacterWindow::mousePressEvent(QMouseEvent* event)
{
    const QPointF device = event->position() * m_image.devicePixelRatio();
    if (!m_deviceShape.contains(QPoint(int(std::floor(device.x())), int(std::floor(device.y())))))
        return;
    m_pressed = true;
    m_dragging = false;
    m_pressGlobal = event->globalPosition().toPoint();
    m_pressWindow = pos();
}

void CharacterWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint offset = event->globalPosition().toPoint() - m_pressGlobal;
    if (!m_dragging && offset.manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragging = true;
    move(m_pressWindow + offset);
    emit dragged();
}

void CharacterWindow::mouseReleaseEvent(QMouseEvent*)
{
    const bool click = m_pressed && !m_dragging;
    m_pressed = false;
    m_dragging = false;
    if (click)
        emit clicked();
}
