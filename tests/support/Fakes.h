#pragma once

// Hand-written stand-ins for the platform services. Each records what it was asked so a
// test can compare whole sequences.

#include "base/PlatformServices.h"

#include <QMap>
#include <QStringList>

#include <deque>
#include <functional>
#include <utility>

class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(9, 0)))
        : m_now(std::move(start))
    {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& t) { m_now = t; }
    void advanceSeconds(qint64 s) { m_now = m_now.addSecs(s); }
    void advanceMinutes(qint64 m) { m_now = m_now.addSecs(m * 60); }

private:
    QDateTime m_now;
};

// Draws come from a queue of values; when it runs dry, 0 is drawn.
class FakeRandom : public RandomSource {
public:
    void reseedFromClock() override { ++reseeds; }
    double next() override
    {
        if (values.empty())
            return 0.0;
        const double v = values.front();
        values.pop_front();
        return v;
    }
    std::deque<double> values;
    int reseeds = 0;
};

class RecordingMessageBox : public MessageBoxService {
public:
    void showMessage(const QString& text, const QString& caption) override
    {
        shown << text;
        captions << caption;
        if (duringMessage)
            duringMessage();
    }
    QStringList shown;
    QStringList captions;
    // Runs while the "box" is open, as the event loop would run timers meanwhile.
    std::function<void()> duringMessage;
};

class MemorySettings : public SettingsStore {
public:
    QString readSetting(const QString& application, const QString& section, const QString& key,
                        const QString& defaultValue) const override
    {
        return values.value(application + u'/' + section + u'/' + key, defaultValue);
    }
    void writeSetting(const QString& application, const QString& section, const QString& key,
                      const QString& value) override
    {
        values.insert(application + u'/' + section + u'/' + key, value);
        writes << application + u'/' + section + u'/' + key + u'=' + value;
    }
    QMap<QString, QString> values;
    QStringList writes;
};

class FakeBeeper : public Beeper {
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

class FakeDocumentOpener : public DocumentOpener {
public:
    bool openDocument(const QString& path) override
    {
        opened << path;
        return answer;
    }
    QStringList opened;
    bool answer = true;
};

// All fakes in one place, with a Services view over them.
struct FakeServices {
    FakeClock clock;
    FakeRandom random;
    RecordingMessageBox messages;
    MemorySettings settings;
    FakeBeeper beeper;
    FakeDocumentOpener documents;
    Services services() { return Services{clock, random, messages, settings, beeper, documents}; }
};
