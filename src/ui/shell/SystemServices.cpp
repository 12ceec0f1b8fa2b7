#include "SystemServices.h"

#include "Platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <utility>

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

// How long xdg-mime has to answer; then the opener decides alone.
constexpr int kAnswerMs = 5000;
// xdg-mime's status when a tool that it needs on this desktop is missing, so it cannot tell.
constexpr int kToolMissing = 3;

} // namespace

DesktopOpener::~DesktopOpener()
{
    // Questions still under way are dropped: their answers would reach callers that have gone.
    for (QProcess* query : m_questions.findChildren<QProcess*>()) {
        query->disconnect();
        query->kill();
        query->waitForFinished(1000);
    }
}

void DesktopOpener::openDocument(const QString& path, std::function<void(bool)> done)
{
    // Whether the desktop names a program for the file's type. xdg-open hands a file nobody
    // claims to a web browser or to nothing at all, and says nothing of it once it has started;
    // the desktop's own answer comes first. Without xdg-mime, or without its answer in time,
    // the question cannot be asked: the opener then decides alone.
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    auto* query = new QProcess(&m_questions);
    const auto answer =
        [query, url = QUrl::fromLocalFile(path),
         done = std::make_shared<std::function<void(bool)>>(std::move(done))](bool programNamed) {
            query->disconnect();
            query->kill();
            query->deleteLater();
            // Once: the time-out may come after the answer, before the process has gone.
            if (const auto told = std::exchange(*done, nullptr))
                told(programNamed && QDesktopServices::openUrl(url));
        };
    QTimer::singleShot(kAnswerMs, query, [answer] { answer(true); });
    QObject::connect(query, &QProcess::errorOccurred, query, [answer](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            answer(true);
    });
    QObject::connect(query, &QProcess::finished, query,
                     [answer, query](int exitCode, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || exitCode == kToolMissing)
                             answer(true);
                         else
                             answer(!query->readAllStandardOutput().trimmed().isEmpty());
                     });
    query->start(QStringLiteral("xdg-mime"),
                 {QStringLiteral("query"), QStringLiteral("default"), type});
}

SystemServices::SystemServices()
    : presence(makePresenceMonitor(clock))
{}

SystemServices::~SystemServices() = default;

Services SystemServices::services()
{
    return Services{clock, random, messages, settings, beeper, documents, *presence};
}
