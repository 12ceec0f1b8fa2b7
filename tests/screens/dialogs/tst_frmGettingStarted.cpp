/*
 * Tests the getting-started window against temporary installation folders: initTestCase writes one
 * folder with flat-colour page pictures, button pictures and a disclaimer, and one with only empty
 * folders. Each test opens a fresh Intro, which builds the window on an in-memory settings store
 * and waits for it to show, then steps through pages by button clicks or by arrow keys sent to the
 * hidden line edit. Checks read the page counter, the picture names the buttons report, a pixel
 * grabbed from the window and the settings writes. The leaving tests wait for the QPointer to turn
 * null, which relies on the window deleting itself on close.
 */
#include "screens/frmGettingStarted.h"

#include "Fakes.h"
#include "screens/PictureButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The leaving tests seed this key with "True" and expect "False" only when the window wrote it.
const QString NewUserKey = QStringLiteral("VELK/settings/New User");

// Each page picture is one flat colour, so a grab tells which page is drawn.
QRgb pageColour(int page)
{
    // The hue moves 50 degrees a page, so pages 0 to 5 get hues 0, 50, ... 250, each distinct;
    // page 2, for example, is hue 100.
    return QColor::fromHsv(page * 50, 200, 120).rgb();
}

// An installation folder with every picture of the window and a disclaimer whose first
// lines are empty. The pictures are written as PNG data under their .gif names; the
// reader recognises them by their content.
bool writeInstallation(const QString& base, bool withFiles)
{
    // The exists() check makes a missing temporary folder fail here rather than writing elsewhere;
    // both subfolders are made even for the empty installation, so the window finds folders but no
    // files.
    QDir dir(base);
    if (!dir.exists() || !dir.mkpath(QStringLiteral("images")) ||
        !dir.mkpath(QStringLiteral("data")))
        return false;
    if (!withFiles)
        return true;
    for (int page = 0; page < frmGettingStarted::PageCount; ++page) {
        // 526 by 471 is the window size that opensOnTheFirstPage asserts, so the sampled pixel
        // falls on the page picture.
        QImage picture(526, 471, QImage::Format_RGB32);
        picture.fill(QColor(pageColour(page)));
        // File names count from 1: page 0 is written as intro_page1.gif.
        if (!picture.save(dir.filePath(QStringLiteral("images/intro_page%1.gif").arg(page + 1)),
                          "PNG"))
            return false;
    }
    // These are the names that PictureButton::currentPicture() is compared against, with ".gif"
    // added.
    const QStringList buttons = {"intro_previous",   "intro_previous_over", "intro_previous_grey",
                                 "intro_next",       "intro_next_over",     "intro_finish",
                                 "intro_finish_over"};
    for (const QString& name : buttons) {
        QImage picture(123, 27, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        if (!picture.save(dir.filePath(QStringLiteral("images/") + name + ".gif"), "PNG"))
            return false;
    }
    QFile disclaimer(dir.filePath(QStringLiteral("data/disclaimer.dat")));
    // CRLF endings and two leading empty lines, which the window is expected to drop; the result
    // is false when nothing was written.
    return disclaimer.open(QIODevice::WriteOnly) &&
           disclaimer.write("\r\n\r\nMind your body.\r\n\r\nStop when it hurts.\r\n") > 0;
}

// The introduction opened on an installation folder that the test does not change.
struct Intro {
    // The window gets this Intro's settings, so every write it makes shows in settings.writes; the
    // result is whether the window was exposed in time.
    bool open(const QString& baseDir)
    {
        window = new frmGettingStarted(baseDir, settings);
        window->InitForm();
        return QTest::qWaitForWindowExposed(window);
    }
    // The destructor body runs before the members are destroyed, so the window goes while its
    // settings still exist; a window already deleted on close leaves the QPointer null and the
    // delete does nothing.
    ~Intro() { delete window; }

    // Looks a child up by object name, searching the whole widget tree; the callers dereference
    // the result directly.
    template <typename T> T* child(const char* name) const
    {
        return window->findChild<T*>(QLatin1String(name));
    }
    PictureButton* button(const char* name) const { return child<PictureButton>(name); }
    QString counter() const { return child<QLabel>("lblTitle")->text(); }
    // Renders the window and samples the point (260, 120), whose colour is compared with
    // pageColour for the expected page.
    QRgb drawnPageColour() const { return window->grab().toImage().pixel(260, 120); }

    // One user step: a click on a button, or an arrow key pressed and released while the
    // hidden key receiver has the focus.
    void step(const QString& action) const
    {
        // "next" and "prev" click the picture buttons; "right" and "left" go to the hidden line
        // edit, the only widget that takes the arrow keys; any other word fails the test.
        if (action == QLatin1String("next"))
            QTest::mouseClick(button("imgNext"), Qt::LeftButton);
        else if (action == QLatin1String("prev"))
            QTest::mouseClick(button("imgPrev"), Qt::LeftButton);
        else if (action == QLatin1String("right"))
            QTest::keyClick(child<QLineEdit>("txtHidden"), Qt::Key_Right);
        else if (action == QLatin1String("left"))
            QTest::keyClick(child<QLineEdit>("txtHidden"), Qt::Key_Left);
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + action));
    }

    MemorySettings settings;
    QPointer<frmGettingStarted> window;
};

} // namespace

class tst_frmGettingStarted : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void opensOnTheFirstPage();
    void pages_data();
    void pages();
    void heldArrowShowsPressedPictureAndStepsOnRelease();
    void boxKeepsItsStateAndItsLabelDoesNotToggleIt();
    void leaving_data();
    void leaving();
    void missingFilesLeaveAWorkingWindow();

private:
    // Both folders live for the whole test case and are removed when it ends.
    QTemporaryDir m_installation;
    QTemporaryDir m_emptyInstallation;
};

void tst_frmGettingStarted::initTestCase()
{
    QVERIFY(writeInstallation(m_installation.path(), true));
    QVERIFY(writeInstallation(m_emptyInstallation.path(), false));
}

void tst_frmGettingStarted::opensOnTheFirstPage()
{
    Intro intro;
    QVERIFY(intro.open(m_installation.path()));
    QCOMPARE(intro.window->windowTitle(), QStringLiteral("VELK - Getting Started"));
    QCOMPARE(intro.window->size(), QSize(526, 471));
    QVERIFY(intro.window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(intro.counter(), QStringLiteral("Step 1 of 6"));
    QVERIFY(intro.child<QCheckBox>("chkShow")->isChecked());

    // The disclaimer is filled at once, without the empty lines that lead the file.
    auto* disclaimer = intro.child<QPlainTextEdit>("txtDisclaimer");
    // On the first page the disclaimer is hidden, yet already filled.
    QVERIFY(disclaimer->isHidden());
    QVERIFY(disclaimer->isReadOnly());
    QCOMPARE(disclaimer->toPlainText(), QStringLiteral("Mind your body.\n\nStop when it hurts."));

    // The key receiver holds the focus, out of sight below the client area; Tab then walks
    // to the box and, on the disclaimer page, to the disclaimer.
    intro.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(intro.window));
    auto* hidden = intro.child<QLineEdit>("txtHidden");
    QCOMPARE(QApplication::focusWidget(), hidden);
    // The receiver lies at or below the bottom edge, so it has the focus without being seen.
    QVERIFY(hidden->geometry().top() >= intro.window->height());
    QTest::keyClick(hidden, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), intro.child<QCheckBox>("chkShow"));
    // Tab moved the focus to the box; giving it back to the receiver makes the next Tab start from
    // there on the disclaimer page.
    hidden->setFocus();
    intro.step("next");
    QTest::keyClick(hidden, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), disclaimer);
}

// Each row: the steps taken, the zero-based page expected, the Previous picture and whether Finish
// shows; for "mouse and keys mixed", right goes to 1, next to 2, left to 1, next to 2.
void tst_frmGettingStarted::pages_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("prevPicture");
    QTest::addColumn<bool>("finishShown");

    const QString grey = QStringLiteral("intro_previous_grey.gif");
    const QString prev = QStringLiteral("intro_previous.gif");
    const QStringList fiveNexts = {"next", "next", "next", "next", "next"};
    QTest::newRow("opening") << QStringList() << 0 << grey << false;
    QTest::newRow("Next") << QStringList{"next"} << 1 << prev << false;
    QTest::newRow("Next to the last page") << fiveNexts << 5 << prev << true;
    QTest::newRow("Previous from the last page")
        << fiveNexts + QStringList{"prev"} << 4 << prev << false;
    QTest::newRow("Previous to the first page")
        << QStringList{"next", "prev"} << 0 << grey << false;
    // Stepping back on the first page or forward on the last page leaves the page as it is.
    QTest::newRow("Previous on the first page") << QStringList{"prev"} << 0 << grey << false;
    QTest::newRow("Left on the first page") << QStringList{"left"} << 0 << grey << false;
    QTest::newRow("Right") << QStringList{"right", "right"} << 2 << prev << false;
    QTest::newRow("Right to the last page")
        << QStringList{"right", "right", "right", "right", "right"} << 5 << prev << true;
    QTest::newRow("Right on the last page")
        << fiveNexts + QStringList{"right"} << 5 << prev << true;
    QTest::newRow("Left") << QStringList{"next", "next", "next", "left"} << 2 << prev << false;
    QTest::newRow("Left back to the first page")
        << QStringList{"right", "left"} << 0 << grey << false;
    QTest::newRow("mouse and keys mixed")
        << QStringList{"right", "next", "left", "next"} << 2 << prev << false;
}

void tst_frmGettingStarted::pages()
{
    QFETCH(QStringList, steps);
    QFETCH(int, page);
    QFETCH(QString, prevPicture);
    QFETCH(bool, finishShown);
    Intro intro;
    QVERIFY(intro.open(m_installation.path()));
    for (const QString& step : steps)
        intro.step(step);

    QCOMPARE(intro.counter(), QStringLiteral("Step %1 of 6").arg(page + 1));
    QCOMPARE(intro.window->shownPagePicture(), QStringLiteral("intro_page%1.gif").arg(page + 1));
    QCOMPARE(intro.drawnPageColour(), pageColour(page));
    PictureButton* prev = intro.button("imgPrev");
    // Previous is enabled, and not grey, only past the first page.
    QCOMPARE(prev->isEnabled(), page > 0);
    QCOMPARE(prev->currentPicture(), prevPicture);
    QCOMPARE(intro.button("imgNext")->isVisible(), !finishShown);
    QCOMPARE(intro.button("imgFinish")->isVisible(), finishShown);
    QCOMPARE(intro.child<QCheckBox>("chkShow")->isVisible(), page == 0);
    QCOMPARE(intro.child<QLabel>("lblCheckbox")->isVisible(), page == 0);
    QCOMPARE(intro.child<QPlainTextEdit>("txtDisclaimer")->isVisible(), page == 1);
    // Moving between pages never writes a setting.
    QVERIFY(intro.settings.writes.isEmpty());
}

void tst_frmGettingStarted::heldArrowShowsPressedPictureAndStepsOnRelease()
{
    Intro intro;
    QVERIFY(intro.open(m_installation.path()));
    auto* hidden = intro.child<QLineEdit>("txtHidden");
    PictureButton* next = intro.button("imgNext");

    // A held arrow only shows the pressed picture; the page changes on release.
    QTest::keyPress(hidden, Qt::Key_Right);
    QCOMPARE(next->currentPicture(), QStringLiteral("intro_next_over.gif"));
    QCOMPARE(intro.counter(), QStringLiteral("Step 1 of 6"));
    QTest::keyRelease(hidden, Qt::Key_Right);
    QCOMPARE(next->currentPicture(), QStringLiteral("intro_next.gif"));
    QCOMPARE(intro.counter(), QStringLiteral("Step 2 of 6"));

    QTest::keyPress(hidden, Qt::Key_Left);
    QCOMPARE(intro.button("imgPrev")->currentPicture(), QStringLiteral("intro_previous_over.gif"));
    QTest::keyRelease(hidden, Qt::Key_Left);
    QCOMPARE(intro.counter(), QStringLiteral("Step 1 of 6"));
    QCOMPARE(intro.button("imgPrev")->currentPicture(), QStringLiteral("intro_previous_grey.gif"));
}

void tst_frmGettingStarted::boxKeepsItsStateAndItsLabelDoesNotToggleIt()
{
    Intro intro;
    QVERIFY(intro.open(m_installation.path()));
    auto* box = intro.child<QCheckBox>("chkShow");
    // The box starts checked; a click on its label must leave it so, while a click on the box
    // clears it.
    QTest::mouseClick(intro.child<QLabel>("lblCheckbox"), Qt::LeftButton);
    QVERIFY(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!box->isChecked());

    // Going to page 2 and back shows the box again, still cleared.
    for (const char* step : {"next", "next", "prev", "prev"})
        intro.step(QLatin1String(step));
    QVERIFY(box->isVisible());
    QVERIFY(!box->isChecked());
    QVERIFY(intro.settings.writes.isEmpty());
}

void tst_frmGettingStarted::leaving_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("clearBox");
    QTest::addColumn<bool>("writes");

    // A write happens only when the box was cleared and the window is left by Finish or Esc; the
    // rows cover Esc on every page, and the close box never writes.
    QTest::newRow("Finish, box checked") << 5 << "finish" << false << false;
    QTest::newRow("Finish, box cleared") << 5 << "finish" << true << true;
    for (int page = 0; page < 6; ++page) {
        QTest::addRow("Esc on page %d, box cleared", page + 1) << page << "esc" << true << true;
        QTest::addRow("Esc on page %d, box checked", page + 1) << page << "esc" << false << false;
    }
    QTest::newRow("close box, box cleared") << 0 << "close" << true << false;
    QTest::newRow("close box on the last page, box cleared") << 5 << "close" << true << false;
}

void tst_frmGettingStarted::leaving()
{
    QFETCH(int, page);
    QFETCH(QString, way);
    QFETCH(bool, clearBox);
    QFETCH(bool, writes);
    Intro intro;
    QVERIFY(intro.open(m_installation.path()));
    // Seeded before acting, so a window that writes nothing leaves "True" to be read back.
    intro.settings.values.insert(NewUserKey, QStringLiteral("True"));
    if (clearBox)
        QTest::mouseClick(intro.child<QCheckBox>("chkShow"), Qt::LeftButton);
    // page counts Next clicks, so 5 reaches the last page, where Finish shows.
    for (int i = 0; i < page; ++i)
        intro.step(QStringLiteral("next"));

    if (way == QLatin1String("finish"))
        QTest::mouseClick(intro.button("imgFinish"), Qt::LeftButton);
    else if (way == QLatin1String("esc"))
        QTest::keyClick(intro.child<QLineEdit>("txtHidden"), Qt::Key_Escape);
    else
        intro.window->close();

    // Deletion on close happens through the event loop, so the test waits for the pointer to
    // clear.
    QTRY_VERIFY(intro.window.isNull());
    QCOMPARE(intro.settings.writes,
             writes ? QStringList{NewUserKey + QStringLiteral("=False")} : QStringList());
    QCOMPARE(intro.settings.values.value(NewUserKey),
             writes ? QStringLiteral("False") : QStringLiteral("True"));
}

// Without pictures or a disclaimer file the disclaimer still has text, all six pages are reachable
// and Finish still closes the window.
void tst_frmGettingStarted::missingFilesLeaveAWorkingWindow()
{
    Intro intro;
    QVERIFY(intro.open(m_emptyInstallation.path()));
    QVERIFY(!intro.child<QPlainTextEdit>("txtDisclaimer")->toPlainText().isEmpty());
    for (int i = 0; i < 5; ++i)
        intro.step(QStringLiteral("right"));
    QCOMPARE(intro.counter(), QStringLiteral("Step 6 of 6"));
    QVERIFY(intro.button("imgFinish")->isVisible());
    QTest::mouseClick(intro.button("imgFinish"), Qt::LeftButton);
    QTRY_VERIFY(intro.window.isNull());
}

// A full QApplication, since the tests show widgets, give them focus and grab them.
QTEST_MAIN(tst_frmGettingStarted)
#include "tst_frmGettingStarted.moc"
