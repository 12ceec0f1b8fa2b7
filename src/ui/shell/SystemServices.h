#pragma once

#include "core/base/PlatformServices.h"
#include "core/base/SystemClock.h"

#include <QObject>

#include <memory>

// The real platform services of the running program.

// Per-user settings in QSettings' native format: the registry on Windows, the user's
// configuration folder on Linux (~/.config/<application>/<application>.conf).
class QtSettingsStore : public SettingsStore {
public:
    QString readSetting(const QString& application, const QString& section, const QString& key,
                        const QString& defaultValue) const override;
    void writeSetting(const QString& application, const QString& section, const QString& key,
                      const QString& value) override;
};

// The user's VELK configuration folder, the folder of the per-user settings file:
// ~/.config/VELK on Linux (following XDG_CONFIG_HOME), %APPDATA%\VELK on Windows.
QString userConfigurationFolder(const QString& application);

class QtMessageBox : public MessageBoxService {
public:
    void showMessage(const QString& text, const QString& caption) override;
};

class SystemBeeper : public Beeper {
public:
    void beep() override;
};

// Opens a file with the desktop's default application: a file URL, no shell, no command line.
// The desktop is first asked, without waiting, whether it names a program for the file's type.
class DesktopOpener : public DocumentOpener {
public:
    ~DesktopOpener() override;
    void openDocument(const QString& path, std::function<void(bool opened)> done) override;

private:
    // The questions under way.
    QObject m_questions;
};

// The real services, owned together, with the view over them that the program's parts take.
struct SystemServices {
    SystemServices();
    ~SystemServices();
    Services services();

    SystemClock clock;
    SystemRandom random;
    QtMessageBox messages;
    QtSettingsStore settings;
    SystemBeeper beeper;
    DesktopOpener documents;
    std::unique_ptr<PresenceMonitor> presence;
};
