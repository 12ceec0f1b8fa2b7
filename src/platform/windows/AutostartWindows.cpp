/*
 * Keeps starting at login as a string value under the current user's Run key, and reads the Task
 * Manager's StartupApproved mark to tell whether that value is switched off. Places are full key
 * paths beginning HKEY_CURRENT_USER\, and userKey strips that prefix before each registry call.
 * With a path elsewhere, reads report no value and writes fail with ERROR_INVALID_PARAMETER. The
 * functions that change the registry return an empty string on success and a translated message
 * otherwise.
 */
#include "core/base/Autostart.h"

#include "SystemError.h"

// Starting at login on Windows: a value named VELK under the person's Run key.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace {

const QString kCurrentUser = QStringLiteral("HKEY_CURRENT_USER\\");
const QString kValueName = QStringLiteral("VELK");

// The key below HKEY_CURRENT_USER that `path` names; empty when it names none there.
std::wstring userKey(const QString& path)
{
    // Registry key names ignore case, so the prefix does too: "hkey_current_user\Software\X" gives
    // "Software\X".
    if (!path.startsWith(kCurrentUser, Qt::CaseInsensitive))
        return {};
    return path.mid(kCurrentUser.size()).toStdWString();
}

bool hasValue(const QString& key)
{
    const std::wstring subKey = userKey(key);
    const std::wstring name = kValueName.toStdWString();
    // RRF_RT_ANY takes the value whatever its type, and the null buffers ask only whether it
    // exists.
    return !subKey.empty() && RegGetValueW(HKEY_CURRENT_USER, subKey.c_str(), name.c_str(),
                                           RRF_RT_ANY, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

// The Task Manager's Startup tab keeps twelve bytes per entry; an odd first byte (3) means
// switched off, an even one (2) on.
bool switchedOff(const QString& key)
{
    const std::wstring subKey = userKey(key);
    const std::wstring name = kValueName.toStdWString();
    BYTE state[12] = {};
    DWORD size = sizeof state;
    // A missing key or value, one of another type, or one longer than twelve bytes fails the read
    // and counts as switched on.
    if (subKey.empty() || RegGetValueW(HKEY_CURRENT_USER, subKey.c_str(), name.c_str(),
                                       RRF_RT_REG_BINARY, nullptr, state, &size) != ERROR_SUCCESS)
        return false;
    // The size check keeps an empty binary value from being judged by the zeroed first byte.
    return size > 0 && (state[0] & 1) != 0;
}

QString cannotWrite(const QString& key, LSTATUS error)
{
    return QCoreApplication::translate("Autostart", "%1 cannot be written: %2.")
        .arg(key + u'\\' + kValueName, systemErrorText(error));
}

QString cannotRemove(const QString& key, LSTATUS error)
{
    return QCoreApplication::translate("Autostart", "%1 cannot be removed: %2.")
        .arg(key + u'\\' + kValueName, systemErrorText(error));
}

// Removes the value; one that is not there is not an error.
QString removeValue(const QString& key)
{
    const std::wstring subKey = userKey(key);
    if (subKey.empty())
        return cannotRemove(key, ERROR_INVALID_PARAMETER);
    const std::wstring name = kValueName.toStdWString();
    // An absent value gives ERROR_FILE_NOT_FOUND, so removing twice is no error.
    const LSTATUS done = RegDeleteKeyValueW(HKEY_CURRENT_USER, subKey.c_str(), name.c_str());
    if (done == ERROR_SUCCESS || done == ERROR_FILE_NOT_FOUND)
        return {};
    return cannotRemove(key, done);
}

} // namespace

// The argument is not used here, since both places are fixed keys under the current user.
AutostartPlaces AutostartPlaces::forThisPerson(const QString&)
{
    AutostartPlaces places;
    places.personalEntry = kCurrentUser + QStringLiteral("Software\\Microsoft\\Windows\\"
                                                         "CurrentVersion\\Run");
    places.switchedOffEntries = kCurrentUser + QStringLiteral("Software\\Microsoft\\Windows\\"
                                                              "CurrentVersion\\Explorer\\"
                                                              "StartupApproved\\Run");
    return places;
}

// Desktop entries are the free desktops'; Windows has its registry.
AutostartPlaces AutostartPlaces::fromEnvironment(const QString&, const QString&, const QString&,
                                                 const QString& installedSystemFolder)
{
    // Only installedSystemFolder is passed on, and forThisPerson ignores it too.
    return forThisPerson(installedSystemFolder);
}

QString runningProgramFile()
{
    // 32768 wide characters hold the longest extended-length path. A null module names the running
    // executable, and a return of zero gives an empty string.
    wchar_t path[32768];
    const DWORD length = GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
    return length > 0 ? QDir::fromNativeSeparators(QString::fromWCharArray(path, int(length)))
                      : QString();
}

Autostart::Autostart(AutostartPlaces places, QString exec)
    : m_places(std::move(places))
    , m_exec(std::move(exec))
{}

bool Autostart::hasSystemEntry() const
{
    // Only the person's own Run key is used, so there is never a system entry to report.
    return false;
}

bool Autostart::isOn() const
{
    // On needs both the Run value and no odd-first-byte mark.
    return hasValue(m_places.personalEntry) && !switchedOff(m_places.switchedOffEntries);
}

QString Autostart::setOn(bool on) const
{
    if (!on)
        return remove();
    // A mark the Task Manager left would keep the new value from being run.
    if (switchedOff(m_places.switchedOffEntries)) {
        // The whole mark is removed. If that fails, its message is returned and the Run value is
        // not written.
        const QString problem = removeValue(m_places.switchedOffEntries);
        if (!problem.isEmpty())
            return problem;
    }
    return write(entryText(m_exec));
}

QString Autostart::entryText(const QString& exec)
{
    return exec;
}

QString Autostart::hiddenEntryText()
{
    return {};
}

QString Autostart::write(const QString& text) const
{
    const std::wstring subKey = userKey(m_places.personalEntry);
    if (subKey.empty())
        return cannotWrite(m_places.personalEntry, ERROR_INVALID_PARAMETER);
    const std::wstring name = kValueName.toStdWString();
    const std::wstring command = text.toStdWString();
    const LSTATUS done =
        RegSetKeyValueW(HKEY_CURRENT_USER, subKey.c_str(), name.c_str(), REG_SZ, command.c_str(),
                        DWORD((command.size() + 1) * sizeof(wchar_t)));
    return done == ERROR_SUCCESS ? QString() : cannotWrite(m_places.personalEntry, done);
}

QString Autostart::remove() const
{
    return removeValue(m_places.personalEntry);
}

QString desktopEntryExec(const QString& path)
{
    // Quoted, so a path with spaces runs as one program. A path that is not an existing file gives
    // an empty string.
    return QFileInfo(path).isFile()
               ? u'"' + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) + u'"'
               : QString();
}

QString installedDesktopEntry(const QString& programDir)
{
    const QDir folder(programDir);
    // A folder without Uninstall.exe is not an installation, and an installation must also hold
    // velk.exe.
    if (!folder.exists(QStringLiteral("Uninstall.exe")))
        return {};
    const QString program = folder.filePath(QStringLiteral("velk.exe"));
    return QFileInfo(program).isFile() ? program : QString();
}

QString autostartExec(const QString& programFile)
{
    return desktopEntryExec(programFile);
}
