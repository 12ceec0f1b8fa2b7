#include "GnomeBannersSource.h"

#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <cstdlib>
#include <utility>

namespace {

const QString kKey = QStringLiteral("/org/gnome/desktop/notifications/show-banners");
const QString kDconfService = QStringLiteral("ca.desrt.dconf");
// Without a change signal (GSettings outside dconf) the switch is asked again when it is
// needed and its answer is older than this.
constexpr qint64 kFreshSeconds = 60;

QString gnomeSettingsTool()
{
    if (!qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QLatin1String("GNOME")))
        return {};
    return QStandardPaths::findExecutable(QStringLiteral("gsettings"));
}

} // namespace

GnomeBannersSource::GnomeBannersSource(const PresenceBus& session)
    : GnomeBannersSource(session, gnomeSettingsTool())
{}

GnomeBannersSource::GnomeBannersSource(const PresenceBus& session, QString tool)
    : m_tool(std::move(tool))
    , m_question(QStringLiteral("gsettings"), session)
{
    // GNOME's settings live in dconf, whose writer announces every change on the bus.
    if (!m_tool.isEmpty() && m_question.connection().isConnected()) {
        followDconfOwner();
        m_question.connection().connect(
            QString(), QStringLiteral("/ca/desrt/dconf/Writer/user"),
            QStringLiteral("ca.desrt.dconf.Writer"), QStringLiteral("Notify"), this,
            SLOT(dconfNotify(QString, QStringList, QString, QDBusMessage)));
    }
}

void GnomeBannersSource::followDconfOwner()
{
    // Any client may send a signal that looks like dconf's; only the one that owns its name
    // is dconf. The owner is asked once, without waiting, and then followed as it changes;
    // the answers arrive in the bus's order, so the last one is the owner.
    QDBusConnection& bus = m_question.connection();
    auto* owner =
        new QDBusServiceWatcher(kDconfService, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(owner, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                m_dconfOwner = newOwner;
            });
    QDBusMessage question = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
    question << kDconfService;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(question), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        // An error: nobody owns the name yet.
        if (reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String("s"))
            m_dconfOwner = reply.arguments().constFirst().toString();
    });
}

bool GnomeBannersSource::holds()
{
    if (!m_tool.isEmpty() &&
        (!m_askedAt.isValid() ||
         std::abs(m_askedAt.secsTo(m_question.clock().now())) >= kFreshSeconds))
        ask();
    return m_bannersOff;
}

void GnomeBannersSource::dconfNotify(const QString& prefix, const QStringList& changes,
                                     const QString&, const QDBusMessage& message)
{
    if (m_dconfOwner.isEmpty() || message.service() != m_dconfOwner)
        return;
    // A change of the key itself or of a folder above it.
    for (const QString& change : changes) {
        if (kKey.startsWith(prefix + change)) {
            m_askedAt = {};
            // The answer under way may predate this change.
            if (m_question.readyToAsk())
                ask();
            else
                m_askAgain = true;
            return;
        }
    }
}

void GnomeBannersSource::ask()
{
    if (m_tool.isEmpty() || !m_question.readyToAsk())
        return;
    m_question.setPending(true);
    m_askedAt = m_question.clock().now();
    auto* process = new QProcess(this);
    QTimer::singleShot(m_question.callTimeoutMs(), process, [this, process] {
        if (process->state() == QProcess::NotRunning)
            return;
        // Asked again after its rest, not at once.
        m_question.rest();
        m_askAgain = false;
        process->kill();
    });
    connect(process, &QProcess::finished, this,
            [this, process](int exitCode, QProcess::ExitStatus status) {
                process->deleteLater();
                if (status == QProcess::NormalExit && exitCode == 0) {
                    const QByteArray answer = process->readAllStandardOutput().trimmed();
                    if (answer == "true" || answer == "false")
                        m_bannersOff = answer == "false";
                    else
                        m_question.reject(QStringLiteral("show-banners with \"%1\"")
                                              .arg(QString::fromUtf8(answer.left(40))));
                }
                answered();
            });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return;
        process->deleteLater();
        answered();
    });
    process->start(m_tool,
                   {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.notifications"),
                    QStringLiteral("show-banners")});
}

void GnomeBannersSource::answered()
{
    m_question.setPending(false);
    if (std::exchange(m_askAgain, false))
        ask();
}
