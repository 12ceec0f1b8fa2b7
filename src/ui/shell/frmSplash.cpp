/*
 * Shows the splash picture in a frameless, always-on-top window that cannot be resized. Two
 * seconds after it is built, the window closes itself and calls the given callback.
 */
#include "frmSplash.h"

#include "ui/screens/ScreenPictures.h"
#include "ui/screens/WindowPlacement.h"

#include <QDebug>
#include <QPixmap>

frmSplash::frmSplash(const QString& baseDir, std::function<void()> onClosed,
                     const QString& language)
    : QLabel(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_onClosed(std::move(onClosed))
{
    setWindowTitle(QStringLiteral("VELK"));
    // The same size as splash.gif: 391 by 191.
    setFixedSize(391, 191);
    const QPixmap picture = LoadPicture(baseDir, QStringLiteral("splash.gif"), language);
    setPixmap(picture);
    centreWhenShown(*this);

    m_tmrSplash.setSingleShot(true);
    m_tmrSplash.setInterval(2000);
    connect(&m_tmrSplash, &QTimer::timeout, this, &frmSplash::tmrSplash_Timer);
    m_tmrSplash.start();
}

void frmSplash::tmrSplash_Timer()
{
    close();
    // An empty callback is skipped.
    if (m_onClosed)
        m_onClosed();
}
