#pragma once

#include "MainOperations.h"

#include "ReminderGate.h"
#include "ShellPeers.h"

#include "core/base/PlatformServices.h"
#include "core/content/ContentLists.h"
#include "core/content/WorkingHours.h"
#include "core/history/HistoryEvent.h"

#include <QDateTime>

class GetData;

// The hidden main window: it loads all content once, keeps the content lists, holds the
// reminder schedule and answers the tray menu. The one-second timer and the tray icon
// are the shell's; this class decides what they do, so tests can step time by hand.
class frmMain : public PresenterOperations,
                public ExerciseViewerOperations,
                public OptionsOperations {
public:
    frmMain(Services services, GetData& store, ShellPeers peers, TrayView& tray,
            TickTimer& tmrMain);

    // Start-up of the main window: the content, the schedule, the tray icon and, for a
    // new user, the introduction.
    void Load();
    // Where the history goes; without one nothing is recorded. Set before Load.
    void setHistory(HistoryRecorder& history) { m_history = &history; }
    // The one-second tick.
    void tmrMain_Timer();

    void ResetExercise() override;
    void ResetPosture(bool blnFirst) override;
    void StartExercises();
    void StartRandom() override;
    void StartWSSetup();
    void AddCount(const QString& strAction, qint16 intID) override;
    void SetLastExercises(const Int16Array& arrTemp) override;
    Int16Array GetLastExercises() const override;
    void SetLastPosReminder(qint16 intTemp) override;
    qint16 GetLastPosReminder() const override;
    double GetTimeInterval() const override;
    void SetTimeInterval(double inTime) override;
    void CharacterClicked() override;
    bool laterOffered() const override { return m_laterCount < kMostLaters; }
    void LaterClicked() override;
    void InvitationUnanswered() override;

    enum class LaterOutcome { PutOff, NothingToPutOff, NoMoreLater };
    // Puts the exercise invitation on show off by `minutes`: it comes back then, at most
    // twice for one reminder.
    LaterOutcome putOffExercise(int minutes);
    int laterMinutes() const { return m_laterMinutes; }
    static constexpr int kMostLaters = 2;
    void ExerciseShown(qint16 intID, bool blnFromReminder) override;

    // A click on the tray icon: the left double-click of an XEmbed tray and the activation
    // (left click) of a D-Bus tray open the exercise browser; every other click does nothing.
    void trayIconClicked(TrayClick click);

    // The tray menu.
    void mnuExercise_Click() { StartExercises(); }
    void mnuSetup_Click() { StartWSSetup(); }
    void mnuWeek_Click();
    void mnuEnable_Click();
    void mnuOptions_Click();
    void mnuHelp_Click();
    // What Help says when no program can show the manual at `manual`.
    static QString noManualViewerText(const QString& manual);
    void mnuAbout_Click();
    void mnuExit_Click();
    void Form_Unload();

    // Quiet for a while: no reminder until then; afterwards the schedule starts afresh, the
    // first reminder half an interval after the quiet ends. A time not after now ends a quiet.
    void quietUntil(const QDateTime& until);
    void quietForMinutes(int minutes);
    // Until the start of tomorrow, the computer's local day.
    void quietUntilTomorrow();
    // When the quiet ends; invalid while there is none.
    const QDateTime& quietEnd() const { return m_quietUntil; }
    // What the tray's tip says during a quiet that ends at `until`, seen at `now`.
    static QString quietTip(const QDateTime& until, const QDateTime& now);

    // True once Exit has unloaded the main window.
    bool isUnloaded() const { return m_unloaded; }
    const QString& mnuEnableCaption() const { return m_enableCaption; }
    const QDateTime& nextExerciseTime() const { return m_nextExerciseTime; }
    const QDateTime& nextPostureTime() const { return m_nextPostureTime; }
    const ExerciseList& exerciseList() const { return m_exerciseList; }
    const CategoryList& categoryList() const { return m_categoryList; }
    const PostureList& reminderList() const { return m_reminderList; }
    const StepList& setupStepList() const { return m_setupStepList; }
    const AnimationsList& animationList() const { return m_animationList; }

private:
    void InitMain();
    // Converts an option's text read at start-up; an error names the file and the option.
    template <typename T> T convertOption(const QString& name, T (*convert)(const QString&));
    // The interval in seconds, as a whole number of minutes.
    qint64 wholeMinutesInSeconds(double minutes) const;
    // The posture reminder's distance from the exercise reminder at start-up, after a resume
    // and whenever the two would fall due together.
    qint64 halfIntervalSeconds() const;
    void record(HistoryEventKind kind, const QString& detail = {}, const QDateTime& due = {},
                qint64 seconds = 0);
    // A reminder shown now, and how long it waited while the person was busy.
    void recordReminder(const QString& kind, const QDateTime& due);
    // Back from a break: the break, and the reminders that fell due meanwhile.
    void recordBreak();
    // True while the tick must not look at the schedule: outside working hours, and at the
    // moment working time begins, when the schedule starts afresh.
    bool outsideWorkingHours(const QDateTime& now);
    void recordOffWork();
    void endQuiet();
    // The tip while reminders run.
    void showEnabledTip();

    Services m_services;
    GetData& m_store;
    ShellPeers m_peers;
    TrayView& m_tray;
    TickTimer& m_tmrMain;
    ReminderGate m_gate;
    NoHistory m_noHistory;
    HistoryRecorder* m_history = &m_noHistory;
    // Since when a due reminder has waited for the person to be free.
    QDateTime m_waitingSince;
    WorkingHours m_workingHours;
    // Since when it has been outside working hours; invalid during them.
    QDateTime m_offWorkSince;
    QDateTime m_quietUntil;
    int m_laterMinutes = 10;
    // How often the exercise reminder on show, or due next, has been put off.
    int m_laterCount = 0;
    // The next exercise reminder is one that was put off.
    bool m_laterPending = false;

    ExerciseList m_exerciseList;
    CategoryList m_categoryList;
    PostureList m_reminderList;
    StepList m_setupStepList;
    AnimationsList m_animationList;
    Int16Array m_lastExercises = Int16Array(4, 0);
    qint16 m_lastPosReminder = 0;
    double m_timeInterval = 0.0;
    QDateTime m_nextExerciseTime;
    QDateTime m_nextPostureTime;
    QString m_enableCaption = QStringLiteral("Disable");
    bool m_unloaded = false;
};
