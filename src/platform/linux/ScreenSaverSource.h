#pragma once

#include "BusPresenceSource.h"

// A screensaver on the session bus that says whether it runs (and so locks the screen):
// org.freedesktop.ScreenSaver (KDE, xfce4-screensaver) or org.gnome.ScreenSaver, both of one
// shape. Asked at start and when the service appears; kept from its ActiveChanged.
class ScreenSaverSource : public BusPresenceSource {
    Q_OBJECT

public:
    ScreenSaverSource(const PresenceBus& session, const QString& service, const QString& path);

private slots:
    void activeChanged(bool active);

private:
    void ask() override;

    QString m_service;
    QString m_path;
};
