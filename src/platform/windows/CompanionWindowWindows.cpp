#include "platform/windows/WindowRegion.h"
#include "ui/character/CharacterWindow.h"

#include <QGuiApplication>

#include <windows.h>

// The character's windows on Windows. Qt makes a frameless translucent window a layered
// window that Windows blends with per-pixel alpha; a tool window gets no task bar button and
// stays above the others. Windows has no compositor to ask about: it always blends.

void makeCompanionWindow(QWidget& window, bool translucent)
{
    window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setAttribute(Qt::WA_TranslucentBackground, translucent);
    window.setFocusPolicy(Qt::NoFocus);
}

bool compositingManagerRuns()
{
    return true;
}

void setDeviceShape(QWidget& window, const QRegion& shape, bool)
{
    // Only the Windows platform's windows are window handles (not the offscreen one's).
    if (!window.testAttribute(Qt::WA_WState_Created) ||
        QGuiApplication::platformName() != QLatin1String("windows"))
        return;
    // The window region, in device pixels, both cuts the window and decides where the mouse
    // reaches it. A blended window needs it too: its transparent pixels would let the mouse
    // through on Windows itself, but not everywhere the program runs (Wine asks the window's
    // region), and the region drops only pixels too faint to see.
    HRGN region = windowRegion(shape);
    // The window owns the region once it has taken it.
    if (!SetWindowRgn(reinterpret_cast<HWND>(window.winId()), region, TRUE))
        DeleteObject(region);
}
