#pragma once

#include <QString>
#include <QStringList>

class SettingsStore;

// Starting VELK when the person logs in. Each system keeps the entry its own way
// (AutostartXdg.cpp, AutostartWindows.cpp):
// - the free desktops' autostart folders: a personal entry in $XDG_CONFIG_HOME/autostart wins
//   over a system-wide one of the same name in $XDG_CONFIG_DIRS/autostart, and a personal
//   entry with Hidden=true switches the system-wide one off for that person;
// - Windows: a value named VELK under the person's Run key in the registry, which the Startup
//   tab of the Task Manager may switch off (StartupApproved); there is no system-wide entry,
//   since VELK installs for one person.
struct AutostartPlaces {
    // "<config home>/autostart/velk.desktop"; on Windows the Run key that holds the value,
    // "HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run".
    QString personalEntry;
    // The system-wide entries that would start VELK, most important first; none on Windows.
    QStringList systemEntries;
    // Windows: the key where the Task Manager records an entry of the Run key switched off.
    QString switchedOffEntries;

    // This person's: from the environment (HOME, XDG_CONFIG_HOME, XDG_CONFIG_DIRS) with the
    // folder the build installs its system-wide entry to, or the registry's keys on Windows.
    static AutostartPlaces forThisPerson(const QString& installedSystemFolder);
    // From the environment: HOME, XDG_CONFIG_HOME, XDG_CONFIG_DIRS (each may be empty), and
    // the folder the build installs its system-wide entry to, which is looked at too.
    static AutostartPlaces fromEnvironment(const QString& home, const QString& configHome,
                                           const QString& configDirs,
                                           const QString& installedSystemFolder = {});
};

// This program's file, also before the application object exists.
QString runningProgramFile();

class Autostart {
public:
    // `exec` is the command the written entry runs: the installed desktop entry's Exec, or
    // the quoted velk.exe on Windows.
    Autostart(AutostartPlaces places, QString exec);

    // Whether VELK starts at login for this person: the personal entry decides when there is
    // one (off when it is hidden or disabled), else whether a system-wide entry exists.
    bool isOn() const;
    bool hasSystemEntry() const;
    // Makes it so: writes, rewrites or removes the personal entry. With a system-wide entry,
    // off is a personal entry with Hidden=true and on is no personal entry. Returns what went
    // wrong, empty when it was done.
    QString setOn(bool on) const;

    // The personal entry that starts `exec` at login (on Windows, the Run value: `exec`).
    static QString entryText(const QString& exec);
    // The personal entry that switches a system-wide one off (desktop entries only).
    static QString hiddenEntryText();

    const AutostartPlaces& places() const { return m_places; }

private:
    QString write(const QString& text) const;
    QString remove() const;

    AutostartPlaces m_places;
    QString m_exec;
};

// The Exec line of the desktop entry at `path` (its main group's), empty when the file cannot
// be read or has none. On Windows, the quoted command that runs the program at `path`.
QString desktopEntryExec(const QString& path);

// The command an autostart entry runs for the program at `programFile`: the Exec of its
// installed desktop entry, or the program itself when it has none (a build folder's), as
// desktopExecArgument writes it.
QString autostartExec(const QString& programFile);

// `argument` (a program's path or one of its arguments) as a desktop entry's Exec key holds
// it in the file: in double quotes when it holds a character the key reserves, with `"`, `` ` ``,
// `$` and `\` escaped inside them, `%` doubled so that it is no field code, then escaped as
// every string value of the file is (a literal backslash in quotes is four in the file).
QString desktopExecArgument(const QString& argument);

// The desktop entry an installed VELK was installed with: "../share/applications/velk.desktop"
// beside the program's folder. A VELK run from its build folder has none. On Windows an
// installed VELK is one with its uninstaller beside it, and its "entry" is velk.exe itself.
QString installedDesktopEntry(const QString& programDir);

// What the first start of an installed copy does: an installed VELK starts at login unless the
// person said no, so its first start writes the entry, once. The setting records that it did,
// or that the person chose, so that a later start never undoes the person's choice.
class AutostartFirstStart {
public:
    explicit AutostartFirstStart(SettingsStore& settings);

    // True once the entry was written at a first start or the person chose either way.
    bool decided() const;
    void recordDecided();

    // At start-up: writes the entry when the copy is installed (`installedEntry` names its
    // desktop entry, empty for a build-folder run) and nothing has been decided. Returns what
    // went wrong, empty when it was done or there was nothing to do; a failure is not recorded,
    // so the next start tries again.
    QString run(const AutostartPlaces& places, const QString& installedEntry);

private:
    SettingsStore& m_settings;
};

// The person's own choice, from the options dialog or the command line: the entry, and the
// record that the person has chosen, so that no later start writes the entry again.
class AutostartChoice {
public:
    AutostartChoice(Autostart autostart, SettingsStore& settings);

    bool isOn() const { return m_autostart.isOn(); }
    // Returns what went wrong, empty when it was done; a failure changes nothing.
    QString choose(bool on);

private:
    Autostart m_autostart;
    SettingsStore& m_settings;
};
