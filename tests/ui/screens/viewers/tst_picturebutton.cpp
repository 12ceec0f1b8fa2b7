/*
 * Tests PictureButton, a widget that draws one of a normal, pressed ("_over") or grey picture, and
 * PagingKeys, which turns arrow-key and Escape events into clicks on a previous/next pair and a
 * close callback. The Window fixture puts two buttons in a 300 by 100 widget and hands them to a
 * PagingKeys whose close callback only counts. Mouse tests send QTest events to a shown window,
 * while key tests call keyDown and keyUp directly through sendKey with chosen repeat flags and
 * timestamps. Pictures come from the VELK_TEST_DATA folder, and the drawing tests compare grabbed
 * pixels with those files.
 */
#include "ui/screens/PictureButton.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// Pictures are named by file: the fixture's images/ has previous*.gif and next*.gif.
class tst_PictureButton : public QObject {
    Q_OBJECT

private:
    // Member order matters: widget is declared first so the buttons can take it as parent, and
    // keys comes after prev and next so it receives the constructed buttons. The buttons are owned
    // by widget and deleted with it.
    struct Window {
        QWidget widget;
        PictureButton* prev = new PictureButton(&widget);
        PictureButton* next = new PictureButton(&widget);
        int closes = 0;
        // The close callback only increments closes, so a test can count how often Escape closed
        // the window.
        PagingKeys keys{prev, next, [this] {
                            ++closes;
                        }};
        Window()
        {
            widget.resize(300, 100);
            prev->move(10, 10);
            // With the 123 by 27 size checked in namingRuleAndSize, next spans x 150 to 273 and y
            // 10 to 37 in window coordinates: (200, 20) lies on it, (200, 80) below it.
            next->move(150, 10);
            prev->setPictures(VELK_TEST_DATA, "previous", true);
            next->setPictures(VELK_TEST_DATA, "next", true);
        }
    };

    static void sendKey(PagingKeys& keys, QEvent::Type type, int key, bool autoRepeat = false,
                        quint64 timestamp = 0)
    {
        // Press events go to keyDown and every other type to keyUp; text is empty and no modifier
        // is set, so only key, repeat flag and timestamp reach PagingKeys.
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        event.setTimestamp(timestamp);
        if (type == QEvent::KeyPress)
            keys.keyDown(event);
        else
            keys.keyUp(event);
    }

    // What the window shows in a rectangle of its own.
    static QImage shownAt(QWidget& window, const QRect& area)
    {
        // Converting to RGB32 lets the result be compared with a file read in any format.
        return window.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    }

private slots:
    // The stem gives normal, "_over" and "_grey" file names; with the third argument false no grey
    // picture is named. NoFocus is expected, so arrow keys reach the buttons only through
    // PagingKeys.
    void namingRuleAndSize()
    {
        PictureButton button;
        button.setPictures(VELK_TEST_DATA, "next", true);
        QCOMPARE(button.normalPicture(), u"next.gif"_qs);
        QCOMPARE(button.pressedPicture(), u"next_over.gif"_qs);
        QCOMPARE(button.greyPicture(), u"next_grey.gif"_qs);
        QCOMPARE(button.currentPicture(), u"next.gif"_qs);
        QCOMPARE(button.size(), QSize(123, 27));
        QCOMPARE(button.focusPolicy(), Qt::NoFocus);
        button.setPictures(VELK_TEST_DATA, "close", false);
        QVERIFY(button.greyPicture().isEmpty());
    }

    // Each row: the mouse button, where the release happens (window coordinates) and whether
    // it clicks. Every button shows the pressed picture while held; the left one alone clicks.
    void pressAndRelease_data()
    {
        QTest::addColumn<int>("mouseButton");
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<int>("clicks");
        QTest::newRow("left, released over the button")
            << int(Qt::LeftButton) << QPoint(200, 20) << 1;
        QTest::newRow("left, released outside") << int(Qt::LeftButton) << QPoint(200, 80) << 0;
        QTest::newRow("right, released over the button")
            << int(Qt::RightButton) << QPoint(200, 20) << 0;
        QTest::newRow("middle, released over the button")
            << int(Qt::MiddleButton) << QPoint(200, 20) << 0;
        QTest::newRow("right, released outside") << int(Qt::RightButton) << QPoint(200, 80) << 0;
    }
    void pressAndRelease()
    {
        QFETCH(int, mouseButton);
        QFETCH(QPoint, releaseAt);
        QFETCH(int, clicks);
        const auto button = Qt::MouseButton(mouseButton);
        Window w;
        w.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.widget));
        QStringList shown;
        // Recording the current picture inside each signal shows the picture has already changed
        // when mouseDown and mouseUp fire.
        connect(w.next, &PictureButton::mouseDown, [&] { shown << w.next->currentPicture(); });
        connect(w.next, &PictureButton::mouseUp, [&] { shown << w.next->currentPicture(); });
        QSignalSpy clicked(w.next, &PictureButton::clicked);
        // (60, 13) is in the button's own coordinates, the same spot as window point (210, 23).
        QTest::mousePress(w.next, button, {}, QPoint(60, 13));
        QTest::mouseMove(w.next, w.next->mapFrom(&w.widget, releaseAt));
        // The pressed picture stays while the held mouse is outside the button.
        QCOMPARE(w.next->currentPicture(), u"next_over.gif"_qs);
        QTest::mouseRelease(w.next, button, {}, w.next->mapFrom(&w.widget, releaseAt));
        // Every row expects the same two pictures, whichever button was used and wherever it was
        // released.
        QCOMPARE(shown, (QStringList{"next_over.gif", "next.gif"}));
        QCOMPARE(clicked.count(), clicks);
    }

    // A second mouse button pressed and released while the first is held changes nothing;
    // the first one's release ends the press.
    void secondButtonWhileHeldChangesNothing()
    {
        Window w;
        w.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.widget));
        QSignalSpy clicked(w.next, &PictureButton::clicked);
        QSignalSpy ups(w.next, &PictureButton::mouseUp);
        QTest::mousePress(w.next, Qt::LeftButton, {}, QPoint(60, 13));
        QTest::mousePress(w.next, Qt::RightButton, Qt::NoModifier, QPoint(60, 13));
        QTest::mouseRelease(w.next, Qt::RightButton, {}, QPoint(60, 13));
        QCOMPARE(w.next->currentPicture(), u"next_over.gif"_qs);
        // The right button's release emits no mouseUp while the left one is still held.
        QCOMPARE(ups.count(), 0);
        QTest::mouseRelease(w.next, Qt::LeftButton, {}, QPoint(60, 13));
        QCOMPARE(w.next->currentPicture(), u"next.gif"_qs);
        QCOMPARE(clicked.count(), 1);
    }

    // A double-click, routed through the window as the desktop sends it: the first click acts,
    // the second press comes as a double-click and acts no more.
    void doubleClickActsOnce()
    {
        Window w;
        w.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.widget));
        QSignalSpy clicked(w.next, &PictureButton::clicked);
        QSignalSpy downs(w.next, &PictureButton::mouseDown);
        QSignalSpy ups(w.next, &PictureButton::mouseUp);
        // Point (210, 23) maps to (60, 13) in next, which stands at (150, 10). The expected
        // counts, one mouseDown against two mouseUps, mean the second press starts no press of its
        // own, yet its release still emits mouseUp.
        QTest::mouseDClick(w.widget.windowHandle(), Qt::LeftButton, {}, QPoint(210, 23));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(downs.count(), 1);
        QCOMPARE(ups.count(), 2);
        QCOMPARE(w.next->currentPicture(), u"next.gif"_qs);
        // Two clicks far enough apart in time are two clicks.
        QTest::mouseClick(w.widget.windowHandle(), Qt::LeftButton, {}, QPoint(210, 23), 1000);
        QCOMPARE(clicked.count(), 2);
    }

    void greyedButtonTakesNoMouse()
    {
        Window w;
        w.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.widget));
        // Greying also disables the widget, so the click below reaches no handler and the grey
        // picture stays.
        w.next->SetGrey(true);
        QVERIFY(!w.next->isEnabled());
        QCOMPARE(w.next->currentPicture(), u"next_grey.gif"_qs);
        QSignalSpy clicked(w.next, &PictureButton::clicked);
        QTest::mouseClick(w.next, Qt::LeftButton, {}, QPoint(60, 13));
        QCOMPARE(w.next->currentPicture(), u"next_grey.gif"_qs);
        QCOMPARE(clicked.count(), 0);
        w.next->SetGrey(false);
        QVERIFY(w.next->isEnabled());
        QCOMPARE(w.next->currentPicture(), u"next.gif"_qs);
    }

    // A held arrow key repeats presses (and on some platforms releases); the step happens
    // once, at the real release.
    void heldArrowKeyStepsOnceOnRelease_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("prevGreyed");
        QTest::addColumn<QString>("heldPicture");
        QTest::addColumn<int>("prevClicks");
        QTest::addColumn<int>("nextClicks");
        QTest::newRow("Right") << int(Qt::Key_Right) << false << "next_over.gif" << 0 << 1;
        QTest::newRow("Left") << int(Qt::Key_Left) << false << "previous_over.gif" << 1 << 0;
        // An empty heldPicture means the picture must not change; a greyed Previous takes the key
        // without a click.
        QTest::newRow("Left on greyed Previous") << int(Qt::Key_Left) << true << "" << 0 << 0;
    }
    void heldArrowKeyStepsOnceOnRelease()
    {
        QFETCH(int, key);
        QFETCH(bool, prevGreyed);
        QFETCH(QString, heldPicture);
        QFETCH(int, prevClicks);
        QFETCH(int, nextClicks);
        Window w;
        w.prev->SetGrey(prevGreyed);
        PictureButton* target = key == Qt::Key_Left ? w.prev : w.next;
        const QString before = target->currentPicture();
        // The load count is checked only for the greyed row, to show the held key loaded no
        // picture there.
        const int loadsBefore = target->loadCount();
        QSignalSpy prevClicked(w.prev, &PictureButton::clicked);
        QSignalSpy nextClicked(w.next, &PictureButton::clicked);

        sendKey(w.keys, QEvent::KeyPress, key);
        // Three marked release and press pairs, as a held key sends them.
        for (int i = 0; i < 3; ++i) {
            sendKey(w.keys, QEvent::KeyRelease, key, true);
            sendKey(w.keys, QEvent::KeyPress, key, true);
        }
        QCOMPARE(target->currentPicture(), heldPicture.isEmpty() ? before : heldPicture);
        QCOMPARE(prevClicked.count() + nextClicked.count(), 0);

        sendKey(w.keys, QEvent::KeyRelease, key);
        QCOMPARE(prevClicked.count(), prevClicks);
        QCOMPARE(nextClicked.count(), nextClicks);
        QCOMPARE(target->currentPicture(), before);
        // A greyed target must not have loaded any picture during the whole sequence.
        if (prevGreyed)
            QCOMPARE(target->loadCount(), loadsBefore);
    }

    // On X11 a repeat's release and press share a timestamp and may come unmarked; with a
    // grace time such a pair does not step. Rows: (type, timestamp, marked as repeat).
    void repeatPairsWithinGraceTime_data()
    {
        // Each inner list is {event type, timestamp, 1 if marked as repeat}, stored as ints.
        QTest::addColumn<QList<QList<int>>>("events");
        QTest::addColumn<int>("clicks");
        const int down = QEvent::KeyPress;
        const int up = QEvent::KeyRelease;
        // Here the release and press at 200 share a timestamp and count as a repeat though
        // unmarked, the pair at 240 is marked, and only the release at 300 steps: one click.
        QTest::newRow("held, first pair unmarked")
            << QList<QList<int>>{{down, 100, 0}, {up, 200, 0},   {down, 200, 0},
                                 {up, 240, 1},   {down, 240, 1}, {up, 300, 0}}
            << 1;
        // The release at 200 and press at 220 are 20 apart, under the grace, but their timestamps
        // differ, so the row expects two steps.
        QTest::newRow("two quick presses")
            << QList<QList<int>>{{down, 100, 0}, {up, 200, 0}, {down, 220, 0}, {up, 300, 0}} << 2;
    }
    void repeatPairsWithinGraceTime()
    {
        QFETCH(QList<QList<int>>, events);
        QFETCH(int, clicks);
        Window w;
        w.keys.setReleaseGrace(50);
        QSignalSpy clicked(w.next, &PictureButton::clicked);
        for (const QList<int>& e : events)
            sendKey(w.keys, QEvent::Type(e[0]), Qt::Key_Right, e[2] != 0, quint64(e[1]));
        // Just after the last release the button still shows its pressed picture; the step comes
        // later, so QTRY_COMPARE waits for it.
        QCOMPARE(w.next->currentPicture(), u"next_over.gif"_qs);
        QTRY_COMPARE(clicked.count(), clicks);
        QCOMPARE(w.next->currentPicture(), u"next.gif"_qs);
        // Waiting another 100 ms checks that no late extra click follows.
        QTest::qWait(100);
        QCOMPARE(clicked.count(), clicks);
    }

    void escClosesOnKeyDownOnly()
    {
        Window w;
        // Escape acts on its first press; the repeated press and the release below must not close
        // again or touch the buttons.
        sendKey(w.keys, QEvent::KeyPress, Qt::Key_Escape);
        QCOMPARE(w.closes, 1);
        sendKey(w.keys, QEvent::KeyPress, Qt::Key_Escape, true);
        sendKey(w.keys, QEvent::KeyRelease, Qt::Key_Escape);
        QCOMPARE(w.closes, 1);
        QCOMPARE(w.next->currentPicture(), u"next.gif"_qs);
    }

    // What the window shows where the button stands, in each state: the state's picture file
    // pixel for pixel. The fixture's pictures are flat colours, one per state.
    void drawsThePictureOfItsState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("picture");
        QTest::newRow("normal") << "normal"
                                << "next.gif";
        QTest::newRow("held by the mouse") << "mouse held"
                                           << "next_over.gif";
        QTest::newRow("released") << "mouse released"
                                  << "next.gif";
        QTest::newRow("held by the arrow key") << "key held"
                                               << "next_over.gif";
        QTest::newRow("greyed") << "greyed"
                                << "next_grey.gif";
    }
    void drawsThePictureOfItsState()
    {
        QFETCH(QString, state);
        QFETCH(QString, picture);
        Window w;
        w.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.widget));
        // Both mouse states begin with a press; "mouse released" then releases it too.
        if (state.startsWith(u"mouse"))
            QTest::mousePress(w.next, Qt::LeftButton, {}, QPoint(60, 13));
        if (state == u"mouse released")
            QTest::mouseRelease(w.next, Qt::LeftButton, {}, QPoint(60, 13));
        if (state == u"key held")
            sendKey(w.keys, QEvent::KeyPress, Qt::Key_Right);
        if (state == u"greyed")
            w.next->SetGrey(true);
        const QImage expected = QImage(QStringLiteral(VELK_TEST_DATA "/images/") + picture)
                                    .convertToFormat(QImage::Format_RGB32);
        // next is a direct child, so its geometry is also its rectangle in the window that is
        // grabbed.
        QCOMPARE(shownAt(w.widget, w.next->geometry()), expected);
    }

    // A missing picture draws nothing: the window's background shows where the button stands,
    // which keeps its place and size and still clicks.
    void missingPictureShowsEmptyAndWarns()
    {
        QWidget window;
        QPalette background = window.palette();
        // A magenta background makes any pixel the button draws stand out against the flat image
        // below.
        background.setColor(QPalette::Window, Qt::magenta);
        window.setPalette(background);
        window.setAutoFillBackground(true);
        window.resize(200, 60);
        auto* button = new PictureButton(&window);
        button->setGeometry(10, 10, 123, 27);
        // Each expected warning must be registered before the call that emits it, and QTest fails
        // the test if the warning never arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("nothere.gif.*missing"));
        button->setPictureNames(VELK_TEST_DATA, "nothere.gif", "nothere_over.gif");
        QCOMPARE(button->currentPicture(), u"nothere.gif"_qs);
        QCOMPARE(button->size(), QSize(123, 27));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QImage flat(123, 27, QImage::Format_RGB32);
        flat.fill(Qt::magenta);
        // The whole rectangle being magenta means the button drew nothing but kept its geometry.
        QCOMPARE(shownAt(window, button->geometry()), flat);
        QSignalSpy clicked(button, &PictureButton::clicked);
        // The click loads the pressed picture and then the normal one again, each failing with its
        // own warning.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("nothere_over.gif.*missing"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("nothere.gif.*missing"));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(60, 13));
        QCOMPARE(clicked.count(), 1);
    }
};

QTEST_MAIN(tst_PictureButton)
#include "tst_picturebutton.moc"
