#include "History.h"

#include "core/history/HistoryCsv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    for (const QString& file : HistoryStore::files(path)) {
        if (!QFile::remove(file))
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
    const QDateTime oldest = m_clock.now().addDays(-m_days);
    if (ensureOpen())
        m_store.removeBefore(oldest);
    // A damaged copy holds nothing newer than the day it was moved aside.
    HistoryStore::removeSetAside(m_path, oldest.date());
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
    const bool copies = HistoryStore::removeSetAside(m_path);
    if (copies)
        m_store.forgetMovedAside();
    if (!ensureOpen())
        return false;
    return m_store.clear() && copies;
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
    return writeHistoryCsv(m_store, file, ExistingFile::Replace, error);
}

namespace {

bool writeCsv(const QByteArray& csv, const QString& file, ExistingFile existing, QString& error)
{
    const bool standardOutput = file == QLatin1String("-");
    const FileWrite written =
        standardOutput ? writeStandardOutput(csv) : writeNewFile(file, csv, existing);
    const QString name = standardOutput
                             ? QCoreApplication::translate("History", "the standard output")
                             : QDir::toNativeSeparators(file);
    switch (written.status) {
    case FileWrite::Status::Written:
        return true;
    case FileWrite::Status::Exists:
        error = QCoreApplication::translate(
                    "History", "%1 exists, and VELK leaves it as it is. Give --force to replace "
                               "it, or name a new file.")
                    .arg(name);
        break;
    case FileWrite::Status::NotRegular:
        error = QCoreApplication::translate(
                    "History", "%1 is %2, not a regular file. VELK writes the history only to "
                               "a regular file, or to the standard output when the file is -.")
                    .arg(name, written.error);
        break;
    case FileWrite::Status::Failed:
        error = QCoreApplication::translate("History", "VELK cannot write %1: %2")
                    .arg(name, written.error);
        break;
    }
    return false;
}

} // namespace

bool writeHistoryCsv(HistoryStore& store, const QString& file, ExistingFile existing,
                     QString& error)
{
    // The whole file is made before anything is written, so that it appears whole or not at
    // all; a year of history is a few megabytes.
    QByteArray csv = historyCsvHeader().toUtf8();
    const bool read = store.forEachEvent(
        [&csv](const HistoryEvent& event) { csv += historyCsvRow(event).toUtf8(); });
    if (!read) {
        error = historyProblemText(store.problem(), store.path());
        return false;
    }
    return writeCsv(csv, file, existing, error);
}

bool exportHistoryFile(const QString& path, const QString& file, ExistingFile existing,
                       QString& error)
{
    if (!QFileInfo::exists(path))
        return writeCsv(historyCsvHeader().toUtf8(), file, existing, error);
    HistoryStore store(path);
    if (!store.openForReading()) {
        error = historyProblemText(store.problem(), path);
        if (!store.problemDetail().isEmpty())
            error += QStringLiteral(" (%1)").arg(store.problemDetail());
        return false;
    }
    return writeHistoryCsv(store, file, existing, error);
}

Forgotten forgetHistory(const QString& path, QDate today)
{
    Forgotten forgotten;
    if (HistoryStore::files(path).isEmpty())
        return forgotten;
    forgotten.outcome = Forgotten::Outcome::Cleared;
    // The events are deleted inside the file rather than the file removed: a running VELK
    // keeps writing to it.
    if (QFileInfo::exists(path)) {
        HistoryStore store(path);
        if (!store.open(today) || !store.clear()) {
            forgotten.outcome = Forgotten::Outcome::Failed;
            forgotten.error = historyProblemText(store.problem(), path);
        }
    } else {
        // Journals without their database would be read into the next one.
        removeHistoryFiles(path);
    }
    if (!HistoryStore::removeSetAside(path) && forgotten.outcome != Forgotten::Outcome::Failed) {
        forgotten.outcome = Forgotten::Outcome::Failed;
        forgotten.error =
            QCoreApplication::translate("History", "VELK cannot delete the damaged copies of %1.")
                .arg(QDir::toNativeSeparators(path));
    }
    return forgotten;
}
