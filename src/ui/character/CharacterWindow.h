#pragma once

#include "CharacterRenderer.h"

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWidget>

// The character's own window: exactly its frame, frameless, above other windows, never in
// the task bar and never taking the keyboard focus. Its shape follows the drawn frame. A
// press and release on the shape is a click; pressing the left button and moving drags it.
class CharacterWindow : public QWidget {
    Q_OBJECT
public:
    // `translucent`: a compositing window manager blends the soft edges, and only the
    // pointer follows the shape (presses on transparent pixels reach the window below);
    // otherwise the frames come with solid edges and the window itself takes the shape.
    CharacterWindow(QSize size, bool translucent);

    // Shows a frame; a frame with the picture already shown costs nothing.
    void showFrame(const CharacterFrame& frame);
    const QImage& frameImage() const { return m_image; }
    // The shape in logical pixels and in device pixels (as the window system has it).
    const QRegion& shape() const { return m_shape; }
    const QRegion& deviceShape() const { return m_deviceShape; }

signals:
    void clicked();
    void dragged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyShape();

    bool m_translucent;
    QImage m_image;
    QRegion m_shape;
    QRegion m_deviceShape;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressGlobal;
    QPoint m_pressWindow;
};

// Window flags and attributes shared by the character's windows.
void makeCompanionWindow(QWidget& window, bool translucent);

// Gives a window its shape in device pixels, the window's own pixels in the window system,
// so that it is exact at any device pixel ratio. `inputOnly`: only the pointer follows the
// shape (a blended window keeps its rectangle for drawing); otherwise the window is cut to
// it. Platforms without window shapes (offscreen, Wayland) are left alone. X11 and Windows
// each have their own (CompanionWindowX11.cpp, CompanionWindowWindows.cpp).
void setDeviceShape(QWidget& window, const QRegion& shape, bool inputOnly);

// Whether a compositing window manager runs on the display (X11); on platforms without
// the question (offscreen, Wayland, Windows) windows are taken to be blended.
bool compositingManagerRuns();
