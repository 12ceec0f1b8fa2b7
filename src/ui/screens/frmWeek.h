#pragma once

#include "PictureButton.h"
#include "WeekChart.h"

#include "core/base/PlatformServices.h"

#include <QDate>
#include <QWidget>

class History;
class QLabel;
class QPushButton;

// "My Week": what VELK did for the person this week, day by day, with the week's totals and
// the streak of days with an exercise; earlier weeks a page back. It also exports the history
// and clears it. A history that cannot be read or written is said here in plain words.
class frmWeek : public QWidget {
    Q_OBJECT
public:
    // `history` may be null: VELK then keeps none, and the window says so.
    frmWeek(const QString& baseDir, History* history, const Clock& clock,
            const QString& language = {}, QWidget* parent = nullptr);

    // The week shown, from its first day as the locale has it.
    QDate firstDay() const { return m_firstDay; }
    void showWeekOf(QDate day);
    // Reads the shown week again.
    void refresh();

    const WeekChart& chart() const { return *m_chart; }

    // Writes the history as CSV to `file`; false, with the reason shown, when it cannot.
    bool exportTo(const QString& file);
    // Clears the history without asking.
    void clearHistory();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    void previousWeek();
    void nextWeek();
    void exportClicked();
    void clearClicked();

    QString m_baseDir;
    QString m_language;
    History* m_history;
    const Clock& m_clock;
    QDate m_firstDay;

    QLabel* lblTitle = nullptr;
    QLabel* lblWeek = nullptr;
    WeekChart* m_chart = nullptr;
    QLabel* lblTotals = nullptr;
    QLabel* lblStreak = nullptr;
    QLabel* lblProblem = nullptr;
    PictureButton* imgPrev = nullptr;
    PictureButton* imgNext = nullptr;
    PictureButton* imgClose = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdClear = nullptr;
};
