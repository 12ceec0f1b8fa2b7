#include "PictureButton.h"

#include "ScreenPictures.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

PictureButton::PictureButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void PictureButton::setPictures(const QString& baseDir, const QString& baseName, bool hasGrey,
                                const QString& language)
{
    setPictureNames(baseDir, baseName + QStringLiteral(".gif"),
                    baseName + QStringLiteral("_over.gif"),
                    hasGrey ? baseName + QStringLiteral("_grey.gif") : QString(), language);
}

void PictureButton::setPictureNames(const QString& baseDir, const QString& normal,
                                    const QString& pressed, const QString& grey,
                                    const QString& language)
{
    m_baseDir = baseDir;
    m_language = language;
    m_normal = normal;
    m_pressed = pressed;
    m_grey = grey;
    SetPicture(m_normal);
}

void PictureButton::SetPicture(const QString& fileName)
{
    m_current = fileName;
    m_picture = LoadPicture(m_baseDir, fileName, m_language);
    ++m_loads;
    // A missing picture keeps the button's place and size so that it can still be clicked.
    if (!m_picture.isNull())
        resize(m_picture.deviceIndependentSize().toSize());
    updateGeometry();
    update();
}

void PictureButton::SetGrey(bool blnGrey)
{
    if (blnGrey) {
        setEnabled(false);
        SetPicture(m_grey.isEmpty() ? m_normal : m_grey);
    } else {
        setEnabled(true);
        SetPicture(m_normal);
    }
}

void PictureButton::keyDown()
{
    if (!m_pressed.isEmpty())
        SetPicture(m_pressed);
}

void PictureButton::keyUp()
{
    if (!m_pressed.isEmpty())
        SetPicture(m_normal);
    emit clicked(false);
}

QSize PictureButton::sizeHint() const
{
    return m_picture.isNull() ? size() : m_picture.deviceIndependentSize().toSize();
}

void PictureButton::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

// The press, release and click order is done here rather than by QAbstractButton, which
// would also swap states while the held pointer leaves and re-enters the button. Any mouse
// button shows the pressed picture while it is held; the left one alone clicks, as on every
// other button of the desktop.
void PictureButton::mousePressEvent(QMouseEvent* event)
{
    // A second button pressed while one is held changes nothing.
    if (m_heldButton != Qt::NoButton) {
        event->accept();
        return;
    }
    m_heldButton = event->button();
    m_doubleClickPress = false;
    if (!m_pressed.isEmpty())
        SetPicture(m_pressed);
    emit mouseDown();
    event->accept();
}

// The second press of a double-click comes as a double-click, for which a button has no
// handler: no pressed picture and, at its release, no second action.
void PictureButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_heldButton == Qt::NoButton) {
        m_heldButton = event->button();
        m_doubleClickPress = true;
    }
    event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != m_heldButton) {
        event->accept();
        return;
    }
    m_heldButton = Qt::NoButton;
    if (!m_pressed.isEmpty())
        SetPicture(m_normal);
    emit mouseUp();
    event->accept();
    const bool clicks = !m_doubleClickPress && event->button() == Qt::LeftButton;
    m_doubleClickPress = false;
    if (clicks && rect().contains(event->position().toPoint()))
        emit clicked(false);
}

// A button greyed or hidden while a mouse button is held on it gets no release: the next press
// starts afresh.
void PictureButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        m_heldButton = Qt::NoButton;
    QAbstractButton::changeEvent(event);
}

void PictureButton::hideEvent(QHideEvent* event)
{
    m_heldButton = Qt::NoButton;
    QAbstractButton::hideEvent(event);
}

void PictureButton::mouseMoveEvent(QMouseEvent* event)
{
    // Moves over a button change nothing, held or not.
    event->accept();
}

void PictureButton::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
}

void PictureButton::keyReleaseEvent(QKeyEvent* event)
{
    event->ignore();
}

namespace {

// The note reads as a link: a picture that, pressed, takes the user to the about box.
class NoteAccessible : public QAccessibleWidget {
public:
    explicit NoteAccessible(QWidget* note)
        : QAccessibleWidget(note, QAccessible::Link)
    {}
    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }
    void doAction(const QString& actionName) override
    {
        if (actionName == QAccessibleActionInterface::pressAction() && widget()->isEnabled())
            static_cast<NotePicture*>(widget())->click();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* noteAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("NotePicture") && object != nullptr && object->isWidgetType())
        return new NoteAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

NotePicture::NotePicture(QWidget* parent)
    : PictureButton(parent)
{
    setMouseTracking(true);
    setAccessibleName(tr("About VELK and the disclaimer"));
    // Assistive technology asks a factory for each widget's interface; this one knows notes.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(noteAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

void NotePicture::setNotePictures(const QString& baseDir, const QString& normal, const QString& lit,
                                  const QString& language)
{
    m_litPicture = lit;
    m_lit = false;
    setPictureNames(baseDir, normal, QString(), QString(), language);
}

void NotePicture::mouseMoveEvent(QMouseEvent* event)
{
    pointerOverNote();
    event->accept();
}

void NotePicture::pointerOverNote()
{
    if (m_lit)
        return;
    SetPicture(m_litPicture);
    m_lit = true;
}

void NotePicture::pointerOverBackground()
{
    if (!m_lit)
        return;
    SetPicture(normalPicture());
    m_lit = false;
}

void NotePicture::putBackOver(QWidget* window, QWidget* content)
{
    m_window = window;
    m_content = content;
    window->setMouseTracking(true);
    content->setMouseTracking(true);
    window->installEventFilter(this);
    content->installEventFilter(this);
}

bool NotePicture::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        if (watched == m_content) {
            pointerOverBackground();
        } else if (watched == m_window) {
            // The window sees the moves no control took; a greyed button passes its moves
            // on, so look at what is under the pointer.
            const auto* move = static_cast<QMouseEvent*>(event);
            QWidget* under = m_window->childAt(move->position().toPoint());
            if (under == nullptr || under == m_content)
                pointerOverBackground();
        }
    }
    return PictureButton::eventFilter(watched, event);
}

PagingKeys::PagingKeys(PictureButton* prev, PictureButton* next, std::function<void()> closeAction)
    : m_prev(prev)
    , m_next(next)
    , m_close(std::move(closeAction))
    , m_prevCanAct([prev] { return prev->isEnabled(); })
    , m_nextCanAct([next] { return next->isEnabled(); })
    , m_graceMs(QGuiApplication::platformName() == QLatin1String("xcb") ? 60 : 0)
{
    m_releaseTimer.setSingleShot(true);
    QObject::connect(&m_releaseTimer, &QTimer::timeout, [this] { release(m_pendingKey); });
}

void PagingKeys::setCanActTests(std::function<bool()> prevCanAct, std::function<bool()> nextCanAct)
{
    m_prevCanAct = std::move(prevCanAct);
    m_nextCanAct = std::move(nextCanAct);
}

bool PagingKeys::keyDown(const QKeyEvent& event)
{
    if (m_releaseTimer.isActive()) {
        if (event.key() == m_pendingKey && event.timestamp() == m_pendingTime) {
            // The release was a repeat: the key is still held and its picture still pressed.
            m_releaseTimer.stop();
            return true;
        }
        finishPendingRelease();
    }
    switch (event.key()) {
    case Qt::Key_Left:
        if (m_prevCanAct())
            m_prev->keyDown();
        return true;
    case Qt::Key_Right:
        if (m_nextCanAct())
            m_next->keyDown();
        return true;
    case Qt::Key_Escape:
        // Only the first press closes; a held Esc must not close a window opened meanwhile.
        if (!event.isAutoRepeat())
            m_close();
        return true;
    default:
        return false;
    }
}

bool PagingKeys::keyUp(const QKeyEvent& event)
{
    const int key = event.key();
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    // A repeat's release; the step belongs to the real release only.
    if (event.isAutoRepeat())
        return true;
    if (m_graceMs > 0) {
        finishPendingRelease();
        m_pendingKey = key;
        m_pendingTime = event.timestamp();
        m_releaseTimer.start(m_graceMs);
        return true;
    }
    release(key);
    return true;
}

void PagingKeys::finishPendingRelease()
{
    if (!m_releaseTimer.isActive())
        return;
    m_releaseTimer.stop();
    release(m_pendingKey);
}

void PagingKeys::release(int key)
{
    if (key == Qt::Key_Left && m_prevCanAct())
        m_prev->keyUp();
    else if (key == Qt::Key_Right && m_nextCanAct())
        m_next->keyUp();
}

KeyReceiverFilter::KeyReceiverFilter(PagingKeys& keys, QObject* parent)
    : QObject(parent)
    , m_keys(keys)
{}

// The keys it acts on stop here: passed on, the hidden box would let them travel up to the
// window, which acts on them too.
bool KeyReceiverFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        return m_keys.keyDown(*static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::KeyRelease)
        return m_keys.keyUp(*static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(watched, event);
}

QLineEdit* makeHiddenKeyReceiver(QWidget* window, const QRect& geometry)
{
    auto* receiver = new QLineEdit(window);
    receiver->setObjectName(QStringLiteral("txtHidden"));
    receiver->setGeometry(geometry);
    // Out of sight, yet it has the focus at opening: a screen reader announces it.
    receiver->setAccessibleName(QCoreApplication::translate("PagingKeys", "Paging keys"));
    receiver->setAccessibleDescription(QCoreApplication::translate(
        "PagingKeys", "Left arrow: previous page. Right arrow: next page. Esc: close."));
    receiver->setFocus();
    return receiver;
}

PictureButton* makeViewerButton(QWidget* parent, const char* name, QPoint place)
{
    auto* button = new PictureButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(QRect(place, QSize(123, 27)));
    return button;
}
