#pragma once

#include "AskedService.h"
#include "PresenceSource.h"

#include <QStringList>

// Do Not Disturb as GNOME keeps it: the setting show-banners of org.gnome.desktop.notifications,
// read with the gsettings tool, on a GNOME desktop only. Asked when a reading finds its answer
// a minute old or has none, and when dconf announces a change of the key.
class GnomeBannersSource : public QObject, public PresenceSource {
    Q_OBJECT

public:
    explicit GnomeBannersSource(const PresenceBus& session);

    bool holds() override;

private slots:
    void dconfNotify(const QString& prefix, const QStringList& changes, const QString& tag);

private:
    void ask();

    // The gsettings tool on a GNOME desktop, empty elsewhere.
    QString m_tool;
    AskedService m_question;
    QDateTime m_askedAt;
    bool m_bannersOff = false;
};
