/*
 * Turns start-at-login on and off through XDG autostart desktop entries. fromEnvironment works out
 * one personal entry path and a list of system entry paths. Autostart reads these paths to decide
 * whether VELK starts at login, but it only ever writes or removes the personal entry. When a
 * system entry exists, turning off writes a Hidden=true entry that masks it and turning on removes
 * that mask. Without a system entry, turning on writes a full entry and turning off removes it.
 * Failures come back as translated text, and an empty string means success.
 */
#include "core/base/Autostart.h"

// Starting at login on the free desktops: desktop entries in the autostart folders.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

// The same file name is used in the personal folder and in every system folder, so a personal
// entry masks a system one.
const QString kEntryName = QStringLiteral("velk.desktop");
// A desktop entry is a few hundred bytes; a larger file is not read.
constexpr qint64 kMaxEntryBytes = 64 * 1024;

// The keys of the main group of a desktop entry; empty when it cannot be read.
QMap<QString, QString> mainGroup(const QString& path)
{
    // Stays empty for a missing, oversized or unreadable file, and startsAtLogin reads that as
    // off.
    QMap<QString, QString> keys;
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxEntryBytes)
        return keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inMain = false;
    // The read is capped at the size limit; Text mode turns CRLF endings into plain newlines
    // before the split.
    for (const QByteArray& raw : file.read(kMaxEntryBytes).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Any other group header ends the main group, so keys under a [Desktop Action ...]
            // group, or before any header, are ignored.
            inMain = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // equals > 0 skips lines with an empty key; when a key is repeated, insert keeps the later
        // value.
        if (inMain && equals > 0)
            keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return keys;
}

bool isTrue(const QString& value)
{
    // Only lowercase "true" counts, so "True" or "1" is read as not hidden.
    return value == QLatin1String("true");
}

// Whether the entry at `path` starts its program at login: it exists and is neither hidden
// nor switched off.
bool startsAtLogin(const QString& path)
{
    const QMap<QString, QString> keys = mainGroup(path);
    if (keys.isEmpty())
        return false;
    // Example: Hidden=true means off; X-GNOME-Autostart-enabled=false means off; an entry that has
    // only Exec means on.
    return !isTrue(keys.value(QStringLiteral("Hidden"))) &&
           keys.value(QStringLiteral("X-GNOME-Autostart-enabled")) != QLatin1String("false");
}

QString entryHead()
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=VELK\n"
                          "Comment=Reminds you to stretch and to mind your posture while you "
                          "work\n"
                          "Icon=velk\n");
}

} // namespace

AutostartPlaces AutostartPlaces::forThisPerson(const QString& installedSystemFolder)
{
    // Unset variables arrive as empty strings, and fromEnvironment falls back for them.
    return fromEnvironment(
        QString::fromLocal8Bit(qgetenv("HOME")), QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")),
        QString::fromLocal8Bit(qgetenv("XDG_CONFIG_DIRS")), installedSystemFolder);
}

QString runningProgramFile()
{
    // The target of the /proc link is the running executable; it is empty when the link cannot be
    // read.
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

AutostartPlaces AutostartPlaces::fromEnvironment(const QString& home, const QString& configHome,
                                                 const QString& configDirs,
                                                 const QString& installedSystemFolder)
{
    AutostartPlaces places;
    // Relative values are to be ignored, as if unset.
    const QString personalConfig = QDir::isAbsolutePath(configHome)
                                       ? configHome
                                       : QDir(home).filePath(QStringLiteral(".config"));
    // Example: with HOME=/home/a and XDG_CONFIG_HOME unset or relative, this gives
    // /home/a/.config/autostart/velk.desktop.
    places.personalEntry =
        QDir::cleanPath(QDir(personalConfig).filePath(QStringLiteral("autostart/") + kEntryName));
    QStringList systemConfig;
    // Order is kept and relative folders are dropped: "/etc/xdg:rel::/opt/x" gives /etc/xdg and
    // /opt/x.
    for (const QString& folder : configDirs.split(u':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(folder))
            systemConfig << folder;
    }
    // The default applies only when no absolute folder remains.
    if (systemConfig.isEmpty())
        systemConfig << QStringLiteral("/etc/xdg");
    for (const QString& folder : systemConfig)
        places.systemEntries << QDir::cleanPath(
            QDir(folder).filePath(QStringLiteral("autostart/") + kEntryName));
    if (!installedSystemFolder.isEmpty()) {
        // The installed folder holds the entry directly, with no autostart/ subfolder; it is added
        // last and only if not already listed.
        const QString installed = QDir::cleanPath(QDir(installedSystemFolder).filePath(kEntryName));
        if (!places.systemEntries.contains(installed))
            places.systemEntries << installed;
    }
    return places;
}

Autostart::Autostart(AutostartPlaces places, QString exec)
    : m_places(std::move(places))
    , m_exec(std::move(exec))
{}

bool Autostart::hasSystemEntry() const
{
    // Only the first existing system file decides; later ones are not read, even when the first is
    // hidden or switched off.
    for (const QString& entry : m_places.systemEntries) {
        if (QFileInfo(entry).isFile())
            return startsAtLogin(entry);
    }
    return false;
}

bool Autostart::isOn() const
{
    // exists() is false for a dangling link while isSymLink() is true, so a broken link still
    // counts as the person's entry; it reads as off and is not overruled by a system entry.
    if (QFileInfo::exists(m_places.personalEntry) || QFileInfo(m_places.personalEntry).isSymLink())
        return startsAtLogin(m_places.personalEntry);
    return hasSystemEntry();
}

QString Autostart::setOn(bool on) const
{
    // With a system entry, the personal file can only mask it or stop masking it. Without one, the
    // personal file is the whole switch.
    if (hasSystemEntry())
        return on ? remove() : write(hiddenEntryText());
    return on ? write(entryText(m_exec)) : remove();
}

QString Autostart::entryText(const QString& exec)
{
    QString text = entryHead();
    // A program that has been uninstalled is then passed over instead of failing at login.
    // TryExec is a plain path, not a command: written when the command is a path as it stands.
    if (QDir::isAbsolutePath(exec) && desktopExecArgument(exec) == exec)
        text += QStringLiteral("TryExec=%1\n").arg(exec);
    text += QStringLiteral("Exec=%1\n"
                           "Terminal=false\n"
                           "X-GNOME-Autostart-enabled=true\n")
                .arg(exec);
    return text;
}

QString Autostart::hiddenEntryText()
{
    // Hidden=true is what startsAtLogin reads as off, and it masks a system entry of the same
    // name.
    return entryHead() + QStringLiteral("Exec=velk\n"
                                        "Terminal=false\n"
                                        "Hidden=true\n");
}

QString Autostart::write(const QString& text) const
{
    const QString folder = QFileInfo(m_places.personalEntry).path();
    if (!QDir().mkpath(folder))
        return QCoreApplication::translate("Autostart", "The folder %1 cannot be made.")
            .arg(QDir::toNativeSeparators(folder));
    // The entry is replaced by a new file of that name, never written through: a link there
    // may be the person's own menu entry. (QSaveFile would follow it.)
    QTemporaryFile file(QDir(folder).filePath(kEntryName + QStringLiteral(".XXXXXX")));
    const QByteArray bytes = text.toUtf8();
    QString problem;
    // Failures in open, write or flush take Qt's error text; failures in permissions, fsync or
    // rename take errno's text.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        problem = file.errorString();
    else if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ReadGroup | QFileDevice::ReadOther) ||
             ::fsync(file.handle()) != 0 ||
             ::rename(QFile::encodeName(file.fileName()).constData(),
                      QFile::encodeName(m_places.personalEntry).constData()) != 0)
        problem = QString::fromLocal8Bit(std::strerror(errno));
    // On failure, auto-removal is still on, so the temporary file is deleted when file goes out of
    // scope.
    if (!problem.isEmpty())
        return QCoreApplication::translate("Autostart", "%1 cannot be written: %2.")
            .arg(QDir::toNativeSeparators(m_places.personalEntry), problem);
    // Renamed: nothing is left to remove.
    file.setAutoRemove(false);
    return {};
}

QString Autostart::remove() const
{
    QFile file(m_places.personalEntry);
    // A missing entry counts as success; a dangling link is still removed.
    if (!file.exists() && !QFileInfo(m_places.personalEntry).isSymLink())
        return {};
    if (!file.remove())
        return QCoreApplication::translate("Autostart", "%1 cannot be removed: %2.")
            .arg(QDir::toNativeSeparators(m_places.personalEntry), file.errorString());
    return {};
}

QString desktopEntryExec(const QString& path)
{
    // Empty when the file has no Exec key in its main group or cannot be read.
    return mainGroup(path).value(QStringLiteral("Exec"));
}

QString installedDesktopEntry(const QString& programDir)
{
    // Example: a programDir of /usr/bin gives /usr/share/applications/velk.desktop.
    const QString entry = QDir::cleanPath(
        QDir(programDir).filePath(QStringLiteral("../share/applications/") + kEntryName));
    return QFileInfo(entry).isFile() ? entry : QString();
}

QString autostartExec(const QString& programFile)
{
    const QString entry = installedDesktopEntry(QFileInfo(programFile).path());
    const QString exec = entry.isEmpty() ? QString() : desktopEntryExec(entry);
    // The installed entry's Exec is preferred. A build folder has no such entry, so it falls back
    // to the running file as desktopExecArgument renders it.
    return exec.isEmpty() ? desktopExecArgument(programFile) : exec;
}
