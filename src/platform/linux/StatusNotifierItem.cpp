/*
 * Puts the tray icon on the session bus as a StatusNotifierItem, with its menu exported by
 * DbusMenu. registerWithWatcher claims a per-process name, exports both objects and announces the
 * item to the watcher. The host then reads pictures, tool tip and menu path, and calls back
 * Activate, SecondaryActivate or ContextMenu. setIcon, setToolTip and menuChanged store new state
 * and emit the signals that make the host read it again. The streaming operators give the custom
 * types their wire shape; they are registered in the constructor, before anything is exported.
 */
#include "StatusNotifierItem.h"

#include <QAction>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QImage>
#include <QMenu>
#include <QtEndian>

namespace {

const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kMenuPath = QStringLiteral("/MenuBar");

} // namespace

// Field order is wire order: width, height, then the pixel bytes. operator>> reads them back in
// the same order.
QDBusArgument& operator<<(QDBusArgument& argument, const SniPicture& picture)
{
    argument.beginStructure();
    argument << picture.width << picture.height << picture.argb;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SniPicture& picture)
{
    argument.beginStructure();
    argument >> picture.width >> picture.height >> picture.argb;
    argument.endStructure();
    return argument;
}

// The tool tip fields go in this order: icon name, pictures, title, text.
QDBusArgument& operator<<(QDBusArgument& argument, const SniToolTip& tip)
{
    argument.beginStructure();
    argument << tip.iconName << tip.pictures << tip.title << tip.text;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SniToolTip& tip)
{
    argument.beginStructure();
    argument >> tip.iconName >> tip.pictures >> tip.title >> tip.text;
    argument.endStructure();
    return argument;
}

// Each child is a variant that holds another entry, so the layout nests to any depth. The element
// type is given explicitly, so an empty child list still carries the right signature.
QDBusArgument& operator<<(QDBusArgument& argument, const DbusMenuEntry& entry)
{
    argument.beginStructure();
    argument << entry.id << entry.properties;
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    for (const QDBusVariant& child : entry.children)
        argument << child;
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DbusMenuEntry& entry)
{
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.beginArray();
    entry.children.clear();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        entry.children.append(child);
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DbusMenuEntryProperties& entry)
{
    argument.beginStructure();
    argument << entry.id << entry.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DbusMenuEntryProperties& entry)
{
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.endStructure();
    return argument;
}

// The menu as the dbusmenu protocol gives it to a host: entry 0 is the menu itself, the others
// its actions counted from 1 in order, separators included, each submenu's actions right after
// the entry that opens it.
class DbusMenu : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    // The menu is held by reference and walked again on every call, so it must outlive this
    // object. Only the revision is kept between calls.
    DbusMenu(QMenu& menu, QObject* parent)
        : QObject(parent)
        , m_menu(menu)
    {}

    uint version() const { return 3; }
    QString textDirection() const { return QStringLiteral("ltr"); }
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

    // Each change raises the revision and tells the host to fetch the layout again from the root
    // (parent 0). Starting from 1, the first change announces 2.
    void changed() { emit LayoutUpdated(++m_revision, 0); }

public slots:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   DbusMenuEntry& layout)
    {
        Q_UNUSED(propertyNames);
        // Ids are recomputed from the menu on each call, so after a change an id can name another
        // action. The returned revision lets the host tell the layouts apart.
        layout = entryLayout(parentId, recursionDepth, entries());
        return m_revision;
    }

    QList<DbusMenuEntryProperties> GetGroupProperties(const QList<int>& ids,
                                                      const QStringList& propertyNames)
    {
        Q_UNUSED(propertyNames);
        QList<DbusMenuEntryProperties> answer;
        for (int id : ids) {
            // Unknown ids are left out of the answer rather than sent with empty properties. Id 0
            // is the root and is always included.
            if (id == 0 || action(id) != nullptr)
                answer.append({id, propertiesOf(id)});
        }
        return answer;
    }

    QDBusVariant GetProperty(int id, const QString& name)
    {
        // An unknown id or property name yields an invalid QVariant rather than an error.
        return QDBusVariant(propertiesOf(id).value(name));
    }

    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp)
    {
        Q_UNUSED(data);
        Q_UNUSED(timestamp);
        // Any event other than "clicked" is ignored.
        if (eventId != QLatin1String("clicked"))
            return;
        // After the host's call has been answered: the action may open a window or a modal
        // box, or end the program.
        if (QAction* chosen = action(id); chosen != nullptr && chosen->isEnabled())
            QMetaObject::invokeMethod(chosen, &QAction::trigger, Qt::QueuedConnection);
    }

    bool AboutToShow(int id)
    {
        Q_UNUSED(id);
        // Returning false tells the host that it need not fetch the layout again before showing;
        // changes are announced through LayoutUpdated instead.
        return false;
    }

    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors)
    {
        Q_UNUSED(ids);
        idErrors.clear();
        return {};
    }

signals:
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    // Walks depth first, each action followed at once by its submenu's actions, which fixes the
    // ids. For a menu A, B (with submenu C, D), E, the ids are A 1, B 2, C 3, D 4, E 5.
    static void addEntries(const QMenu& menu, QList<QAction*>& all)
    {
        for (QAction* entry : menu.actions()) {
            all.append(entry);
            if (const QMenu* submenu = entry->menu())
                addEntries(*submenu, all);
        }
    }
    // Every entry, in the order of their ids.
    QList<QAction*> entries() const
    {
        QList<QAction*> all;
        addEntries(m_menu, all);
        return all;
    }

    QAction* action(int id) const
    {
        const QList<QAction*> all = entries();
        // Ids start at 1 because 0 is the root; any id out of range, negative ones included, gives
        // null.
        return id >= 1 && id <= all.size() ? all.at(id - 1) : nullptr;
    }

    // An entry with its children to `depth` levels (-1: all).
    DbusMenuEntry entryLayout(int id, int depth, const QList<QAction*>& all) const
    {
        DbusMenuEntry layout;
        layout.id = id;
        layout.properties = propertiesOf(id);
        // Only the root and actions with a submenu have children. A plain action, an unknown id or
        // depth 0 returns just its own properties; a depth of -1 never reaches 0, so the whole
        // tree is given.
        const QMenu* menu = id == 0                       ? &m_menu
                            : id >= 1 && id <= all.size() ? all.at(id - 1)->menu()
                                                          : nullptr;
        if (menu == nullptr || depth == 0)
            return layout;
        for (QAction* child : menu->actions()) {
            // The child's id is its position in the depth-first list plus one, which is what
            // action() resolves back.
            const int childId = int(all.indexOf(child)) + 1;
            layout.children.append(
                QDBusVariant(QVariant::fromValue(entryLayout(childId, depth - 1, all))));
        }
        return layout;
    }

    QVariantMap propertiesOf(int id) const
    {
        if (id == 0)
            return {{QStringLiteral("children-display"), QStringLiteral("submenu")}};
        const QAction* entry = action(id);
        if (entry == nullptr)
            return {};
        if (entry->isSeparator())
            return {{QStringLiteral("type"), QStringLiteral("separator")},
                    {QStringLiteral("visible"), entry->isVisible()}};
        // For example, "Save_As &Now" becomes "Save__As _Now": literal underscores are doubled
        // first, then each ampersand becomes the mnemonic underscore.
        QString label = entry->text();
        // dbusmenu marks a mnemonic with an underscore where Qt uses an ampersand.
        label.replace(QLatin1Char('_'), QStringLiteral("__"))
            .replace(QLatin1Char('&'), QLatin1Char('_'));
        QVariantMap properties{{QStringLiteral("label"), label},
                               {QStringLiteral("enabled"), entry->isEnabled()},
                               {QStringLiteral("visible"), entry->isVisible()}};
        if (entry->menu() != nullptr)
            properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
        return properties;
    }

    QMenu& m_menu;
    uint m_revision = 1;
};

StatusNotifierItem::StatusNotifierItem(QMenu& menu, std::function<void(bool)> activated,
                                       QObject* parent)
    : QObject(parent)
    , m_menu(menu)
    , m_activated(std::move(activated))
    , m_dbusMenu(new DbusMenu(menu, this))
{
    // The static initialiser runs once per process, however many items are made.
    static const bool typesRegistered = [] {
        qDBusRegisterMetaType<SniPicture>();
        qDBusRegisterMetaType<QList<SniPicture>>();
        qDBusRegisterMetaType<SniToolTip>();
        qDBusRegisterMetaType<DbusMenuEntry>();
        qDBusRegisterMetaType<DbusMenuEntryProperties>();
        qDBusRegisterMetaType<QList<DbusMenuEntryProperties>>();
        return true;
    }();
    Q_UNUSED(typesRegistered);
}

StatusNotifierItem::~StatusNotifierItem()
{
    // An empty name means registration never completed, so there is nothing to remove.
    if (m_service.isEmpty())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(kMenuPath);
    bus.unregisterObject(kItemPath);
    // Leaving the name tells the watcher, and through it the host, that the icon has gone.
    bus.unregisterService(m_service);
}

bool StatusNotifierItem::registerWithWatcher()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const auto exported = QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                          QDBusConnection::ExportAllProperties;
    // The name and objects are registered only once; a later call only sends the registration to
    // the watcher again. A pid of 4242 gives org.kde.StatusNotifierItem-4242-1.
    if (m_service.isEmpty()) {
        const QString service = QStringLiteral("org.kde.StatusNotifierItem-%1-1")
                                    .arg(QCoreApplication::applicationPid());
        if (!bus.registerService(service) || !bus.registerObject(kItemPath, this, exported) ||
            !bus.registerObject(kMenuPath, m_dbusMenu, exported))
            return false;
        m_service = service;
    }
    // Not waited for: the watcher asks the item for its properties while it registers it.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.kde.StatusNotifierWatcher"),
        QStringLiteral("RegisterStatusNotifierItem"));
    call << m_service;
    // The result says only that the message was queued, not that the watcher accepted it.
    return bus.send(call);
}

void StatusNotifierItem::setIcon(const QIcon& icon)
{
    m_pictures.clear();
    // Each size gives one picture for the host to choose from; a size the icon cannot render gives
    // a null image and is skipped.
    for (int size : {16, 22, 24, 32, 48, 64}) {
        const QImage image =
            icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull())
            continue;
        SniPicture picture{image.width(), image.height(), {}};
        picture.argb.resize(image.width() * image.height() * 4);
        // ARGB32 stores each pixel as one native 32-bit word, while the protocol wants the bytes
        // in network order (A, R, G, B), so each word is written big-endian.
        auto* out = reinterpret_cast<quint32*>(picture.argb.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                *out++ = qToBigEndian(line[x]);
        }
        m_pictures.append(picture);
    }
    emit NewIcon();
}

void StatusNotifierItem::setToolTip(const QString& tip)
{
    m_tip = tip;
    emit NewToolTip();
}

void StatusNotifierItem::menuChanged()
{
    m_dbusMenu->changed();
}

SniToolTip StatusNotifierItem::toolTip() const
{
    return {QString(), {}, m_tip, QString()};
}

QDBusObjectPath StatusNotifierItem::menuPath() const
{
    return QDBusObjectPath(kMenuPath);
}

void StatusNotifierItem::Activate(int, int)
{
    // `m_activated` receives true for the primary activation and false for the secondary one.
    if (m_activated)
        m_activated(true);
}

void StatusNotifierItem::SecondaryActivate(int, int)
{
    if (m_activated)
        m_activated(false);
}

void StatusNotifierItem::ContextMenu(int x, int y)
{
    // For hosts that leave the menu to the item.
    m_menu.popup(QPoint(x, y));
}

void StatusNotifierItem::Scroll(int, const QString&) {}

#include "StatusNotifierItem.moc"
