#pragma once

#include "platform/linux/PresenceSource.h"

#include <QAbstractNativeEventFilter>

#include <cstdint>

// xscreensaver blanks or locks the screen. It announces nothing on the bus: its state is the
// root window's property _SCREENSAVER_STATUS, read at start and again whenever the X server
// reports that the property changed. Nothing without X11.
class X11ScreenSaverSource : public PresenceSource, public QAbstractNativeEventFilter {
public:
    X11ScreenSaverSource();
    ~X11ScreenSaverSource() override;
    X11ScreenSaverSource(const X11ScreenSaverSource&) = delete;
    X11ScreenSaverSource& operator=(const X11ScreenSaverSource&) = delete;

    bool holds() override { return m_locked; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void read();

    uint32_t m_root = 0;
    uint32_t m_status = 0;
    uint32_t m_lock = 0;
    uint32_t m_blank = 0;
    bool m_locked = false;
};
