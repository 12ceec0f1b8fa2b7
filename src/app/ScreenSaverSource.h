#pragma once

#include "AskedService.h"
#include "PresenceSource.h"

// A screensaver on the session bus that says whether it runs (and so locks the screen):
// org.freedesktop.ScreenSaver (KDE, xfce4-screensaver) or org.gnome.ScreenSaver, both of one
// shape. Asked at start and when the service appears; kept from its ActiveChanged.
class ScreenSaverSource : public QObject, public PresenceSource {
    Q_OBJECT

public:
    ScreenSaverSource(const PresenceBus& session, const QString& service, const QString& path);

    bool holds() override { return m_active; }
    void askAgainIfUnanswered() override { m_question.askAgainIfUnanswered(); }

private slots:
    void activeChanged(bool active);

private:
    void ask();

    QString m_service;
    QString m_path;
    AskedService m_question;
    bool m_active = false;
};
