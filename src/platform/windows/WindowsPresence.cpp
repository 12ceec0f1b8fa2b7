#include "WindowsPresence.h"

#include <windows.h>

#include <shellapi.h>
#include <wtsapi32.h>

namespace {

const wchar_t* const kWindowClass = L"VELK session watcher";

LRESULT CALLBACK watcherProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_WTSSESSION_CHANGE) {
        auto* presence =
            reinterpret_cast<WindowsPresence*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (presence)
            presence->sessionChanged(unsigned(wParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND createWatcher(WindowsPresence* presence)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = watcherProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kWindowClass;
    RegisterClassW(&windowClass);
    // A message-only window: never shown, but the thread's event loop (Qt's) delivers to it.
    HWND window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  instance, nullptr);
    if (!window)
        return nullptr;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(presence));
    WTSRegisterSessionNotification(window, NOTIFY_FOR_THIS_SESSION);
    return window;
}

} // namespace

WindowsPresence::WindowsPresence()
    : m_window(createWatcher(this))
{}

WindowsPresence::~WindowsPresence()
{
    if (!m_window)
        return;
    HWND window = static_cast<HWND>(m_window);
    WTSUnRegisterSessionNotification(window);
    DestroyWindow(window);
}

void WindowsPresence::sessionChanged(unsigned code)
{
    if (code == WTS_SESSION_LOCK)
        m_sessionLocked = true;
    else if (code == WTS_SESSION_UNLOCK)
        m_sessionLocked = false;
}

bool WindowsPresence::isBusy()
{
    QUERY_USER_NOTIFICATION_STATE state = QUNS_ACCEPTS_NOTIFICATIONS;
    if (FAILED(SHQueryUserNotificationState(&state)))
        return false;
    switch (state) {
    case QUNS_BUSY:                    // a full-screen window has the focus
    case QUNS_RUNNING_D3D_FULL_SCREEN: // a game or a film in exclusive full screen
    case QUNS_PRESENTATION_MODE:       // the person has said they present
    case QUNS_QUIET_TIME:              // quiet hours: do not disturb
    case QUNS_APP:                     // a full-screen app of the Store
        return true;
    default:
        return false;
    }
}

bool WindowsPresence::isScreenLocked()
{
    if (m_sessionLocked)
        return true;
    BOOL screenSaverRuns = FALSE;
    SystemParametersInfoW(SPI_GETSCREENSAVERRUNNING, 0, &screenSaverRuns, 0);
    return screenSaverRuns != FALSE;
}

std::optional<qint64> WindowsPresence::idleSeconds()
{
    LASTINPUTINFO input = {};
    input.cbSize = sizeof(input);
    if (!GetLastInputInfo(&input))
        return std::nullopt;
    // Both are milliseconds since boot in 32 bits; the unsigned difference survives the wrap
    // after 49.7 days.
    const DWORD elapsed = GetTickCount() - input.dwTime;
    return qint64(elapsed / 1000);
}
