/*
 * Builds the character's window, which stays on top, never takes focus and can be dragged.
 * showFrame stores each frame's image and shape, and paintEvent copies that image. In the
 * non-translucent mode the shape also becomes the window mask. The mouse handlers share m_pressed
 * and m_dragging: a press inside the shape arms them, a move past the drag distance moves the
 * window and emits dragged, and a release that did not drag emits clicked.
 */
#include "CharacterWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

void makeCompanionWindow(QWidget& window, bool translucent)
{
    window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::NoDropShadowWindowHint);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setAttribute(Qt::WA_X11DoNotAcceptFocus);
    window.setAttribute(Qt::WA_TranslucentBackground, translucent);
    window.setFocusPolicy(Qt::NoFocus);
}

// With no X11 connection the answer is true, so windows are taken to be blended. A failed atom
// lookup gives false. Only screen 0's selection is asked about.
bool compositingManagerRuns()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return true;
    xcb_connection_t* connection = x11->connection();
    // A compositing manager owns the selection _NET_WM_CM_S<screen>.
    const QByteArray name = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()),
        nullptr);
    if (!atom)
        return false;
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    // A missing reply and an owner of XCB_NONE both mean no compositing manager.
    const bool runs = owner && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(atom);
    return runs;
}

CharacterWindow::CharacterWindow(QSize size, bool translucent)
    : m_translucent(translucent)
{
    makeCompanionWindow(*this, translucent);
    setFixedSize(size);
    setMouseTracking(false);
}

void applyShape(QWidget& window, const QRegion& shape)
{
    // The offscreen platform has no window shapes; the click test uses the region itself.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        window.setMask(shape);
}

void CharacterWindow::showFrame(const CharacterFrame& frame)
{
    m_image = frame.image;
    if (frame.shape != m_shape) {
        m_shape = frame.shape;
        // An empty region would remove the shape altogether and show the whole box.
        // With compositing the frame's own alpha gives the shape: a window shape there would
        // let some compositors show stale pixels where the shape shrank.
        if (!m_translucent)
            applyShape(*this, m_shape.isEmpty() ? QRegion(0, 0, 1, 1) : m_shape);
    }
    update();
}

void CharacterWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Source mode writes the image's alpha as it is instead of blending it over old pixels, so
    // pixels that became transparent are cleared.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), m_image);
}

void CharacterWindow::mousePressEvent(QMouseEvent* event)
{
    // In translucent mode no mask is set, but m_shape is still kept, so presses on transparent
    // pixels fail here.
    if (!m_shape.contains(event->position().toPoint()))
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
    // A press stays a possible click until the Manhattan distance reaches the drag distance. With
    // a distance of 10, (4, 5) stays a click and (6, 5) starts a drag. Once dragging has begun,
    // every later move follows.
    if (!m_dragging && offset.manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragging = true;
    // Adding the whole offset to the position at the press keeps the grabbed point under the
    // cursor.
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
