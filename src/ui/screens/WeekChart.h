#pragma once

#include <QLocale>

#include "core/history/WeekSummary.h"

#include <QWidget>

// The week as four rows of bars, one row per measure and one bar per day, each row on its own
// scale with its numbers written on the bars. Drawn, not pictured, so that it is sharp at every
// scale; its numbers are in its accessible description as well.
class WeekChart : public QWidget {
    Q_OBJECT
public:
    enum Measure { RemindersShown, ExercisesDone, MinutesAway, RemindersWaited, MeasureCount };

    explicit WeekChart(QWidget* parent = nullptr);

    // `today` is marked among the days.
    void setWeek(const WeekFigures& week, QDate today);
    const WeekFigures& week() const { return m_week; }

    static int value(const DayFigures& day, Measure measure);
    static QString measureName(Measure measure);
    // The bar of one day in one row, in the chart's coordinates; empty for a zero.
    QRectF barRect(Measure measure, int day) const;
    // The text that assistive technology reads for one day.
    static QString dayDescription(const DayFigures& day, const QLocale& locale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF rowArea(Measure measure) const;
    QRectF dayColumn(int day) const;

    WeekFigures m_week;
    QDate m_today;
};
