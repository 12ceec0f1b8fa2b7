#include "FixedWindow.h"

#include <QApplication>
#include <QWidget>

void setFixedWindowFrame(QWidget& window, QSize clientSize)
{
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    window.setFixedSize(clientSize);
    // Qt draws the focus of a control only after Tab moved it there, and forgets that at the
    // next focus change; a control chosen with the mouse would show no focus, and the person
    // could not tell where the keys go. So the window asks for it at every change.
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    QObject::connect(qApp, &QApplication::focusChanged, &window, [&window](QWidget*, QWidget* now) {
        if (now != nullptr && now->window() == &window) {
            window.setAttribute(Qt::WA_KeyboardFocusChange);
            now->update();
        }
    });
}
