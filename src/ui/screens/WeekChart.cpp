/*
 * Draws one week as four horizontal rows of bars, one per Measure, with seven day columns to the
 * right of a label strip and a strip of day names along the bottom. setWeek stores the figures and
 * the current date, rebuilds the accessible description from dayDescription and schedules a
 * repaint. paintEvent lays out each row with rowArea and each column with dayColumn, then asks
 * barRect for each bar. barRect scales every row to that row's own largest value in the week.
 */
#include "WeekChart.h"

#include "ViewerFonts.h"

#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace {

// The house colours: the viewers' dark blue for the bars, a light tint behind each row.
const QColor kBar(0x1f, 0x4e, 0x8c);
const QColor kRowTint(0xe8, 0xee, 0xf6);
const QColor kText(0x20, 0x20, 0x20);

// Width of the left strip that holds the measure names; the seven day columns share whatever width
// remains.
constexpr qreal kLabelWidth = 120;
constexpr qreal kDayLabelHeight = 34;
constexpr qreal kRowGap = 8;
constexpr qreal kNumberHeight = 15;

} // namespace

WeekChart::WeekChart(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(tr("Week chart"));
}

void WeekChart::setWeek(const WeekFigures& week, QDate today)
{
    m_week = week;
    m_today = today;
    // One dayDescription per day, joined with newlines, so assistive technology can read the
    // figures the bars only show.
    QStringList days;
    for (const DayFigures& day : m_week.days)
        days << dayDescription(day, locale());
    setAccessibleDescription(days.join(QStringLiteral("\n")));
    update();
}

int WeekChart::value(const DayFigures& day, Measure measure)
{
    switch (measure) {
    case RemindersShown:
        return day.remindersShown;
    case ExercisesDone:
        return day.exercisesDone;
    case MinutesAway:
        return day.minutesAway;
    case RemindersWaited:
        return day.remindersWaited;
    case MeasureCount:
        break;
    }
    // MeasureCount only counts the measures, so it yields 0.
    return 0;
}

QString WeekChart::measureName(Measure measure)
{
    switch (measure) {
    case RemindersShown:
        return tr("Reminders shown");
    case ExercisesDone:
        return tr("Exercises done");
    case MinutesAway:
        return tr("Minutes away");
    case RemindersWaited:
        return tr("Waited while busy");
    case MeasureCount:
        break;
    }
    return {};
}

QString WeekChart::dayDescription(const DayFigures& day, const QLocale& locale)
{
    return tr("%1: %2 reminders shown, %3 exercises done, %4 minutes away, %5 reminders waited "
              "while you were busy")
        .arg(locale.toString(day.date, QLocale::LongFormat))
        .arg(day.remindersShown)
        .arg(day.exercisesDone)
        .arg(day.minutesAway)
        .arg(day.remindersWaited);
}

QRectF WeekChart::rowArea(Measure measure) const
{
    // The bottom kDayLabelHeight pixels hold the day names. With a height of 300, the four rows
    // share 266: (266 - 3 × 8) / 4 = 60.5 each, so row 2 starts at 2 × 68.5 = 137.
    const qreal rowsHeight = height() - kDayLabelHeight;
    constexpr int rows = MeasureCount;
    const qreal rowHeight = (rowsHeight - kRowGap * (rows - 1)) / rows;
    // Rows stack top to bottom in enum order, and each spans the full width, so the tint also lies
    // behind the label strip.
    return QRectF(0, int(measure) * (rowHeight + kRowGap), width(), rowHeight);
}

QRectF WeekChart::dayColumn(int day) const
{
    // For example, a width of 540 leaves (540 - 120) / 7 = 60 per column, and day 3 starts at x =
    // 300.
    const qreal columnWidth = (width() - kLabelWidth) / 7.0;
    return QRectF(kLabelWidth + day * columnWidth, 0, columnWidth, height());
}

QRectF WeekChart::barRect(Measure measure, int day) const
{
    // Each row is scaled to its own largest value, so rows with different units stay readable.
    int most = 0;
    for (const DayFigures& d : m_week.days)
        most = std::max(most, value(d, measure));
    const int v = value(m_week.days[day], measure);
    // A week of zeros would divide by zero, and a zero value gets no bar; the empty rectangle
    // tells paintEvent to write the number on the row's bottom edge.
    if (most == 0 || v == 0)
        return {};
    const QRectF row = rowArea(measure);
    const QRectF column = dayColumn(day);
    // Headroom for the number above the tallest bar. In a 60.5-pixel row, room is 43.5, so a value
    // of 4 against a most of 10 gives a bar 17.4 high.
    const qreal room = row.height() - kNumberHeight - 2;
    const qreal h = room * v / most;
    const qreal barWidth = column.width() * 0.6;
    return QRectF(column.center().x() - barWidth / 2, row.bottom() - h, barWidth, h);
}

void WeekChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont label = viewerFont(9, true);
    const QFont number = viewerFont(8.25, false);
    const QLocale locale = this->locale();

    for (int m = 0; m < MeasureCount; ++m) {
        const auto measure = static_cast<Measure>(m);
        const QRectF row = rowArea(measure);
        painter.fillRect(row, kRowTint);
        painter.setPen(kText);
        painter.setFont(label);
        // The right edge stops 4 pixels short of the first day column, so a wrapped name stays
        // inside the label strip.
        painter.drawText(row.adjusted(6, 0, -(width() - kLabelWidth) - 4, 0),
                         Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, measureName(measure));
        painter.setFont(number);
        // Days 0 to 6 are read here and in barRect, so the week must hold seven days.
        for (int d = 0; d < 7; ++d) {
            const QRectF bar = barRect(measure, d);
            const QRectF column = dayColumn(d);
            if (!bar.isEmpty())
                painter.fillRect(bar, kBar);
            const qreal top = bar.isEmpty() ? row.bottom() : bar.top();
            painter.setPen(kText);
            painter.drawText(
                QRectF(column.left(), top - kNumberHeight, column.width(), kNumberHeight),
                Qt::AlignHCenter | Qt::AlignBottom,
                locale.toString(value(m_week.days[d], measure)));
        }
    }

    painter.setFont(viewerFont(8.25, false));
    for (int d = 0; d < 7; ++d) {
        const QDate date = m_week.days[d].date;
        const QRectF column = dayColumn(d);
        const QRectF area(column.left(), height() - kDayLabelHeight + 2, column.width(),
                          kDayLabelHeight - 2);
        // Today's column is told apart by the second argument of viewerFont.
        QFont font = viewerFont(8.25, date == m_today);
        painter.setFont(font);
        painter.setPen(kText);
        painter.drawText(
            area, Qt::AlignHCenter | Qt::AlignTop,
            locale.dayName(date.dayOfWeek(), QLocale::ShortFormat) + u'\n' +
                locale.toString(date, tr("d MMM", "the day and the short month under a day's bars, "
                                                  "in QDate's format letters")));
    }
}
