#pragma once

#include <QLabel>
#include <QTimer>

#include <functional>

// The first window: one picture, closed after two seconds, after which the main window loads.
class frmSplash : public QLabel {
public:
    // `language` ("de") chooses the splash picture drawn in it, where there is one.
    frmSplash(const QString& baseDir, std::function<void()> onClosed, const QString& language = {});

private:
    void tmrSplash_Timer();

    QTimer m_tmrSplash;
    std::function<void()> m_onClosed;
};
