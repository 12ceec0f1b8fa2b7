#include "GnomeBannersSource.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <cstdlib>

namespace {

const QString kKey = QStringLiteral("/org/gnome/desktop/notifications/show-banners");
// Without a change signal (GSettings outside dconf) the switch is asked again when it is
// needed and its answer is older than this.
constexpr qint64 kFreshSeconds = 60;

} // namespace

GnomeBannersSource::GnomeBannersSource(const PresenceBus& session)
    : m_question(QStringLiteral("gsettings"), session)
{
    if (qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QLatin1String("GNOME")))
        m_tool = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    // GNOME's settings live in dconf, whose writer announces every change on the bus.
    if (!m_tool.isEmpty() && m_question.connection().isConnected()) {
        m_question.connection().connect(QString(), QStringLiteral("/ca/desrt/dconf/Writer/user"),
                                        QStringLiteral("ca.desrt.dconf.Writer"),
                                        QStringLiteral("Notify"), this,
                                        SLOT(dconfNotify(QString, QStringList, QString)));
    }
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
                                     const QString&)
{
    // A change of the key itself or of a folder above it.
    for (const QString& change : changes) {
        if (kKey.startsWith(prefix + change)) {
            m_askedAt = {};
            ask();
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
        m_question.rest();
        process->kill();
    });
    connect(process, &QProcess::finished, this,
            [this, process](int exitCode, QProcess::ExitStatus status) {
                process->deleteLater();
                m_question.setPending(false);
                if (status != QProcess::NormalExit || exitCode != 0)
                    return;
                const QByteArray answer = process->readAllStandardOutput().trimmed();
                if (answer == "true" || answer == "false")
                    m_bannersOff = answer == "false";
                else
                    m_question.reject(QStringLiteral("show-banners with \"%1\"")
                                          .arg(QString::fromUtf8(answer.left(40))));
            });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return;
        process->deleteLater();
        m_question.setPending(false);
    });
    process->start(m_tool,
                   {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.notifications"),
                    QStringLiteral("show-banners")});
}
