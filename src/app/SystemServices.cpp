/*
 * Adapts the program's service interfaces to Qt: settings in the native per-user store, a folder
 * for configuration files, an information box, the system beep, and opening a file with the
 * desktop's default program.
 */
#include "SystemServices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QUrl>

namespace {

QString settingsKey(const QString& section, const QString& key)
{
    // A key of "section/key" is read by QSettings as a key inside a group.
    return section + QLatin1Char('/') + key;
}

} // namespace

QString QtSettingsStore::readSetting(const QString& application, const QString& section,
                                     const QString& key, const QString& defaultValue) const
{
    // Each call opens its own QSettings, with the application name as both organisation and
    // application. The value comes back as text, or defaultValue when the key is absent.
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, application,
                             application);
    return settings.value(settingsKey(section, key), defaultValue).toString();
}

void QtSettingsStore::writeSetting(const QString& application, const QString& section,
                                   const QString& key, const QString& value)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, application, application);
    settings.setValue(settingsKey(section, key), value);
    // sync writes at once, so another process, or the next read after a crash, sees the value.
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

bool DesktopOpener::openDocument(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
