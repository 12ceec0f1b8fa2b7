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
    // `translucent`: a compositing window manager blends the soft edges (the window keeps
    // its rectangle, and presses on its transparent pixels are ignored); otherwise the
    // frames come with solid edges and only the shape shows.
    CharacterWindow(QSize size, bool translucent);

    void showFrame(const CharacterFrame& frame);
    const QImage& frameImage() const { return m_image; }
    const QRegion& shape() const { return m_shape; }

signals:
    void clicked();
    void dragged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_translucent;
    QImage m_image;
    QRegion m_shape;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressGlobal;
    QPoint m_pressWindow;
};

// Window flags and attributes shared by the character's windows.
void makeCompanionWindow(QWidget& window, bool translucent);

// Gives a window its shape (where the platform has window shapes).
void applyShape(QWidget& window, const QRegion& shape);

// Whether a compositing window manager runs on the display (X11); on platforms without
// the question (offscreen, Wayland) windows are taken to be blended.
bool compositingManagerRuns();
