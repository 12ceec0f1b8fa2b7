#pragma once

#include "AskedService.h"
#include "PresenceSource.h"

#include <QDBusMessage>
#include <QStringList>

// Do Not Disturb as GNOME keeps it: the setting show-banners of org.gnome.desktop.notifications,
// read with the gsettings tool, on a GNOME desktop only. Asked when a reading finds its answer
// a minute old or has none, and when dconf announces a change of the key.
//
// Each question starts a process, so only dconf itself may prompt one: its change signals are
// taken from the owner of dconf's name alone, and a burst of them costs one question in flight
// and one after it, never one each.
class GnomeBannersSource : public QObject, public PresenceSource {
    Q_OBJECT

public:
    explicit GnomeBannersSource(const PresenceBus& session);
    // Asks with `tool` (a program that prints "true" or "false" as gsettings does), whatever
    // the desktop; none: never asks.
    GnomeBannersSource(const PresenceBus& session, QString tool);

    bool holds() override;

private slots:
    void dconfNotify(const QString& prefix, const QStringList& changes, const QString& tag,
                     const QDBusMessage& message);

private:
    void followDconfOwner();
    void ask();
    void answered();

    // The gsettings tool on a GNOME desktop, empty elsewhere.
    QString m_tool;
    AskedService m_question;
    QDateTime m_askedAt;
    bool m_bannersOff = false;
    // The unique name of the connection that owns dconf's name; empty while nobody does or
    // before the bus has said.
    QString m_dconfOwner;
    // A change was announced while a question was under way: ask again once it has ended.
    bool m_askAgain = false;
};
