#include "SystemServices.h"

#include "Platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QSettings>
#include <QUrl>

namespace {

QString settingsKey(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}

} // namespace

QString QtSettingsStore::readSetting(const QString& application, const QString& section,
                                     const QString& key, const QString& defaultValue) const
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, application,
                             application);
    return settings.value(settingsKey(section, key), defaultValue).toString();
}

void QtSettingsStore::writeSetting(const QString& application, const QString& section,
                                   const QString& key, const QString& value)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, application, application);
    settings.setValue(settingsKey(section, key), value);
    settings.sync();
}

QString userConfigurationFolder(const QString& application)
{
    // The INI format's file lies where the native settings file does on Linux and macOS, and
    // gives a folder on Windows too, where the native settings live in the registry.
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, application, application);
    return QFileInfo(settings.fileName()).absolutePath();
}

void QtMessageBox::showMessage(const QString& text, const QString& caption)
{
    QMessageBox::information(nullptr, caption, text, QMessageBox::Ok);
}

void SystemBeeper::beep()
{
    QApplication::beep();
}

namespace {

// Whether the desktop names a program for the file's type. xdg-open hands a file nobody
// claims to a web browser or to nothing at all, and says nothing of it once it has started;
// the desktop's own answer comes first. Without xdg-mime the question cannot be asked: the
// opener then decides alone.
bool desktopHasProgramFor(const QString& path)
{
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForStarted(2000))
        return true;
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished(1000);
        return true;
    }
    // Status 3: a tool that xdg-mime needs on this desktop is missing, so it cannot tell.
    constexpr int toolMissing = 3;
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() == toolMissing)
        return true;
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

bool DesktopOpener::openDocument(const QString& path)
{
    return desktopHasProgramFor(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

SystemServices::SystemServices()
    : presence(makePresenceMonitor(clock))
{}

SystemServices::~SystemServices() = default;

Services SystemServices::services()
{
    return Services{clock, random, messages, settings, beeper, documents, *presence};
}
