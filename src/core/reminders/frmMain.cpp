#include "frmMain.h"

#include "core/base/Conversions.h"
#include "core/base/Paths.h"
#include "core/base/RuntimeError.h"
#include "core/content/GetData.h"
#include "core/content/OptionTable.h"
#include "frmAgent.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace {

const QString kApplication = QStringLiteral("VELK");
const QString kSection = QStringLiteral("settings");
const QString kNewUser = QStringLiteral("New User");

// The menu entry's caption is the schedule's state and stays English; the person reads it in
// their language.
QString shownCaption(const QString& caption)
{
    return caption == QLatin1String("Disable") ? QCoreApplication::translate("SysTray", "Disable")
                                               : QCoreApplication::translate("SysTray", "Enable");
}

// How long one visit of Merlin lasts. Two reminders closer than this would share a visit: the
// second would cut the first short, and a posture sentence would take the exercise
// invitation's click away.
constexpr qint64 kVisitSeconds = frmAgent::kLifetimeMs / 1000;

template <typename List> void countMatching(List& list, qint16 id)
{
    // Every record that carries the ID is counted, not only the first.
    for (int i = 1; i <= list.UBound(); ++i) {
        if (list[i]->ID() == id)
            list[i]->AddCount();
    }
}

} // namespace

frmMain::frmMain(Services services, GetData& store, ShellPeers peers, TrayView& tray,
                 TickTimer& tmrMain)
    : m_services(services)
    , m_store(store)
    , m_peers(peers)
    , m_tray(tray)
    , m_tmrMain(tmrMain)
    , m_gate(services.clock, services.presence)
{}

void frmMain::Load()
{
    InitMain();
    const QString text =
        m_services.settings.readSetting(kApplication, kSection, kNewUser, booleanText(true));
    bool newUser = false;
    try {
        newUser = toBoolean(text);
    } catch (const RuntimeError& e) {
        throw e.within(QCoreApplication::translate("frmMain", "the per-user setting \"New User\""));
    }
    if (newUser)
        m_peers.lifecycle.ShowIntroduction();
}

template <typename T> T frmMain::convertOption(const QString& name, T (*convert)(const QString&))
{
    QString optionsFile;
    QString text = m_store.GetOption(name, optionsFile);
    const OptionDeclaration* option = findOption(name);
    if (text.isEmpty() && option && option->hasDefault())
        text = option->defaultText();
    try {
        // Outside the option's range is refused as a value that does not convert is.
        if (option)
            convertOptionValue(*option, text);
        return convert(text);
    } catch (const RuntimeError& e) {
        throw e.within(
            QCoreApplication::translate("frmMain", "%1, option \"%2\"").arg(optionsFile, name));
    }
}

void frmMain::InitMain()
{
    m_exerciseList = m_store.LoadExercises();
    m_categoryList = GetData::GetCategories();
    m_reminderList = m_store.LoadReminders();
    m_setupStepList = m_store.LoadSetupSteps();
    m_animationList = m_store.LoadAnimations();

    m_lastExercises = Int16Array(4, 0);
    m_lastPosReminder = 0;

    m_timeInterval = convertOption(QStringLiteral("TimeInterval"), &timeIntervalMinutes);
    m_gate.setQuietWhenBusy(convertOption(QStringLiteral("QuietWhenBusy"), &toBoolean));
    m_gate.setNaturalBreakMinutes(convertOption(QStringLiteral("NaturalBreakMinutes"), &toDouble));
    m_workingHours = convertOption(QStringLiteral("WorkingHours"), &WorkingHours::parse);
    m_laterMinutes =
        static_cast<int>(std::lround(convertOption(QStringLiteral("LaterMinutes"), &toDouble)));
    m_laterCount = 0;
    m_gate.restart();
    m_history->keepDays(
        static_cast<int>(std::floor(convertOption(QStringLiteral("HistoryDays"), &toDouble))));
    record(HistoryEventKind::ProgramStart);

    ResetExercise();
    ResetPosture(true);

    m_enableCaption = QStringLiteral("Disable");
    m_tray.addIcon(QCoreApplication::translate("SysTray", "VELK - Enabled"));
    m_tmrMain.setEnabled(true);
}

void frmMain::tmrMain_Timer()
{
    // A "NO NODE FOUND!" box of a store operation is open: that operation is not over yet,
    // and a reminder would start a second one. The next tick tries again.
    if (m_store.isBusy())
        return;

    const QDateTime now = m_services.clock.now();
    if (outsideWorkingHours(now))
        return;
    if (m_quietUntil.isValid()) {
        if (now < m_quietUntil)
            return;
        endQuiet();
        return;
    }

    switch (m_gate.checkAway()) {
    case ReminderGate::Presence::Away:
        return;
    case ReminderGate::Presence::Back:
        recordBreak();
        // Time away was a break: the schedule starts afresh, as after a resume.
        ResetExercise();
        ResetPosture(true);
        return;
    case ReminderGate::Presence::Here:
        break;
    }
    if (m_gate.quietWhenBusy()) {
        const bool due = m_nextExerciseTime <= now || m_nextPostureTime <= now;
        // A due reminder keeps its due time while it waits: at most one of each kind waits.
        if (due && m_gate.mustWait()) {
            if (!m_waitingSince.isValid())
                m_waitingSince = now;
            return;
        }
    }

    if (m_nextExerciseTime <= m_services.clock.now()) {
        recordReminder(QStringLiteral("exercise"), m_nextExerciseTime);
        // A reminder that was put off keeps its count; a new one starts afresh.
        if (!m_laterPending)
            m_laterCount = 0;
        m_peers.presenter.ShowAgent(m_reminderList, m_animationList, true);
        ResetExercise();
        // The two kinds never share a visit: a posture reminder that is due now, or would be
        // before the invitation is over, comes half an interval later, as after a resume.
        if (m_nextPostureTime <= m_services.clock.now().addSecs(kVisitSeconds))
            ResetPosture(true);
    }
    if (m_nextPostureTime <= m_services.clock.now()) {
        // Just before an exercise reminder the posture one waits for it, and then moves on.
        if (m_nextExerciseTime <= m_services.clock.now().addSecs(kVisitSeconds))
            return;
        recordReminder(QStringLiteral("posture"), m_nextPostureTime);
        m_peers.presenter.ShowAgent(m_reminderList, m_animationList, false);
        ResetPosture(false);
    }
    m_waitingSince = {};
}

void frmMain::record(HistoryEventKind kind, const QString& detail, const QDateTime& due,
                     qint64 seconds)
{
    HistoryEvent event;
    event.kind = kind;
    event.at = m_services.clock.now();
    event.detail = detail;
    event.due = due;
    event.seconds = seconds;
    m_history->record(event);
}

void frmMain::recordReminder(const QString& kind, const QDateTime& due)
{
    const QDateTime now = m_services.clock.now();
    const qint64 waited =
        m_waitingSince.isValid() ? std::max<qint64>(0, m_waitingSince.secsTo(now)) : 0;
    record(HistoryEventKind::Reminder, kind, due, waited);
}

void frmMain::recordBreak()
{
    const QDateTime now = m_services.clock.now();
    // A reminder that fell due while the person was away is let go; the schedule restarts.
    if (m_nextExerciseTime <= now)
        record(HistoryEventKind::ReminderDropped, QStringLiteral("exercise"), m_nextExerciseTime);
    if (m_nextPostureTime <= now)
        record(HistoryEventKind::ReminderDropped, QStringLiteral("posture"), m_nextPostureTime);
    m_waitingSince = {};
    const QDateTime start = m_gate.breakStart();
    if (!start.isValid())
        return;
    HistoryEvent event;
    event.kind = HistoryEventKind::NaturalBreak;
    event.at = start;
    event.seconds = std::max<qint64>(0, start.secsTo(now));
    m_history->record(event);
}

bool frmMain::outsideWorkingHours(const QDateTime& now)
{
    if (!m_workingHours.contains(now)) {
        if (!m_offWorkSince.isValid()) {
            m_offWorkSince = now;
            m_waitingSince = {};
            m_tray.setTip(QCoreApplication::translate("SysTray", "VELK - Outside working hours"));
        }
        return true;
    }
    if (!m_offWorkSince.isValid())
        return false;
    recordOffWork();
    // Whatever fell due before is let go; the first reminder comes one interval after work
    // begins (or after the computer wakes into working time), the posture one half an
    // interval after it.
    m_gate.restart();
    ResetExercise();
    m_nextPostureTime = m_nextExerciseTime.addSecs(halfIntervalSeconds());
    if (m_quietUntil.isValid() && m_quietUntil <= now) {
        m_quietUntil = {};
        m_tray.setQuiet(false);
    }
    if (!m_quietUntil.isValid())
        showEnabledTip();
    return true;
}

void frmMain::recordOffWork()
{
    if (!m_offWorkSince.isValid())
        return;
    HistoryEvent event;
    event.kind = HistoryEventKind::OutsideWorkingHours;
    event.at = m_offWorkSince;
    event.seconds = std::max<qint64>(0, m_offWorkSince.secsTo(m_services.clock.now()));
    m_history->record(event);
    m_offWorkSince = {};
}

void frmMain::quietUntil(const QDateTime& until)
{
    const QDateTime now = m_services.clock.now();
    if (!until.isValid() || until <= now) {
        if (m_quietUntil.isValid()) {
            record(HistoryEventKind::QuietEnded);
            endQuiet();
        }
        return;
    }
    m_quietUntil = until;
    m_tray.setQuiet(true);
    m_waitingSince = {};
    record(HistoryEventKind::Quiet, {}, until);
    // Paused, the tip says so; it changes when reminders run again.
    if (m_enableCaption == QLatin1String("Disable") && !m_offWorkSince.isValid())
        m_tray.setTip(quietTip(until, now));
}

void frmMain::quietForMinutes(int minutes)
{
    quietUntil(m_services.clock.now().addSecs(qint64(minutes) * 60));
}

void frmMain::quietUntilTomorrow()
{
    const QDateTime now = m_services.clock.now();
    quietUntil(now.date().addDays(1).startOfDay(now.timeZone()));
}

QString frmMain::quietTip(const QDateTime& until, const QDateTime& now)
{
    const QLocale locale;
    // Hours and minutes: a quiet ends on the minute.
    const QString time = locale.toString(
        until.time(), locale.timeFormat(QLocale::ShortFormat).remove(QLatin1String(":ss")));
    if (until.date() == now.date())
        return QCoreApplication::translate("SysTray", "VELK - Quiet until %1").arg(time);
    if (until.date() == now.date().addDays(1) && until.time() == QTime(0, 0))
        return QCoreApplication::translate("SysTray", "VELK - Quiet until midnight");
    return QCoreApplication::translate("SysTray", "VELK - Quiet until %1")
        .arg(locale.dayName(until.date().dayOfWeek(), QLocale::ShortFormat) + QLatin1Char(' ') +
             time);
}

void frmMain::endQuiet()
{
    m_quietUntil = {};
    m_tray.setQuiet(false);
    m_gate.restart();
    ResetExercise();
    ResetPosture(true);
    if (m_enableCaption == QLatin1String("Disable") && !m_offWorkSince.isValid())
        showEnabledTip();
}

void frmMain::showEnabledTip()
{
    m_tray.setTip(QCoreApplication::translate("SysTray", "VELK - Enabled"));
}

void frmMain::CharacterClicked()
{
    record(HistoryEventKind::CharacterClick);
}

frmMain::LaterOutcome frmMain::putOffExercise(int minutes)
{
    if (!m_peers.presenter.isInvitationShowing())
        return LaterOutcome::NothingToPutOff;
    if (m_laterCount >= kMostLaters)
        return LaterOutcome::NoMoreLater;
    ++m_laterCount;
    const qint64 seconds = qint64(minutes) * 60;
    m_nextExerciseTime = m_services.clock.now().addSecs(seconds);
    m_laterPending = true;
    record(HistoryEventKind::Later, QStringLiteral("exercise"), {}, seconds);
    m_peers.presenter.leaveForLater(minutes);
    return LaterOutcome::PutOff;
}

void frmMain::LaterClicked()
{
    putOffExercise(m_laterMinutes);
}

void frmMain::InvitationUnanswered()
{
    // Put off as often as it may be and then let pass: the person skipped it.
    if (m_laterCount >= kMostLaters)
        record(HistoryEventKind::ReminderSkipped, QStringLiteral("exercise"));
}

void frmMain::ExerciseShown(qint16 intID, bool blnFromReminder)
{
    HistoryEvent event;
    event.kind = HistoryEventKind::ExerciseShown;
    event.at = m_services.clock.now();
    event.detail = QString::number(intID);
    event.origin = blnFromReminder ? QStringLiteral("reminder") : QStringLiteral("browsing");
    m_history->record(event);
}

qint64 frmMain::wholeMinutesInSeconds(double minutes) const
{
    // Whole minutes, a half going to the even neighbour (7.5 gives 8, 12.5 gives 12).
    const double rounded = roundHalfEven(minutes);
    // Further on a due time would leave the range of a date-time (see kLongestTimeInterval).
    if (!(std::fabs(rounded) <= kLongestTimeInterval))
        raiseError(
            ErrorCode::Overflow, QCoreApplication::translate("frmMain", "the reminder interval"),
            QCoreApplication::translate("frmMain", "%1 minutes is out of range").arg(minutes));
    return static_cast<qint64>(rounded) * 60;
}

qint64 frmMain::halfIntervalSeconds() const
{
    const qint64 whole = wholeMinutesInSeconds(m_timeInterval);
    const qint64 half = wholeMinutesInSeconds(m_timeInterval / 2.0);
    // Under two minutes the half rounds to nothing or to the whole interval, and both kinds
    // would fall due together at every visit: the half is then taken to the second.
    if (half > 0 && half < whole)
        return half;
    return whole / 2;
}

void frmMain::ResetExercise()
{
    m_laterPending = false;
    m_nextExerciseTime = m_services.clock.now().addSecs(wholeMinutesInSeconds(m_timeInterval));
}

void frmMain::ResetPosture(bool blnFirst)
{
    const qint64 seconds = blnFirst ? halfIntervalSeconds() : wholeMinutesInSeconds(m_timeInterval);
    m_nextPostureTime = m_services.clock.now().addSecs(seconds);
}

void frmMain::StartExercises()
{
    if (!m_peers.viewers.isExerciseViewerVisible())
        m_peers.viewers.ShowExercises(m_exerciseList, m_categoryList, false);
}

void frmMain::StartRandom()
{
    if (!m_peers.viewers.isExerciseViewerVisible())
        m_peers.viewers.ShowExercises(m_exerciseList, m_categoryList, true);
}

void frmMain::StartWSSetup()
{
    if (!m_peers.viewers.isSetupViewerVisible()) {
        record(HistoryEventKind::SetupOpened);
        m_peers.viewers.ShowSetup(m_setupStepList);
    }
}

void frmMain::mnuWeek_Click()
{
    m_peers.menu.ShowWeek();
}

void frmMain::AddCount(const QString& strAction, qint16 intID)
{
    // Exact, case-sensitive names; any other action counts nothing.
    if (strAction == QLatin1String("EXERCISE"))
        countMatching(m_exerciseList, intID);
    if (strAction == QLatin1String("POSTURE"))
        countMatching(m_reminderList, intID);
    if (strAction == QLatin1String("ANIMATION"))
        countMatching(m_animationList, intID);
}

void frmMain::SetLastExercises(const Int16Array& arrTemp)
{
    m_lastExercises = arrTemp;
}

Int16Array frmMain::GetLastExercises() const
{
    return m_lastExercises;
}

void frmMain::SetLastPosReminder(qint16 intTemp)
{
    m_lastPosReminder = intTemp;
}

qint16 frmMain::GetLastPosReminder() const
{
    return m_lastPosReminder;
}

double frmMain::GetTimeInterval() const
{
    return m_timeInterval;
}

void frmMain::SetTimeInterval(double inTime)
{
    m_timeInterval = inTime;
}

void frmMain::trayIconClicked(TrayClick click)
{
    const TrayClick opens =
        m_tray.kind() == TrayKind::StatusNotifier ? TrayClick::Click : TrayClick::DoubleClick;
    if (click == opens)
        StartExercises();
}

void frmMain::mnuEnable_Click()
{
    // The caption is the state: "Disable" while reminders run.
    if (m_enableCaption == QLatin1String("Disable")) {
        m_enableCaption = QStringLiteral("Enable");
        m_tray.setEnableCaption(shownCaption(m_enableCaption));
        m_tray.setTip(QCoreApplication::translate("SysTray", "VELK - Disabled"));
        m_tray.setIconFile(QStringLiteral("images\\velk_disabled.ico"));
        m_tmrMain.setEnabled(false);
        m_waitingSince = {};
        // Paused is not outside working hours; the next tick after a resume sees afresh.
        recordOffWork();
        record(HistoryEventKind::Paused);
    } else {
        m_enableCaption = QStringLiteral("Disable");
        m_tray.setEnableCaption(shownCaption(m_enableCaption));
        // Asking for reminders again ends a quiet too.
        if (m_quietUntil.isValid()) {
            m_quietUntil = {};
            m_tray.setQuiet(false);
        }
        m_gate.restart();
        ResetExercise();
        ResetPosture(true);
        m_tray.setTip(QCoreApplication::translate("SysTray", "VELK Enabled"));
        m_tray.setIconFile(QStringLiteral("images\\velk.ico"));
        m_tmrMain.setEnabled(true);
        record(HistoryEventKind::Resumed);
    }
}

void frmMain::mnuOptions_Click()
{
    m_peers.menu.ShowOptions();
}

void frmMain::mnuHelp_Click()
{
    // The manual in the content's language where it is written in it, else the English one.
    const QString manual =
        localizedPath(m_store.baseDir(), QStringLiteral("User Manual.pdf"), m_store.language());
    // The program shows nothing when the manual cannot be opened; a line says why.
    if (!QFileInfo::exists(manual)) {
        qWarning().noquote() << "VELK: the user manual" << manual << "is missing";
        return;
    }
    // With no program for it the person is told, and where the file is, to open it some
    // other way; not after Exit, when the desktop's answer comes that late.
    m_services.documents.openDocument(manual, [this, manual](bool opened) {
        if (opened || m_unloaded)
            return;
        qWarning().noquote() << "VELK: no application opened the user manual" << manual;
        m_services.messages.showMessage(noManualViewerText(manual), QStringLiteral("VELK"));
    });
}

QString frmMain::noManualViewerText(const QString& manual)
{
    return QStringLiteral("No program on this computer can show the user manual.\n\n"
                          "You can open it another way; it is the file\n%1")
        .arg(QDir::toNativeSeparators(manual));
}

void frmMain::mnuAbout_Click()
{
    m_peers.menu.ShowAbout();
}

void frmMain::mnuExit_Click()
{
    m_peers.lifecycle.closeWindowsForExit();
    Form_Unload();
}

void frmMain::Form_Unload()
{
    if (!m_unloaded) {
        recordOffWork();
        record(HistoryEventKind::ProgramEnd);
    }
    m_unloaded = true;
    m_tmrMain.setEnabled(false);
    m_exerciseList = {};
    m_categoryList = {};
    m_reminderList = {};
    m_setupStepList = {};
    m_animationList = {};
    m_tray.removeIcon();
    m_peers.lifecycle.endWhenLastWindowCloses();
}
