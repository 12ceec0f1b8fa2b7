#pragma once

#include <QDBusVariant>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

class QMenu;

// One picture of an icon as a StatusNotifierItem host takes it: width, height and ARGB32 in
// network byte order.
struct SniPicture {
    int width = 0;
    int height = 0;
    QByteArray argb;
};

struct SniToolTip {
    QString iconName;
    QList<SniPicture> pictures;
    QString title;
    QString text;
};

// A menu entry and its entries, as the dbusmenu protocol lays a menu out.
struct DbusMenuEntry {
    int id = 0;
    QVariantMap properties;
    QList<QDBusVariant> children;
};

struct DbusMenuEntryProperties {
    int id = 0;
    QVariantMap properties;
};

// VELK's icon on a StatusNotifierItem host (KDE Plasma, the Xfce panel, GNOME's AppIndicator
// extension), told over the session bus, with its menu laid out for the host to draw. Qt does
// the same for a host that is there when the program starts, but never for one that comes
// later; this one is registered when a host appears while VELK runs.
class StatusNotifierItem : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconName READ emptyText)
    Q_PROPERTY(QList<SniPicture> IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ emptyText)
    Q_PROPERTY(QList<SniPicture> OverlayIconPixmap READ noPictures)
    Q_PROPERTY(QString AttentionIconName READ emptyText)
    Q_PROPERTY(QList<SniPicture> AttentionIconPixmap READ noPictures)
    Q_PROPERTY(QString AttentionMovieName READ emptyText)
    Q_PROPERTY(SniToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menuPath)

public:
    // The menu's actions are the entries; `activated` gets a left click (true) or a middle
    // click (false).
    StatusNotifierItem(QMenu& menu, std::function<void(bool primary)> activated,
                       QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    // Puts the item on the session bus and registers it with the watcher; false when the bus
    // or the watcher refused.
    bool registerWithWatcher();

    void setIcon(const QIcon& icon);
    void setToolTip(const QString& tip);
    // The menu's entries changed (a caption, say): the host reads them again.
    void menuChanged();

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return QStringLiteral("velk"); }
    QString title() const { return QStringLiteral("VELK"); }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    QString emptyText() const { return {}; }
    QList<SniPicture> iconPixmap() const { return m_pictures; }
    QList<SniPicture> noPictures() const { return {}; }
    SniToolTip toolTip() const;
    bool itemIsMenu() const { return false; }
    QDBusObjectPath menuPath() const;

public slots:
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString& orientation);

signals:
    void NewIcon();
    void NewToolTip();
    void NewStatus(const QString& status);
    void NewTitle();

private:
    QMenu& m_menu;
    std::function<void(bool)> m_activated;
    QList<SniPicture> m_pictures;
    QString m_tip;
    QString m_service;
    class DbusMenu* m_dbusMenu = nullptr;
};

Q_DECLARE_METATYPE(SniPicture)
Q_DECLARE_METATYPE(SniToolTip)
Q_DECLARE_METATYPE(DbusMenuEntry)
Q_DECLARE_METATYPE(DbusMenuEntryProperties)
