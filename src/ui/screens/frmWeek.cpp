/*
 * Shows one week of recorded history as a chart with totals, a streak and any problem, and lets
 * the person page between weeks, export the history and clear it. The constructor sets the locale,
 * builds the fixed layout and shows the week that holds the clock's today. m_firstDay holds the
 * week on show. Every path that changes it, or changes the history, ends in refresh, which alone
 * reads the store and updates the labels, the chart and the buttons' states.
 */
#include "frmWeek.h"

#include "FixedWindow.h"
#include "ViewerFonts.h"
#include "WindowPlacement.h"

#include "database/History.h"

#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// Labels wrap at the top left, so a longer translation flows down inside its fixed box instead of
// being cut off at the right.
QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry, const QFont& font)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QPushButton* makeTextButton(QWidget* parent, const char* name, const QRect& geometry,
                            const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setFont(viewerFont(9, false));
    return button;
}

// Text colours of the week heading and of the problem line.
const QColor kHeading(0x1f, 0x4e, 0x8c);
const QColor kProblem(0x9c, 0x1c, 0x1c);

// Dates and day names in the language VELK speaks: the desktop's own formats when it speaks that
// language too (a region's first day of the week stays), else that language's.
QLocale weekLocale(const QString& language)
{
    // For example, a desktop in en_GB with language "en" keeps en_GB, so the week starts on Monday
    // and dates read day first; with language "de" the plain German locale is used instead.
    const QLocale desktop;
    if (language.isEmpty())
        return desktop;
    const QLocale spoken(language);
    return spoken.language() == desktop.language() ? desktop : spoken;
}

} // namespace

frmWeek::frmWeek(const QString& baseDir, History* history, const Clock& clock,
                 const QString& language, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_baseDir(baseDir)
    , m_language(language)
    , m_history(history)
    , m_clock(clock)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The locale is set before the first showWeekOf, which takes the first weekday from it.
    setLocale(weekLocale(language));
    setWindowTitle(tr("VELK - My Week"));
    setFixedWindowFrame(*this, QSize(526, 471));
    centreWhenShown(*this);
    setFocusPolicy(Qt::StrongFocus);
    buildControls();
    showWeekOf(m_clock.now().date());
}

void frmWeek::buildControls()
{
    lblTitle = makeLabel(this, "lblTitle", QRect(8, 3, 300, 17), viewerFont(8.25, true));
    lblTitle->setText(tr("VELK - My Week"));
    lblWeek = makeLabel(this, "lblWeek", QRect(16, 24, 494, 26), viewerFont(13, true));
    QPalette heading = lblWeek->palette();
    heading.setColor(QPalette::WindowText, kHeading);
    lblWeek->setPalette(heading);

    m_chart = new WeekChart(this);
    m_chart->setObjectName(QStringLiteral("chart"));
    m_chart->setGeometry(16, 54, 494, 246);

    lblTotals = makeLabel(this, "lblTotals", QRect(16, 306, 494, 34), viewerFont(9, false));
    lblStreak = makeLabel(this, "lblStreak", QRect(16, 340, 494, 18), viewerFont(9, true));
    lblProblem = makeLabel(this, "lblProblem", QRect(16, 360, 494, 40), viewerFont(8.25, false));
    QPalette problem = lblProblem->palette();
    problem.setColor(QPalette::WindowText, kProblem);
    lblProblem->setPalette(problem);

    imgPrev = makeViewerButton(this, "imgPrev", QPoint(10, 404));
    imgPrev->setPictures(m_baseDir, QStringLiteral("ws_previous"), true, m_language);
    imgPrev->setAccessibleName(tr("Previous week"));
    imgNext = makeViewerButton(this, "imgNext", QPoint(142, 404));
    imgNext->setPictures(m_baseDir, QStringLiteral("ws_next"), true, m_language);
    imgNext->setAccessibleName(tr("Next week"));
    imgClose = makeViewerButton(this, "imgClose", QPoint(10, 437));
    imgClose->setPictures(m_baseDir, QStringLiteral("ws_close"), false, m_language);
    imgClose->setAccessibleName(tr("Close"));
    cmdExport = makeTextButton(this, "cmdExport", QRect(274, 404, 118, 27), tr("Export..."));
    cmdClear = makeTextButton(this, "cmdClear", QRect(398, 404, 118, 27), tr("Clear History"));

    connect(imgPrev, &PictureButton::clicked, this, &frmWeek::previousWeek);
    connect(imgNext, &PictureButton::clicked, this, &frmWeek::nextWeek);
    connect(imgClose, &PictureButton::clicked, this, &QWidget::close);
    connect(cmdExport, &QPushButton::clicked, this, &frmWeek::exportClicked);
    connect(cmdClear, &QPushButton::clicked, this, &frmWeek::clearClicked);
}

void frmWeek::showWeekOf(QDate day)
{
    // Every week shown starts on the locale's first weekday, so the paging methods can step
    // m_firstDay by seven days and stay aligned.
    m_firstDay = weekStart(day, locale().firstDayOfWeek());
    refresh();
}

void frmWeek::refresh()
{
    const QLocale locale = this->locale();
    // Dates are turned into query times, and events are put on their days, in the system's zone.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDate today = m_clock.now().date();
    const QDate lastDay = m_firstDay.addDays(6);
    lblWeek->setText(tr("%1 to %2")
                         .arg(locale.toString(m_firstDay, QLocale::ShortFormat),
                              locale.toString(lastDay, QLocale::ShortFormat)));

    // Without a History, or with its store closed, no events are read and the streak stays 0, so
    // the chart and totals show zeros.
    HistoryStore* store = m_history ? m_history->store() : nullptr;
    std::vector<HistoryEvent> events;
    int streak = 0;
    if (store && store->isOpen()) {
        const TimeSpan span = weekQuerySpan(m_firstDay, zone);
        events = store->events(span.from, span.to);
        // The streak is asked for today, whichever week is on show.
        streak = store->exerciseStreak(today);
    }
    const WeekFigures week = summarizeWeek(m_firstDay, events, zone);
    m_chart->setWeek(week, today);

    const DayFigures totals = week.totals();
    lblTotals->setText(tr("This week: %1 reminders shown, %2 exercises done, %3 minutes away "
                          "from the screen, %4 reminders waited while you were busy.")
                           .arg(totals.remindersShown)
                           .arg(totals.exercisesDone)
                           .arg(totals.minutesAway)
                           .arg(totals.remindersWaited));
    // One day takes its own sentence; 0 and every other count use the plural one.
    lblStreak->setText(streak == 1 ? tr("Streak: 1 day with an exercise")
                                   : tr("Streak: %1 days in a row with an exercise").arg(streak));

    QString problem;
    // A missing History gets the same message as one that is switched off; otherwise History's own
    // text shows, and an empty text hides the label.
    if (!m_history || !m_history->isOn())
        problem = tr("VELK keeps no history: the option HistoryDays is 0.");
    else
        problem = m_history->problemText();
    lblProblem->setText(problem);
    lblProblem->setVisible(!problem.isEmpty());
    // Export needs a history that is on; Clear needs only a History object, so records can be
    // cleared while isOn is false.
    cmdExport->setEnabled(m_history && m_history->isOn());
    cmdClear->setEnabled(m_history != nullptr);
    // There is nothing to see after the current week.
    imgNext->SetGrey(lastDay >= today);
}

void frmWeek::previousWeek()
{
    m_firstDay = m_firstDay.addDays(-7);
    refresh();
}

void frmWeek::nextWeek()
{
    // The same test greys the Next button; it is repeated here because the arrow and page keys
    // call nextWeek too. For a week ending on the 14th with today the 12th, 14 >= 12, so the week
    // does not move.
    if (m_firstDay.addDays(6) >= m_clock.now().date())
        return;
    m_firstDay = m_firstDay.addDays(7);
    refresh();
}

bool frmWeek::exportTo(const QString& file)
{
    QString error;
    // With no History the error text stays empty, and the message names only the file.
    if (m_history && m_history->exportCsv(file, error))
        return true;
    QMessageBox::warning(
        this, tr("VELK - My Week"),
        tr("VELK could not export the history to %1.").arg(QDir::toNativeSeparators(file)) + u'\n' +
            error);
    return false;
}

void frmWeek::exportClicked()
{
    const QString start = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                              .filePath(QStringLiteral("velk-history.csv"));
    const QString file =
        QFileDialog::getSaveFileName(this, tr("Export History"), start, tr("CSV files (*.csv)"));
    // An empty name means the dialog was cancelled.
    if (!file.isEmpty())
        exportTo(file);
}

void frmWeek::clearHistory()
{
    if (m_history)
        m_history->clear();
    // Refreshed in every case, so the chart, totals and streak show the history as it now is.
    refresh();
}

void frmWeek::clearClicked()
{
    // No is the default button, so Enter alone never clears the history.
    const auto answer = QMessageBox::question(
        this, tr("VELK - My Week"),
        tr("Clear the whole history of what VELK did? This cannot be undone."),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes)
        clearHistory();
}

void frmWeek::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        previousWeek();
        return;
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        nextWeek();
        return;
    default:
        // Other keys go to QWidget, so its default handling still happens.
        QWidget::keyPressEvent(event);
    }
}

void frmWeek::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The whole window is filled first, then the 21-pixel strip that sits behind lblTitle.
    painter.fillRect(rect(), palette().window());
    // The title bar line of the house's windows.
    painter.fillRect(QRectF(0, 0, width(), 21), QColor(0xdc, 0xe4, 0xf0));
}
