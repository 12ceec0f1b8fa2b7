#pragma once

// Keys and wheel turns delivered the way the running program receives them, so that a test
// sees what a person at the keyboard sees. A key goes to the widget that has the keyboard
// focus (an open popup's, else the active window's), looked up anew for the press and for
// the release: a press may move the focus, and the release then goes elsewhere. A wheel turn
// is a spontaneous event, so the toolkit gives the focus on it as a widget's policy asks.

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

namespace ProgramInput {

// Where a key goes now; null when no window of the program has the keyboard.
inline QWidget* keyTarget()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* focused = QApplication::focusWidget())
        return focused;
    return QApplication::activeWindow();
}

// Each returns false when there was nowhere for the key to go.
inline bool keyPress(Qt::Key key)
{
    QWidget* target = keyTarget();
    if (target == nullptr)
        return false;
    QTest::keyPress(target, key);
    return true;
}

inline bool keyRelease(Qt::Key key)
{
    QWidget* target = keyTarget();
    if (target == nullptr)
        return false;
    QTest::keyRelease(target, key);
    return true;
}

// A press and a release; true when the press found a widget. A press that closes the window
// leaves the release nowhere to go, as in the program.
inline bool keyClick(Qt::Key key)
{
    if (!keyPress(key))
        return false;
    keyRelease(key);
    return true;
}

// Turns the wheel over the middle of a widget by whole notches, away from the user for
// positive notches (as scrolling down a page).
inline void turnWheel(QWidget* widget, int notches)
{
    const QPointF local = QRectF(widget->rect()).center();
    QWheelEvent event(local, widget->mapToGlobal(local), QPoint(), QPoint(0, -120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(widget, &event);
}

} // namespace ProgramInput
