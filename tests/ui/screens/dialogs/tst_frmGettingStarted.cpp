/*
 * Tests the getting-started introduction window against folders written on disk. Before any test,
 * initTestCase writes two installation folders: a full one with page pictures, button pictures,
 * page words and a disclaimer, and one with only empty images and data folders. Each test opens a
 * fresh frmGettingStarted through Intro, drives it with Intro::step (clicks, double-clicks and
 * keys) and checks the page counter, the pictures, which controls are visible, where the focus is,
 * and what reached the in-memory settings. The data-driven tests list the steps and the page they
 * should end on.
 */
#include "ui/screens/frmGettingStarted.h"

#include "Fakes.h"
#include "ProgramInput.h"
#include "ui/screens/PictureButton.h"

#include "core/screens/IntroPageTexts.h"

#include <QAccessible>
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

// The key the window writes "False" to when it is left with the box cleared; leaving() expects the
// write as this key followed by "=False".
const QString NewUserKey = QStringLiteral("VELK/settings/New User");

// Each page picture is one flat colour, so a grab tells which page is drawn.
QRgb pageColour(int page)
{
    // The hue moves 50 degrees per page, so pages 0 to 5 get hues 0 to 250, which are all distinct
    // (page 3 gets 150). Saturation and value stay fixed.
    return QColor::fromHsv(page * 50, 200, 120).rgb();
}

// An installation folder with every picture of the window and a disclaimer whose first
// lines are empty. The pictures are written as PNG data under their .gif names; the
// reader recognises them by their content.
bool writeInstallation(const QString& base, bool withFiles)
{
    // The images and data folders are made even without files, so the empty installation has its
    // folders but none of the files the window reads.
    QDir dir(base);
    if (!dir.exists() || !dir.mkpath(QStringLiteral("images")) ||
        !dir.mkpath(QStringLiteral("data")))
        return false;
    // The empty installation leaves the window with no pictures, no words and no disclaimer;
    // missingFilesLeaveAWorkingWindow drives it like this.
    if (!withFiles)
        return true;
    // One picture per page, at 526 by 471, the size opensOnTheFirstPage expects for the window.
    // The point drawnPageColour reads therefore lies inside the picture.
    for (int page = 0; page < frmGettingStarted::PageCount; ++page) {
        QImage picture(526, 471, QImage::Format_RGB32);
        picture.fill(QColor(pageColour(page)));
        // File names count from 1, so page 0 is written as intro_page1.gif and page 5 as
        // intro_page6.gif; pages() compares shownPagePicture against the same names.
        if (!picture.save(dir.filePath(QStringLiteral("images/intro_page%1.gif").arg(page + 1)),
                          "PNG"))
            return false;
    }
    // The normal, "over" (pressed) and grey (disabled Previous) pictures, under the names the
    // tests compare currentPicture with.
    const QStringList buttons = {"intro_previous",   "intro_previous_over", "intro_previous_grey",
                                 "intro_next",       "intro_next_over",     "intro_finish",
                                 "intro_finish_over"};
    for (const QString& name : buttons) {
        QImage picture(123, 27, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        if (!picture.save(dir.filePath(QStringLiteral("images/") + name + ".gif"), "PNG"))
            return false;
    }
    // Only pages 1 and 2 get a section, so page 3 has no description. pagesDescribeTheirWords
    // expects the leading # line and the art line to stay out, the two body lines to join into one
    // paragraph with the ** marks dropped, and the list item to follow on its own line.
    QFile words(dir.filePath(QStringLiteral("images/intro.txt")));
    if (!words.open(QIODevice::WriteOnly) ||
        words.write(
            "# The pages' words\n[page 1]\nheading: Welcome\nart: welcome\nHello **there**,\n"
            "friend.\n\n- A point\n[page 2]\nheading: Careful\nRead the note.\n") <= 0)
        return false;
    words.close();
    // CRLF line ends and two empty leading lines; opensOnTheFirstPage expects the text without the
    // leading lines, joined with plain newlines.
    QFile disclaimer(dir.filePath(QStringLiteral("data/disclaimer.dat")));
    return disclaimer.open(QIODevice::WriteOnly) &&
           disclaimer.write("\r\n\r\nMind your body.\r\n\r\nStop when it hurts.\r\n") > 0;
}

// The introduction opened on an installation folder that the test does not change.
struct Intro {
    // The window is made on the heap and deleted by the destructor. It closes with
    // WA_DeleteOnClose, so when it has already deleted itself the QPointer is null and the delete
    // does nothing. open returns false if the window is never exposed or never becomes active.
    bool open(const QString& baseDir)
    {
        window = new frmGettingStarted(baseDir, settings);
        window->InitForm();
        // Active, as at start-up: the keys come to it.
        return QTest::qWaitForWindowExposed(window) && QTest::qWaitForWindowActive(window);
    }
    ~Intro() { delete window; }

    // Finds a child widget by its object name; the names are the ones the window gives its
    // controls.
    template <typename T> T* child(const char* name) const
    {
        return window->findChild<T*>(QLatin1String(name));
    }
    PictureButton* button(const char* name) const { return child<PictureButton>(name); }
    QString counter() const { return child<QLabel>("lblTitle")->text(); }
    // Reads one point of a grab of the whole window; comparing it with pageColour shows which page
    // picture is actually drawn, apart from what shownPagePicture reports.
    QRgb drawnPageColour() const { return window->grab().toImage().pixel(260, 120); }

    // One user step: a click on a button or on the check box, or a key pressed and released
    // where the program sends it, to the focused widget.
    void step(const QString& action) const
    {
        // Key steps go through ProgramInput to the focused widget, as user input would. Because
        // QVERIFY and QFAIL return from step itself, a failed step does not stop the calling test
        // on its own.
        static const QMap<QString, Qt::Key> keys = {
            {"right", Qt::Key_Right}, {"left", Qt::Key_Left},  {"up", Qt::Key_Up},
            {"down", Qt::Key_Down},   {"esc", Qt::Key_Escape}, {"tab", Qt::Key_Tab},
        };
        if (action == QLatin1String("next"))
            QTest::mouseClick(button("imgNext"), Qt::LeftButton);
        else if (action == QLatin1String("prev"))
            QTest::mouseClick(button("imgPrev"), Qt::LeftButton);
        else if (action == QLatin1String("dnext"))
            QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                               button("imgNext")->geometry().center());
        else if (action == QLatin1String("box"))
            QTest::mouseClick(child<QCheckBox>("chkShow"), Qt::LeftButton);
        else if (keys.contains(action))
            QVERIFY(ProgramInput::keyClick(keys.value(action)));
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + action));
    }

    // Records each write as "key=value" in writes and keeps the values in values; the tests
    // inspect both.
    MemorySettings settings;
    // Becomes null when the window deletes itself on close; tests use that to tell that the
    // introduction has gone.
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
    void keysAfterAClick_data();
    void keysAfterAClick();
    void heldArrowOnTheBoxPagesOnRelease();
    void leaving_data();
    void leaving();
    void missingFilesLeaveAWorkingWindow();
    void pagesDescribeTheirWords();

private:
    // Both folders are removed when the test object is destroyed, after the last test.
    QTemporaryDir m_installation;
    QTemporaryDir m_emptyInstallation;
};

void tst_frmGettingStarted::initTestCase()
{
    // Qt Test runs initTestCase before every other slot, so each test finds both folders ready.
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
    // The counter counts pages from 1 out of six, the number of page pictures written.
    QCOMPARE(intro.counter(), QStringLiteral("Step 1 of 6"));
    QVERIFY(intro.child<QCheckBox>("chkShow")->isChecked());

    // The disclaimer is filled at once, without the empty lines that lead the file.
    auto* disclaimer = intro.child<QPlainTextEdit>("txtDisclaimer");
    QVERIFY(disclaimer->isHidden());
    QVERIFY(disclaimer->isReadOnly());
    QCOMPARE(disclaimer->toPlainText(), QStringLiteral("Mind your body.\n\nStop when it hurts."));

    // The key receiver holds the focus, out of sight below the client area; Tab then walks
    // to the box and, on the disclaimer page, to the disclaimer.
    intro.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(intro.window));
    auto* hidden = intro.child<QLineEdit>("txtHidden");
    QCOMPARE(QApplication::focusWidget(), hidden);
    // The receiver takes the keys but sits at or below the window's bottom edge, so it is never
    // seen.
    QVERIFY(hidden->geometry().top() >= intro.window->height());
    QTest::keyClick(hidden, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), intro.child<QCheckBox>("chkShow"));
    // The focus is put back on the receiver before paging, so the next Tab starts from it and, on
    // page 2, reaches the disclaimer.
    hidden->setFocus();
    intro.step("next");
    QTest::keyClick(hidden, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), disclaimer);
}

void tst_frmGettingStarted::pages_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("prevPicture");
    QTest::addColumn<bool>("finishShown");

    const QString grey = QStringLiteral("intro_previous_grey.gif");
    const QString prev = QStringLiteral("intro_previous.gif");
    const QStringList fiveNexts = {"next", "next", "next", "next", "next"};
    // Columns: the steps, the page they end on (counting from 0), the picture Previous should
    // show, and whether Finish has replaced Next.
    QTest::newRow("opening") << QStringList() << 0 << grey << false;
    QTest::newRow("Next") << QStringList{"next"} << 1 << prev << false;
    // Five Nexts from page 0 end on page 5, the last of six, where Finish appears.
    QTest::newRow("Next to the last page") << fiveNexts << 5 << prev << true;
    QTest::newRow("Previous from the last page")
        << fiveNexts + QStringList{"prev"} << 4 << prev << false;
    QTest::newRow("Previous to the first page")
        << QStringList{"next", "prev"} << 0 << grey << false;
    // Previous and Left on the first page leave it there, with Previous still grey.
    QTest::newRow("Previous on the first page") << QStringList{"prev"} << 0 << grey << false;
    QTest::newRow("Left on the first page") << QStringList{"left"} << 0 << grey << false;
    QTest::newRow("Right") << QStringList{"right", "right"} << 2 << prev << false;
    QTest::newRow("Right to the last page")
        << QStringList{"right", "right", "right", "right", "right"} << 5 << prev << true;
    // A Right on the last page goes no further.
    QTest::newRow("Right on the last page")
        << fiveNexts + QStringList{"right"} << 5 << prev << true;
    QTest::newRow("Left") << QStringList{"next", "next", "next", "left"} << 2 << prev << false;
    QTest::newRow("Left back to the first page")
        << QStringList{"right", "left"} << 0 << grey << false;
    QTest::newRow("mouse and keys mixed")
        << QStringList{"right", "next", "left", "next"} << 2 << prev << false;
    // The second press of a double-click acts no more; on page 5 it lands on Finish, which
    // has taken Next's place, and does not finish.
    QTest::newRow("double-click on Next") << QStringList{"dnext"} << 1 << prev << false;
    // Three Nexts reach page 3; the double-click's first press goes to page 4 and its second does
    // nothing.
    QTest::newRow("double-click on Next onto the last page")
        << QStringList{"next", "next", "next", "dnext"} << 4 << prev << false;
    QTest::newRow("double-click on Next that turns into Finish")
        << QStringList{"next", "next", "next", "next", "dnext"} << 5 << prev << true;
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

    // For page 2 this expects "Step 3 of 6", intro_page3.gif and the colour of hue 100.
    QCOMPARE(intro.counter(), QStringLiteral("Step %1 of 6").arg(page + 1));
    QCOMPARE(intro.window->shownPagePicture(), QStringLiteral("intro_page%1.gif").arg(page + 1));
    QCOMPARE(intro.drawnPageColour(), pageColour(page));
    PictureButton* prev = intro.button("imgPrev");
    // Previous is enabled on every page but the first, and shows the grey picture exactly when it
    // is disabled.
    QCOMPARE(prev->isEnabled(), page > 0);
    QCOMPARE(prev->currentPicture(), prevPicture);
    QCOMPARE(intro.button("imgNext")->isVisible(), !finishShown);
    QCOMPARE(intro.button("imgFinish")->isVisible(), finishShown);
    // The box and its label show only on page 0 and the disclaimer only on page 1; pages 2 to 5
    // show none of them.
    QCOMPARE(intro.child<QCheckBox>("chkShow")->isVisible(), page == 0);
    QCOMPARE(intro.child<QLabel>("lblCheckbox")->isVisible(), page == 0);
    QCOMPARE(intro.child<QPlainTextEdit>("txtDisclaimer")->isVisible(), page == 1);
    QVERIFY(intro.window->isVisible());
    // Paging alone never writes a setting.
    QVERIFY(intro.settings.writes.isEmpty());
}

void tst_frmGettingStarted::heldArrowShowsPressedPictureAndStepsOnRelease()
{
    Intro intro;
    QVERIFY(intro.open(m_installation.path()));
    PictureButton* next = intro.button("imgNext");

    // The press shows Next pressed without paging; the step comes only on release.
    QVERIFY(ProgramInput::keyPress(Qt::Key_Right));
    QCOMPARE(next->currentPicture(), QStringLiteral("intro_next_over.gif"));
    QCOMPARE(intro.counter(), QStringLiteral("Step 1 of 6"));
    QVERIFY(ProgramInput::keyRelease(Qt::Key_Right));
    QCOMPARE(next->currentPicture(), QStringLiteral("intro_next.gif"));
    QCOMPARE(intro.counter(), QStringLiteral("Step 2 of 6"));

    QVERIFY(ProgramInput::keyPress(Qt::Key_Left));
    QCOMPARE(intro.button("imgPrev")->currentPicture(), QStringLiteral("intro_previous_over.gif"));
    QVERIFY(ProgramInput::keyRelease(Qt::Key_Left));
    QCOMPARE(intro.counter(), QStringLiteral("Step 1 of 6"));
    // Back on the first page, Previous turns grey again as it becomes disabled.
    QCOMPARE(intro.button("imgPrev")->currentPicture(), QStringLiteral("intro_previous_grey.gif"));
}

void tst_frmGettingStarted::boxKeepsItsStateAndItsLabelDoesNotToggleIt()
{
    Intro intro;
    QVERIFY(intro.open(m_installation.path()));
    auto* box = intro.child<QCheckBox>("chkShow");
    // The box opens checked, and a click on its label leaves it that way.
    QTest::mouseClick(intro.child<QLabel>("lblCheckbox"), Qt::LeftButton);
    QVERIFY(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!box->isChecked());

    // Leaving page 0 and coming back keeps the cleared state, and still nothing is written.
    for (const char* step : {"next", "next", "prev", "prev"})
        intro.step(QLatin1String(step));
    QVERIFY(box->isVisible());
    QVERIFY(!box->isChecked());
    QVERIFY(intro.settings.writes.isEmpty());
}

// Once the user has clicked the check box, the focus stays with it, and it shows there; the
// keys it has no use for still act: the arrows page and Esc finishes. Up and Down do not move
// the focus. A page change that hides the focused control moves the focus on in tab order.
// A page of -1: the introduction has finished (the box, clicked, is cleared: "False" stored).
void tst_frmGettingStarted::keysAfterAClick_data()
{
    // A page of -1 has no focus to check, so its focus column is empty.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focus");

    QTest::newRow("no click, Right") << QStringList{"right"} << 1 << "txtHidden";
    QTest::newRow("box, Down and Up") << QStringList{"box", "down", "up"} << 0 << "chkShow";
    QTest::newRow("box, Right: the box goes, the disclaimer takes the focus")
        << QStringList{"box", "right"} << 1 << "txtDisclaimer";
    QTest::newRow("box, Right twice") << QStringList{"box", "right", "right"} << 2 << "txtHidden";
    QTest::newRow("box, Esc") << QStringList{"box", "esc"} << -1 << "";
    QTest::newRow("box, Tab, Right") << QStringList{"box", "tab", "right"} << 1 << "txtHidden";
    QTest::newRow("box, Next: the box goes, the disclaimer takes the focus")
        << QStringList{"box", "next"} << 1 << "txtDisclaimer";
    QTest::newRow("disclaimer focused, Right")
        << QStringList{"box", "next", "right"} << 2 << "txtHidden";
    QTest::newRow("disclaimer focused, Down")
        << QStringList{"box", "next", "down"} << 1 << "txtDisclaimer";
    QTest::newRow("disclaimer focused, Esc") << QStringList{"box", "next", "esc"} << -1 << "";
    QTest::newRow("box, Next, Previous: the disclaimer goes, the receiver takes the focus")
        << QStringList{"box", "next", "prev", "left"} << 0 << "txtHidden";
}

void tst_frmGettingStarted::keysAfterAClick()
{
    QFETCH(QStringList, steps);
    QFETCH(int, page);
    QFETCH(QString, focus);
    Intro intro;
    QVERIFY(intro.open(m_installation.path()));
    for (const QString& step : steps) {
        intro.step(step);
        // Stops at the first failed step, which otherwise would only have left step().
        if (QTest::currentTestFailed())
            return;
    }
    if (page < 0) {
        // The window may have deleted itself or only been hidden; either one counts as finished.
        QTRY_VERIFY(intro.window.isNull() || !intro.window->isVisible());
        // Every row that finishes clicks the box first, so it is cleared and a single "False" is
        // stored.
        QCOMPARE(intro.settings.writes,
                 QStringList{QStringLiteral("VELK/settings/New User=False")});
        return;
    }
    QVERIFY(!intro.window.isNull());
    QCOMPARE(intro.counter(), QStringLiteral("Step %1 of 6").arg(page + 1));
    QVERIFY(QApplication::focusWidget() != nullptr);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // Next is back to its normal picture, so no key is left showing it pressed.
    QCOMPARE(intro.button("imgNext")->currentPicture(), QStringLiteral("intro_next.gif"));
    QVERIFY(intro.settings.writes.isEmpty());
}

// A held arrow on the clicked box shows Next pressed and pages once, on release.
void tst_frmGettingStarted::heldArrowOnTheBoxPagesOnRelease()
{
    Intro intro;
    QVERIFY(intro.open(m_installation.path()));
    intro.step(QStringLiteral("box"));
    QVERIFY(ProgramInput::keyPress(Qt::Key_Right));
    // The second press stands for the held key's repeat; the page must still be 1 until release.
    QVERIFY(ProgramInput::keyPress(Qt::Key_Right));
    QCOMPARE(intro.button("imgNext")->currentPicture(), QStringLiteral("intro_next_over.gif"));
    QCOMPARE(intro.counter(), QStringLiteral("Step 1 of 6"));
    QVERIFY(ProgramInput::keyRelease(Qt::Key_Right));
    QCOMPARE(intro.button("imgNext")->currentPicture(), QStringLiteral("intro_next.gif"));
    QCOMPARE(intro.counter(), QStringLiteral("Step 2 of 6"));
}

void tst_frmGettingStarted::leaving_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("clearBox");
    QTest::addColumn<bool>("writes");

    // Columns: the page reached by Nexts, the way out, whether the box is cleared first, and
    // whether "False" should be written.
    QTest::newRow("Finish, box checked") << 5 << "finish" << false << false;
    QTest::newRow("Finish, box cleared") << 5 << "finish" << true << true;
    // Esc on each of the six pages writes exactly when the box was cleared.
    for (int page = 0; page < 6; ++page) {
        QTest::addRow("Esc on page %d, box cleared", page + 1) << page << "esc" << true << true;
        QTest::addRow("Esc on page %d, box checked", page + 1) << page << "esc" << false << false;
    }
    // Closing through the close box writes nothing, even with the box cleared, on the first page
    // or the last.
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
    // "True" is stored first, so the final value shows whether a write took place.
    intro.settings.values.insert(NewUserKey, QStringLiteral("True"));
    // Clearing the box by a click takes the focus to it; Tab hands the keys back to the
    // receiver, which Esc needs.
    if (clearBox) {
        intro.step(QStringLiteral("box"));
        intro.step(QStringLiteral("tab"));
        QCOMPARE(QApplication::focusWidget(), intro.child<QLineEdit>("txtHidden"));
    }
    // The Nexts come after the Tab, with the receiver holding the focus, so a later Esc reaches
    // it.
    for (int i = 0; i < page; ++i)
        intro.step(QStringLiteral("next"));

    if (way == QLatin1String("finish"))
        QTest::mouseClick(intro.button("imgFinish"), Qt::LeftButton);
    else if (way == QLatin1String("esc"))
        intro.step(QStringLiteral("esc"));
    else
        intro.window->close();

    // Every way out ends with the window deleting itself.
    QTRY_VERIFY(intro.window.isNull());
    QCOMPARE(intro.settings.writes,
             writes ? QStringList{NewUserKey + QStringLiteral("=False")} : QStringList());
    QCOMPARE(intro.settings.values.value(NewUserKey),
             writes ? QStringLiteral("False") : QStringLiteral("True"));
}

// Without any of the files, the window still shows a disclaimer, pages to the end and closes on
// Finish.
void tst_frmGettingStarted::missingFilesLeaveAWorkingWindow()
{
    Intro intro;
    QVERIFY(intro.open(m_emptyInstallation.path()));
    // The disclaimer is not empty even though data/disclaimer.dat does not exist.
    QVERIFY(!intro.child<QPlainTextEdit>("txtDisclaimer")->toPlainText().isEmpty());
    for (int i = 0; i < 5; ++i)
        intro.step(QStringLiteral("right"));
    QCOMPARE(intro.counter(), QStringLiteral("Step 6 of 6"));
    QVERIFY(intro.button("imgFinish")->isVisible());
    QTest::mouseClick(intro.button("imgFinish"), Qt::LeftButton);
    QTRY_VERIFY(intro.window.isNull());
}

// The page pictures' words reach assistive technology as the window's description, page by
// page: heading first, then each paragraph on a line, the bold marks left out.
void tst_frmGettingStarted::pagesDescribeTheirWords()
{
    Intro intro;
    QVERIFY(intro.open(m_installation.path()));
    // The description is queried again on each call, since it changes with the page.
    const auto described = [&intro] {
        return QAccessible::queryAccessibleInterface(intro.window)->text(QAccessible::Description);
    };
    QCOMPARE(described(), QStringLiteral("Welcome\nHello there, friend.\n- A point"));
    intro.step(QStringLiteral("next"));
    QCOMPARE(described(), QStringLiteral("Careful\nRead the note."));
    // A page the file does not describe has no description.
    intro.step(QStringLiteral("next"));
    QCOMPARE(described(), QString());
    intro.step(QStringLiteral("prev"));
    intro.step(QStringLiteral("prev"));
    QCOMPARE(described(), QStringLiteral("Welcome\nHello there, friend.\n- A point"));
    // Text with no page section gives IntroPageTexts an empty list.
    QCOMPARE(IntroPageTexts(QStringLiteral("no pages here\n")), QStringList());
}

QTEST_MAIN(tst_frmGettingStarted)
#include "tst_frmGettingStarted.moc"
