#include "History.h"

#include "core/history/HistoryCsv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace {

// Enough for a long afternoon of a locked database; beyond it the oldest waiting go first.
constexpr std::size_t kMostPending = 2000;
// An unopenable database is tried again at most this often.
constexpr qint64 kReopenSeconds = 60;

} // namespace

History::History(QString path, const Clock& clock, std::function<void(const QString&)> report)
    : m_path(std::move(path))
    , m_clock(clock)
    , m_report(std::move(report))
    , m_store(m_path)
{}

QString defaultHistoryPath()
{
    // GenericDataLocation follows XDG_DATA_HOME.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("VELK/history.sqlite"));
}

bool removeHistoryFiles(const QString& path)
{
    bool ok = true;
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString file = path + suffix;
        if (QFile::exists(file) && !QFile::remove(file))
            ok = false;
    }
    return ok;
}

void History::keepDays(int days)
{
    m_days = std::max(0, days);
    if (m_days == 0) {
        // Nothing is kept: what was recorded goes too.
        m_store.close();
        m_pending.clear();
        removeHistoryFiles(m_path);
        return;
    }
    if (ensureOpen())
        m_store.removeBefore(m_clock.now().addDays(-m_days));
}

bool History::ensureOpen()
{
    if (m_store.isOpen())
        return true;
    const QDateTime now = m_clock.now();
    if (m_lastOpenAttempt.isValid() && m_lastOpenAttempt.secsTo(now) >= 0 &&
        m_lastOpenAttempt.secsTo(now) < kReopenSeconds)
        return false;
    m_lastOpenAttempt = now;
    const bool opened = m_store.open(now.date());
    noteProblem();
    return opened;
}

HistoryStore* History::store()
{
    if (!isOn())
        return nullptr;
    ensureOpen();
    return &m_store;
}

void History::record(const HistoryEvent& event)
{
    if (!isOn())
        return;
    m_pending.push_back(event);
    if (m_pending.size() > kMostPending)
        m_pending.pop_front();
    if (ensureOpen())
        flush();
}

void History::flush()
{
    bool setAside = false;
    while (!m_pending.empty()) {
        if (!m_store.record(m_pending.front())) {
            if (m_store.problem() == HistoryStore::Problem::Corrupt && !setAside) {
                setAside = true;
                // Damaged while VELK ran: opened again, and set aside if the check on
                // opening finds the damage, as at a start.
                m_store.close();
                m_lastOpenAttempt = {};
                if (ensureOpen())
                    continue;
            }
            noteProblem();
            return;
        }
        m_pending.pop_front();
    }
}

void History::noteProblem()
{
    const HistoryStore::Problem problem = m_store.problem();
    if (problem == HistoryStore::Problem::None)
        return;
    const bool movedAgain =
        problem == HistoryStore::Problem::Corrupt && m_store.movedAsideTo() != m_movedAsideSeen;
    if (!m_reported.insert(problem).second && !movedAgain)
        return;
    m_movedAsideSeen = m_store.movedAsideTo();
    if (!m_report)
        return;
    QString text = historyProblemText(problem, m_path);
    if (!m_store.problemDetail().isEmpty())
        text += QStringLiteral(" (%1)").arg(m_store.problemDetail());
    m_report(text);
}

QString History::problemText() const
{
    QStringList said;
    // A damaged file set aside stays said until VELK ends: the person may want it back.
    if (!m_store.movedAsideTo().isEmpty())
        said << historyProblemText(HistoryStore::Problem::Corrupt, m_path);
    const HistoryStore::Problem problem = m_store.problem();
    if ((!m_pending.empty() || !m_store.isOpen()) && problem != HistoryStore::Problem::None &&
        problem != HistoryStore::Problem::Corrupt)
        said << historyProblemText(problem, m_path);
    return said.join(u'\n');
}

bool History::clear()
{
    m_pending.clear();
    if (!isOn())
        return removeHistoryFiles(m_path);
    if (!ensureOpen())
        return false;
    return m_store.clear();
}

bool History::exportCsv(const QString& file, QString& error)
{
    if (!isOn() || !ensureOpen()) {
        // Off, or not readable: an export says so rather than writing an empty file.
        error = isOn() ? historyProblemText(m_store.problem(), m_path)
                       : QCoreApplication::translate("History", "VELK keeps no history "
                                                                "(the option HistoryDays is 0).");
        return false;
    }
    flush();
    return writeHistoryCsv(m_store, file, error);
}

bool writeHistoryCsv(HistoryStore& store, const QString& file, QString& error)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        error = out.errorString();
        return false;
    }
    out.write(historyCsvHeader().toUtf8());
    const bool read = store.forEachEvent(
        [&out](const HistoryEvent& event) { out.write(historyCsvRow(event).toUtf8()); });
    if (!read) {
        out.cancelWriting();
        error = historyProblemText(store.problem(), store.path());
        return false;
    }
    if (!out.commit()) {
        error = out.errorString();
        return false;
    }
    return true;
}
