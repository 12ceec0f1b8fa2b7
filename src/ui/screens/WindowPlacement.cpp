#include "WindowPlacement.h"

#include "WindowFrame.h"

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
            // The area is chosen once per showing, so that the later moves, when the frame is
            // known, stay on the same screen whatever the pointer did meanwhile.
            m_area = workArea();
            centre();
            // Some platforms know the frame as soon as the window shows, but place it only
            // after the show has been handled; under X11 the frame's size comes in a property
            // that may arrive after the window manager's move, which brings no event of its
            // own, and what Qt reports of it while the window is being framed may still be
            // wrong. So for a moment the window follows the frame it is told of.
            m_looks = 0;
            lookForFrame();
            break;
        case QEvent::Move:
            // Under X11 the frame is known when the window manager has framed the window and
            // moved it. Later moves are the person's.
            if (m_window->isVisible() && m_looks < kMaxLooks)
                centreOnFrame();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The frame's corner goes where a window of the frame's size is centred; the window itself
    // is placed inside it, so that what Qt believes of the frame does not matter.
    void centre()
    {
        m_placedFor = windowFrameMargins(*m_window);
        const QPoint corner = centredIn(m_area, m_window->size().grownBy(m_placedFor));
        m_window->setGeometry(
            QRect(corner + QPoint(m_placedFor.left(), m_placedFor.top()), m_window->size()));
    }

    void lookForFrame()
    {
        QTimer::singleShot(m_looks == 0 ? 0 : 25, this, [this] {
            if (!m_window || !m_window->isVisible() || m_looks >= kMaxLooks)
                return;
            centreOnFrame();
            if (++m_looks < kMaxLooks)
                lookForFrame();
        });
    }

    // Centres again when the frame is known and differs from the one last centred for.
    void centreOnFrame()
    {
        if (!m_window)
            return;
        const QMargins frame = windowFrameMargins(*m_window);
        if (frame.isNull() || frame == m_placedFor)
            return;
        centre();
    }

    QPointer<QWidget> m_window;
    QRect m_area;
    QMargins m_placedFor;
    // Five seconds in all, for a busy machine: a window manager that frames later than that,
    // or not at all, leaves the window centred by what was known. Only a change of the frame's
    // size moves the window, so a person who moves it meanwhile keeps their place.
    static constexpr int kMaxLooks = 200;
    int m_looks = kMaxLooks;
};

} // namespace

void centreWhenShown(QWidget& window)
{
    new CentreWhenShown(window);
}
