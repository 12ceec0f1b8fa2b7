#pragma once

// Hand-written stand-ins for the platform services and the character engine. Each records what it
// was asked so a test can compare whole sequences.

#include "core/base/PlatformServices.h"
#include "core/base/RuntimeError.h"
#include "core/reminders/CharacterEngine.h"
#include "core/reminders/ShellPeers.h"

#include <QMap>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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
    void openDocument(const QString& path, std::function<void(bool)> done) override
    {
        opened << path;
        done(answer);
    }
    QStringList opened;
    bool answer = true;
};

// The desktop's busy and idle sources. Idle time runs with the fake clock from the last
// `input()`; without one (the default) no idle source exists.
class FakePresence : public PresenceMonitor {
public:
    explicit FakePresence(const Clock& clock)
        : m_clock(clock)
    {}
    bool isBusy() override
    {
        ++busyReads;
        return busy;
    }
    bool isScreenLocked() override
    {
        ++lockReads;
        return locked;
    }
    std::optional<qint64> idleSeconds() override
    {
        ++idleReads;
        if (!lastInput)
            return std::nullopt;
        return lastInput->secsTo(m_clock.now());
    }
    // A key or mouse event now.
    void input() { lastInput = m_clock.now(); }

    bool busy = false;
    bool locked = false;
    std::optional<QDateTime> lastInput;
    int busyReads = 0;
    int lockReads = 0;
    int idleReads = 0;
    int reads() const { return busyReads + lockReads + idleReads; }

private:
    const Clock& m_clock;
};

// The character engine: records every request in the order issued, as one line each; a
// test raises the Click event by calling `click`.
class RecordingEngine : public CharacterEngine {
public:
    class RecordingCharacter : public Character {
    public:
        explicit RecordingCharacter(QStringList& log)
            : m_log(log)
        {}
        void setLanguageID(int id) override
        {
            m_language = id;
            m_log << QStringLiteral("LanguageID=%1").arg(id);
        }
        int LanguageID() const override { return m_language; }
        qint16 Width() const override { return 128; }
        qint16 Height() const override { return 128; }
        void MoveTo(int x, int y) override
        {
            m_log << QStringLiteral("MoveTo(%1,%2)").arg(x).arg(y);
        }
        void Show() override { m_log << QStringLiteral("Show"); }
        void Play(const QString& name) override { m_log << QStringLiteral("Play(%1)").arg(name); }
        void Speak(const QString& text) override { m_log << QStringLiteral("Speak(%1)").arg(text); }
        void setBalloonChoice(const QString& label) override
        {
            m_log << QStringLiteral("Choice(%1)").arg(label);
        }
        void Hide() override { m_log << QStringLiteral("Hide"); }
        void Stop() override { m_log << QStringLiteral("Stop"); }

    private:
        QStringList& m_log;
        int m_language = 0;
    };

    void Load(const QString& name, const QString& file) override
    {
        log << QStringLiteral("Load(%1,%2)").arg(name, file);
        if (!characters.count(name))
            characters[name] = std::make_shared<RecordingCharacter>(log);
    }
    std::shared_ptr<Character> Item(const QString& name) override
    {
        if (!characters.count(name))
            raiseError(ErrorCode::CharacterError, name);
        return characters[name];
    }
    void Unload(const QString& name) override
    {
        log << QStringLiteral("Unload(%1)").arg(name);
        characters.erase(name);
    }
    void setClickHandler(std::function<void(const QString&)> handler) override
    {
        click = std::move(handler);
    }
    void setChoiceHandler(std::function<void(const QString&)> handler) override
    {
        choice = std::move(handler);
    }

    QStringList log;
    std::map<QString, std::shared_ptr<RecordingCharacter>> characters;
    std::function<void(const QString&)> click;
    std::function<void(const QString&)> choice;
};

// All fakes in one place, with a Services view over them.
struct FakeServices {
    FakeClock clock;
    FakeRandom random;
    RecordingMessageBox messages;
    MemorySettings settings;
    FakeBeeper beeper;
    FakeDocumentOpener documents;
    FakePresence presence{clock};
    Services services()
    {
        return Services{clock, random, messages, settings, beeper, documents, presence};
    }
};

// The other windows as the main window drives them: every call, in order, in one list (a
// presenter's visit as "exercise" or "posture"); the viewers' visibility is set by the test.
class RecordingWindows : public ReminderPresenter,
                         public ViewerWindows,
                         public MenuWindows,
                         public ProgramLifecycle {
public:
    void ShowAgent(const PostureList&, const AnimationsList&, bool blnFlag) override
    {
        calls << (blnFlag ? QStringLiteral("exercise") : QStringLiteral("posture"));
        invitationShowing = blnFlag;
        if (duringShowAgent)
            duringShowAgent();
    }
    bool isInvitationShowing() const override { return invitationShowing; }
    void leaveForLater(int minutes) override
    {
        invitationShowing = false;
        calls << QStringLiteral("later %1").arg(minutes);
    }
    bool isExerciseViewerVisible() const override { return exerciseVisible; }
    void ShowExercises(const ExerciseList& list, const CategoryList&, bool blnFlag) override
    {
        calls << QStringLiteral("ShowExercises(%1,%2)").arg(list.UBound()).arg(blnFlag);
    }
    bool isSetupViewerVisible() const override { return setupVisible; }
    void ShowSetup(const StepList& list) override
    {
        calls << QStringLiteral("ShowSetup(%1)").arg(list.UBound());
    }
    void ShowOptions() override { calls << QStringLiteral("ShowOptions"); }
    void ShowAbout() override { calls << QStringLiteral("ShowAbout"); }
    void ShowWeek() override { calls << QStringLiteral("ShowWeek"); }
    void ShowIntroduction() override { calls << QStringLiteral("ShowIntroduction"); }
    void closeWindowsForExit() override { calls << QStringLiteral("closeWindowsForExit"); }
    void endWhenLastWindowCloses() override { calls << QStringLiteral("end"); }

    QStringList calls;
    bool exerciseVisible = false;
    bool setupVisible = false;
    // The last visit was an exercise invitation, not yet answered; the test may end it.
    bool invitationShowing = false;
    // Runs inside each visit of the presenter.
    std::function<void()> duringShowAgent;
};

// The tray icon: every change, in order.
class RecordingTray : public TrayView {
public:
    TrayKind kind() const override { return trayKind; }
    void addIcon(const QString& tip) override { calls << QStringLiteral("add:") + tip; }
    void setIconFile(const QString& path) override { calls << QStringLiteral("icon:") + path; }
    void setTip(const QString& tip) override { calls << QStringLiteral("tip:") + tip; }
    void setEnableCaption(const QString& caption) override
    {
        calls << QStringLiteral("caption:") + caption;
    }
    void setQuiet(bool quiet) override
    {
        calls << (quiet ? QStringLiteral("quiet:on") : QStringLiteral("quiet:off"));
    }
    void removeIcon() override { calls << QStringLiteral("remove"); }
    QStringList calls;
    TrayKind trayKind = TrayKind::Embedded;
};

// The one-second timer, stepped by the test: it only remembers whether it runs.
class FakeTimer : public TickTimer {
public:
    void setEnabled(bool enabled) override { m_enabled = enabled; }
    bool isEnabled() const override { return m_enabled; }

private:
    bool m_enabled = false;
};

// The history as a list of the events recorded, and the days it was told to keep.
#include "core/history/HistoryEvent.h"

class RecordingHistory : public HistoryRecorder {
public:
    void record(const HistoryEvent& event) override { events.push_back(event); }
    void keepDays(int d) override { days = d; }
    std::vector<HistoryEvent> events;
    int days = -1;
};
