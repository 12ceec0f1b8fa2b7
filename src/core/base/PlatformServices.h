#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// Small interfaces over the platform services that the logic needs, so that tests can
// drive time and chance and see every message box. Each has one real implementation in
// the program and one hand-written fake in tests/support.

class Clock {
public:
    virtual ~Clock() = default;
    // The current local wall-clock date-time.
    virtual QDateTime now() const = 0;
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Seeds the generator again from the clock, as every least-shown choice does first.
    virtual void reseedFromClock() = 0;
    // A uniform draw in [0, 1).
    virtual double next() = 0;
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // A modal box with an OK button only; returns when the user has closed it.
    virtual void showMessage(const QString& text, const QString& caption) = 0;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString readSetting(const QString& application, const QString& section,
                                const QString& key, const QString& defaultValue) const = 0;
    virtual void writeSetting(const QString& application, const QString& section,
                              const QString& key, const QString& value) = 0;
};

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // Opens a file with the desktop's default application, without waiting for any other
    // program; `done` is told, at once or later from the event loop, whether something opened
    // it. It is not called once the opener has gone.
    virtual void openDocument(const QString& path, std::function<void(bool opened)> done) = 0;
};

// What the desktop tells about the person at the computer. Every source is optional: a
// desktop that offers none answers "not busy", "not locked" and "idle time unknown", and
// the reminders then come on their fixed schedule.
class PresenceMonitor {
public:
    virtual ~PresenceMonitor() = default;
    // The active window fills the screen, or the desktop's Do Not Disturb is on.
    virtual bool isBusy() = 0;
    // The screen is locked or the screensaver runs.
    virtual bool isScreenLocked() = 0;
    // Seconds since the last keyboard or mouse input, or nothing when no source tells.
    virtual std::optional<qint64> idleSeconds() = 0;
};

// The services handed to the parts that need them.
struct Services {
    Clock& clock;
    RandomSource& random;
    MessageBoxService& messages;
    SettingsStore& settings;
    Beeper& beeper;
    DocumentOpener& documents;
    PresenceMonitor& presence;
};
