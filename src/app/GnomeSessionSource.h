#pragma once

#include "AskedService.h"
#include "PresenceSource.h"

class QDBusObjectPath;

// GNOME's idle inhibitors (a film or a presentation that keeps the screen awake):
// org.gnome.SessionManager's IsInhibited for "idle". Asked at start, when the service appears
// and whenever an inhibitor is added or removed.
class GnomeSessionSource : public QObject, public PresenceSource {
    Q_OBJECT

public:
    explicit GnomeSessionSource(const PresenceBus& session);

    bool holds() override { return m_idleInhibited; }
    void askAgainIfUnanswered() override { m_question.askAgainIfUnanswered(); }

private slots:
    void inhibitorsChanged(const QDBusObjectPath& inhibitor);

private:
    void ask();

    AskedService m_question;
    bool m_idleInhibited = false;
};
