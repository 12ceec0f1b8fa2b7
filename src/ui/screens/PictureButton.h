#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QString>
#include <QTimer>

#include <functional>

class QKeyEvent;
class QLineEdit;

// A button drawn as a picture: a normal, a pressed and, for some, a greyed picture. It takes
// no focus and has the size of its picture. A press of any mouse button shows the pressed
// picture, its release the normal one (also when released outside), and clicked() follows
// only when the left button is released over the button. The second press of a double-click
// runs no second action. A greyed button is disabled, so it gets no mouse events at all.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);

    // Names the pictures by one base name: base + ".gif", base + "_over.gif" and, with
    // hasGrey, base + "_grey.gif"; then shows the normal picture.
    // The pictures are those drawn in `language` where there are any (see LoadPicture).
    void setPictures(const QString& baseDir, const QString& baseName, bool hasGrey,
                     const QString& language = {});
    // Names each picture; an empty pressed name means a press changes no picture.
    void setPictureNames(const QString& baseDir, const QString& normal, const QString& pressed,
                         const QString& grey = {}, const QString& language = {});

    // Loads "images\" + fileName afresh and shows it at once; the button takes its size.
    void SetPicture(const QString& fileName);

    // With blnGrey first disables the button, then shows the greyed picture; without it
    // first enables the button, then shows the normal picture.
    void SetGrey(bool blnGrey);

    // The keyboard's version of a press and a release: the pressed picture on key down;
    // the normal picture and then the click action on key up. Callers check first
    // whether the button can act.
    void keyDown();
    void keyUp();

    const QString& normalPicture() const { return m_normal; }
    const QString& pressedPicture() const { return m_pressed; }
    const QString& greyPicture() const { return m_grey; }
    // The file name last given to SetPicture, and how many loads happened so far.
    const QString& currentPicture() const { return m_current; }
    int loadCount() const { return m_loads; }

    QSize sizeHint() const override;

signals:
    void mouseDown();
    void mouseUp();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QString m_baseDir;
    QString m_language;
    QString m_normal;
    QString m_pressed;
    QString m_grey;
    QString m_current;
    QPixmap m_picture;
    Qt::MouseButton m_heldButton = Qt::NoButton;
    bool m_doubleClickPress = false;
    int m_loads = 0;
};

// The note at the foot of a viewer: a normal and a lit picture, lit while the pointer has
// last crossed it, put back only when the pointer crosses the window background or the
// window's content picture. A click on it is a plain clicked().
class NotePicture : public PictureButton {
    Q_OBJECT
public:
    explicit NotePicture(QWidget* parent = nullptr);

    void setNotePictures(const QString& baseDir, const QString& normal, const QString& lit,
                         const QString& language = {});

    // The pointer moved over the note: light it unless it is lit already.
    void pointerOverNote();
    // The pointer moved over the background or the content picture.
    void pointerOverBackground();

    // From now on a pointer move over the window's background or over its content picture
    // puts the note back; moves over any other control leave it as it is.
    void putBackOver(QWidget* window, QWidget* content);

    bool blnNoteLit() const { return m_lit; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_litPicture;
    bool m_lit = false;
    QWidget* m_window = nullptr;
    QWidget* m_content = nullptr;
};

// The arrow keys and Esc of a window with Previous, Next and Close buttons: Left and Right
// show the pressed picture on key down (held keys repeat only that) and act once on key
// up; Esc closes on key down. A button acts only while its test says it can (by default:
// while it is enabled, i.e. not greyed).
//
// A held key on X11 arrives as release/press pairs with equal timestamps, and Qt marks a pair
// as auto-repeat only when both were already queued. So on X11 an arrow's release waits a short
// grace time: a press of the same key with the release's timestamp shows it was a repeat.
class PagingKeys {
public:
    PagingKeys(PictureButton* prev, PictureButton* next, std::function<void()> closeAction);

    void setCanActTests(std::function<bool()> prevCanAct, std::function<bool()> nextCanAct);
    // Milliseconds an arrow's release waits for a repeat; 0 acts at once (the default
    // everywhere but X11).
    void setReleaseGrace(int milliseconds) { m_graceMs = milliseconds; }

    // Both return true when the key is one of the three; the event is left for others.
    bool keyDown(const QKeyEvent& event);
    bool keyUp(const QKeyEvent& event);

private:
    void release(int key);
    void finishPendingRelease();

    PictureButton* m_prev;
    PictureButton* m_next;
    std::function<void()> m_close;
    std::function<bool()> m_prevCanAct;
    std::function<bool()> m_nextCanAct;
    int m_graceMs = 0;
    QTimer m_releaseTimer;
    int m_pendingKey = 0;
    quint64 m_pendingTime = 0;
};

// Hands the key events of a hidden key receiver (a text box below the visible client area,
// first in tab order) to PagingKeys. The keys it acts on go no further.
class KeyReceiverFilter : public QObject {
    Q_OBJECT
public:
    KeyReceiverFilter(PagingKeys& keys, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PagingKeys& m_keys;
};

// A hidden key receiver at the given place below the visible client area, holding the focus
// when the window opens. Create it before the window's other focusable controls so that it
// comes first in the tab order.
QLineEdit* makeHiddenKeyReceiver(QWidget* window, const QRect& geometry);

// A viewer's button (Previous, Next, Close: all one size) with its top-left corner at `place`.
PictureButton* makeViewerButton(QWidget* parent, const char* name, QPoint place);
