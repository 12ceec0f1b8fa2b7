/*
 * Tests the workstation setup viewer, frmSetup, by driving it as a user would and reading back its
 * child controls by object name. Each test builds a list of steps with steps() and either opens
 * the window through open(), which waits until it is shown and active, or calls ShowSetup directly
 * when only label state is checked. The paging test is data-driven: each row names actions carried
 * out in order, then the expected title and which buttons are greyed. init and cleanup run around
 * every test, resetting the callback count and deleting any window still alive.
 */
#include "ui/screens/frmSetup.h"

#include "ProgramInput.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

class tst_SetupViewer : public QObject {
    Q_OBJECT

private:
    // A QPointer turns null when the window deletes itself, as escClosesOnKeyDown expects, so
    // cleanup's delete then does nothing.
    QPointer<frmSetup> m_window;
    // Counts calls of the callback handed to frmSetup in open(); clicking the note picture must
    // raise it to 1.
    int m_aboutShown = 0;

    // Builds count steps numbered from 1, e.g. count 2 gives "Step text 1" and "Step text 2";
    // count 0 gives an empty list for the "empty guide" row.
    static StepList steps(int count)
    {
        StepList list;
        for (int i = 1; i <= count; ++i) {
            auto step = std::make_shared<Step>();
            step->setName(QStringLiteral("title.gif"));
            step->setImage(QStringLiteral("picture.gif"));
            step->setDescription(QStringLiteral("Step text %1").arg(i));
            list.append(step);
        }
        return list;
    }
    frmSetup* open(int count)
    {
        // The lambda is the callback the viewer runs when the note is clicked.
        m_window = new frmSetup(VELK_TEST_DATA, [this] { ++m_aboutShown; });
        m_window->ShowSetup(steps(count));
        // Active, as the program's viewer is when it opens: the keys come to it.
        if (!QTest::qWaitForWindowExposed(m_window) || !QTest::qWaitForWindowActive(m_window))
            return nullptr;
        return m_window;
    }
    template <typename T> T* control(const char* name)
    {
        // findChild searches all descendants, not only direct children, so nested controls are
        // found too.
        return m_window->findChild<T*>(QLatin1String(name));
    }
    QString shownTitle() { return control<QLabel>("lblTitle")->text(); }
    PictureButton* button(const char* name) { return control<PictureButton>(name); }

private slots:
    void init() { m_aboutShown = 0; }
    void cleanup() { delete m_window; }

    void captionAndPictures()
    {
        QVERIFY(open(3));
        QCOMPARE(m_window->windowTitle(), u"VELK - Workstation Setup"_qs);
        QCOMPARE(m_window->size(), QSize(526, 471));
        QCOMPARE(button("imgPrev")->currentPicture(), u"ws_previous_grey.gif"_qs);
        QCOMPARE(button("imgNext")->currentPicture(), u"ws_next.gif"_qs);
        QCOMPARE(button("imgClose")->currentPicture(), u"ws_close.gif"_qs);
        QCOMPARE(button("imgDisclaimer")->currentPicture(), u"ws_note.gif"_qs);
        QCOMPARE(control<QWidget>("imgStep")->geometry(), QRect(277, 85, 237, 358));
        // No control takes the focus, so the keys go to the window.
        for (QWidget* child : m_window->findChildren<QWidget*>())
            QCOMPARE(child->focusPolicy(), Qt::NoFocus);
    }

    // Keys go to the window itself, from the moment it opens.
    void paging_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("prevGrey");
        QTest::addColumn<bool>("nextGrey");
        QTest::newRow("opens on step 1") << 9 << ""
                                         << "Setup 1 of 9" << true << false;
        QTest::newRow("right arrow at once") << 9 << "right"
                                             << "Setup 2 of 9" << false << false;
        QTest::newRow("onto the last") << 3 << "next right"
                                       << "Setup 3 of 3" << false << true;
        QTest::newRow("no wrap at the end") << 3 << "next next next right"
                                            << "Setup 3 of 3" << false << true;
        QTest::newRow("back onto the first") << 3 << "next left"
                                             << "Setup 1 of 3" << true << false;
        QTest::newRow("no wrap at the start") << 3 << "prev left"
                                              << "Setup 1 of 3" << true << false;
        QTest::newRow("single step") << 1 << "right next"
                                     << "Setup 1 of 1" << true << true;
        QTest::newRow("empty guide") << 0 << "right"
                                     << "Setup 0 of 0" << true << true;
    }
    void paging()
    {
        QFETCH(int, count);
        QFETCH(QString, actions);
        QFETCH(QString, title);
        QFETCH(bool, prevGrey);
        QFETCH(bool, nextGrey);
        QVERIFY(open(count));
        // SkipEmptyParts makes an empty actions string do nothing, so the first row checks the
        // state right after opening.
        for (const QString& action : actions.split(u' ', Qt::SkipEmptyParts)) {
            if (action == u"next")
                QTest::mouseClick(button("imgNext"), Qt::LeftButton);
            else if (action == u"prev")
                QTest::mouseClick(button("imgPrev"), Qt::LeftButton);
            else
                QVERIFY(ProgramInput::keyClick(action == u"right" ? Qt::Key_Right : Qt::Key_Left));
        }
        QCOMPARE(shownTitle(), title);
        // For example "no wrap at the end": three steps, two clicks reach step 3, and the third
        // click and right arrow leave it there, so prev is enabled and next grey.
        QCOMPARE(!button("imgPrev")->isEnabled(), prevGrey);
        QCOMPARE(!button("imgNext")->isEnabled(), nextGrey);
        QCOMPARE(button("imgNext")->currentPicture(),
                 nextGrey ? u"ws_next_grey.gif"_qs : u"ws_next.gif"_qs);
        if (count == 0)
            QCOMPARE(control<QLabel>("lblInstructions")->text(), frmSetup::noStepsText());
    }

    // Content text shows as it is written: markup in it neither styles the text, nor makes a
    // link, nor loads a picture. The exercise viewer shows its instructions the same way.
    void markupInContentShowsAsWritten()
    {
        StepList list = steps(1);
        const QString text =
            QStringLiteral("<b>Sit</b> <a href=\"x\">tall</a><img src=\"images/splash.gif\">");
        list[1]->setDescription(text);
        // An empty callback is enough here: the window is neither waited for nor clicked, only its
        // label is read after ShowSetup.
        m_window = new frmSetup(VELK_TEST_DATA, {});
        m_window->ShowSetup(list);
        auto* label = control<QLabel>("lblInstructions");
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), text);
    }

    // A long description shrinks until it fits its box; the next, short one is back at the
    // full size.
    void longTextShrinksToFit()
    {
        StepList list = steps(2);
        list[1]->setDescription(QString("Sit tall and breathe calmly. ").repeated(20));
        m_window = new frmSetup(VELK_TEST_DATA, {});
        m_window->ShowSetup(list);
        auto* label = control<QLabel>("lblInstructions");
        // 12.75 points is the full size the short step returns to below; the shrunk size must stay
        // at 9 or above.
        QVERIFY(label->font().pointSizeF() < 12.75);
        QVERIFY(label->font().pointSizeF() >= 9.0);
        // Measures the text word-wrapped at a width of 241; its height must be at most 273 to fit.
        const QRect needed =
            QFontMetrics(label->font())
                .boundingRect(QRect(0, 0, 241, 10000), Qt::TextWordWrap, label->text());
        QVERIFY(needed.height() <= 273);
        QTest::mouseClick(button("imgNext"), Qt::LeftButton);
        QCOMPARE(label->font().pointSizeF(), 12.75);
    }

    void escClosesOnKeyDown()
    {
        QVERIFY(open(3));
        // Escape must reach the window itself, so the key target is checked before pressing.
        QCOMPARE(ProgramInput::keyTarget(), m_window.data());
        QVERIFY(ProgramInput::keyPress(Qt::Key_Escape));
        QVERIFY(!m_window->isVisible());
        // The window hides at once but is deleted later through the event loop, so QTRY waits for
        // the pointer to clear.
        QTRY_VERIFY(m_window.isNull());
    }

    void noteLitUntilStepPicture()
    {
        QVERIFY(open(3));
        auto* note = control<NotePicture>("imgDisclaimer");
        QTest::mouseMove(m_window, QPoint(300, 455));
        QCOMPARE(note->currentPicture(), u"note_over.gif"_qs);
        // Moving to (100, 200) keeps the note lit; (400, 200) lies inside imgStep's rectangle, x
        // 277 to 513 and y 85 to 442, which turns it back.
        QTest::mouseMove(m_window, QPoint(100, 200));
        QCOMPARE(note->currentPicture(), u"note_over.gif"_qs);
        QTest::mouseMove(m_window, QPoint(400, 200));
        QCOMPARE(note->currentPicture(), u"ws_note.gif"_qs);
        QTest::mouseClick(note, Qt::LeftButton);
        QCOMPARE(m_aboutShown, 1);
    }
};

// QTEST_MAIN creates the application and runs each private slot, with init before and cleanup
// after every test.
QTEST_MAIN(tst_SetupViewer)
#include "tst_setupviewer.moc"
