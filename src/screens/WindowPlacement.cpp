#include "WindowPlacement.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

QScreen* workScreen()
{
    if (QScreen* underPointer = QGuiApplication::screenAt(QCursor::pos()))
        return underPointer;
    return QGuiApplication::primaryScreen();
}

QRect workArea()
{
    const QScreen* screen = workScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

QPoint centredIn(const QRect& area, const QSize& outerSize)
{
    return {area.left() + (area.width() - outerSize.width()) / 2,
            area.top() + (area.height() - outerSize.height()) / 2};
}

namespace {

class CentreWhenShown : public QObject {
public:
    explicit CentreWhenShown(QWidget& window)
        : QObject(&window)
        , m_window(&window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // The area is chosen once per showing, so that the second move, when the frame is
            // known, stays on the same screen whatever the pointer did meanwhile.
            m_area = workArea();
            m_framed = false;
            centre();
            // Some platforms know the frame as soon as the window shows, but place it only
            // after the show has been handled; under X11 the frame's size comes in a property
            // that may arrive after the window manager's move, which brings no event of its
            // own. So the frame is looked for a few times more, briefly.
            m_looks = 0;
            lookForFrame();
            break;
        case QEvent::Move:
            // Under X11 the frame is known when the window manager has framed the window and
            // moved it.
            if (m_window->isVisible())
                centreOnFrame();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void centre() { m_window->move(centredIn(m_area, m_window->frameGeometry().size())); }

    void lookForFrame()
    {
        QTimer::singleShot(m_looks == 0 ? 0 : 25, this, [this] {
            centreOnFrame();
            if (!m_framed && m_window && m_window->isVisible() && ++m_looks < kMaxLooks)
                lookForFrame();
        });
    }

    void centreOnFrame()
    {
        if (m_framed || !m_window || m_window->frameGeometry().size() == m_window->size())
            return;
        m_framed = true;
        centre();
    }

    QPointer<QWidget> m_window;
    QRect m_area;
    bool m_framed = false;
    // About a second in all: a window manager that frames later than that, or not at all,
    // leaves the window centred by its inner size.
    static constexpr int kMaxLooks = 40;
    int m_looks = 0;
};

} // namespace

void centreWhenShown(QWidget& window)
{
    new CentreWhenShown(window);
}
