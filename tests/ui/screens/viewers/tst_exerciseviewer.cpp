/*
 * Drives the exercise viewer as a person would, through clicks, keys, the wheel and the body-area
 * box. It checks the layout, paging, focus, the random mode's picks and counting, and the note's
 * lit state. Each test opens a new viewer with open() over m_main's exercises, acts through act(),
 * and then reads the shown title, text and button pictures. The recording main window keeps the
 * calls the viewer makes, such as stored last picks and counted exercises. The fake random source
 * counts reseeds. init resets all of this shared state before every test.
 */
#include "Fakes.h"
#include "ProgramInput.h"
#include "ViewerFixtures.h"

#include "ui/screens/frmExercise.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace {

// The right-most column in which the open list paints ink for an entry when it is given all
// the width it could want; past the list's visible width, the entry would be cut short.
int inkRightEdge(const QAbstractItemView& view, const QModelIndex& index)
{
    // The option starts from the viewport's state and the list's font, so the entry is painted as
    // the open list paints it.
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.font = view.font();
    option.fontMetrics = QFontMetrics(option.font);
    // 600 pixels wide and one row high, so the entry is not clipped and its last dark column is
    // where its text really ends.
    option.rect = QRect(0, 0, 600, view.visualRect(index).height());
    // Selection, focus and hover highlights are cleared so the entry paints dark text on the base
    // colour.
    option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    QImage image(option.rect.size(), QImage::Format_RGB32);
    // Filled with the list's base colour, so the only dark pixels are the entry's ink.
    image.fill(view.palette().color(QPalette::Base));
    QPainter painter(&image);
    view.itemDelegate()->paint(&painter, option, index);
    painter.end();
    // Dark text on a light list.
    for (int x = image.width() - 1; x >= 0; --x) {
        // Scanning from the right, the first column with any pixel of lightness below 128 is
        // returned; ink ending at column 95 gives 95.
        for (int y = 0; y < image.height(); ++y) {
            if (QColor(image.pixel(x, y)).lightness() < 128)
                return x;
        }
    }
    // -1 means the entry painted no dark pixel, which then fails the caller's check that the ink
    // ends to the right of the row's left edge.
    return -1;
}

} // namespace

// The viewer is a top-level window that deletes itself on close; the fixture keeps a
// guarded pointer and deletes what is left at the end of each test.
class tst_ExerciseViewer : public QObject {
    Q_OBJECT

private:
    // Holds the exercises open() shows and records the viewer's calls in calls and its counted
    // exercises in counted. init resets it for every test.
    RecordingMain m_main;
    // Its reseed count grows across all the openings within one test; init resets it.
    FakeRandom m_random;
    // Counts how often the viewer ran the about callback it was given.
    int m_aboutShown = 0;
    QPointer<frmExercise> m_window;

    // random chooses the mode: true shows one pick per area, false browses the whole list,
    // filtered by the box.
    frmExercise* open(bool random, const CategoryList& areas = bodyAreas())
    {
        m_window = new frmExercise(VELK_TEST_DATA, m_main, m_random, [this] { ++m_aboutShown; });
        m_window->ShowExercises(m_main.exercises, areas, random);
        // Active, as the program's viewer is when it opens: the keys come to it.
        if (!QTest::qWaitForWindowExposed(m_window) || !QTest::qWaitForWindowActive(m_window))
            return nullptr;
        return m_window;
    }
    // Finds a child by object name; returns null if there is none.
    template <typename T> T* control(const char* name)
    {
        return m_window->findChild<T*>(QLatin1String(name));
    }
    QString shownTitle() { return control<QLabel>("lblTitle")->text(); }
    QString shownText() { return control<QLabel>("lblInstructions")->text(); }
    PictureButton* button(const char* name) { return control<PictureButton>(name); }

    // One user action. Keys go where the program sends them, to the focused widget; an area
    // is picked as a person picks it: a click opens the box's list, the arrow keys move in it
    // and Enter takes the entry, which leaves the focus on the box.
    void act(const QString& action)
    {
        // The key words an action string may use; "next" and "prev" click the buttons instead of
        // pressing keys.
        static const QMap<QString, Qt::Key> keys = {
            {"right", Qt::Key_Right}, {"left", Qt::Key_Left}, {"esc", Qt::Key_Escape},
            {"tab", Qt::Key_Tab},     {"down", Qt::Key_Down},
        };
        QComboBox* box = control<QComboBox>("cboCategory");
        if (action == u"next") {
            QTest::mouseClick(button("imgNext"), Qt::LeftButton);
        } else if (action == u"prev") {
            QTest::mouseClick(button("imgPrev"), Qt::LeftButton);
        } else if (keys.contains(action)) {
            // ProgramInput sends the key to the focused widget and tells whether it got there.
            QVERIFY(ProgramInput::keyClick(keys.value(action)));
        } else if (action == u"wheel") {
            // One notch of the wheel over the box, without giving it the focus first.
            ProgramInput::turnWheel(box, 1);
        } else if (action.startsWith(u"area:")) {
            // The number after "area:" is an entry index in the box. 0 is All and the areas follow
            // in order, so area:3 picks Lower Back & Legs.
            const int index = action.mid(5).toInt();
            QTest::mouseClick(box, Qt::LeftButton);
            QTRY_VERIFY(box->view()->isVisible());
            // From the current entry, Up or Down as many times as the gap; going from index 3 to
            // index 1 takes two presses of Up.
            const Qt::Key step = index < box->currentIndex() ? Qt::Key_Up : Qt::Key_Down;
            for (int i = std::abs(index - box->currentIndex()); i > 0; --i)
                QVERIFY(ProgramInput::keyClick(step));
            QVERIFY(ProgramInput::keyClick(Qt::Key_Return));
            // Waits for the list to close, so the next action starts from a closed box.
            QTRY_VERIFY(!box->view()->isVisible());
        } else {
            // A misspelt action fails the test instead of doing nothing.
            QFAIL(qPrintable(u"unknown action "_qs + action));
        }
    }

    // Neck 1, 2, 3 (counts 0, 0, 1), Upper Back & Arms 4 and 5, Lower Back & Legs 6.
    void fillSixExercises()
    {
        m_main.exercises.append(makeExercise(1, "Neck", 0));
        m_main.exercises.append(makeExercise(2, "Neck", 0));
        m_main.exercises.append(makeExercise(3, "Neck", 1));
        m_main.exercises.append(makeExercise(4, "Upper Back & Arms"));
        m_main.exercises.append(makeExercise(5, "Upper Back & Arms"));
        m_main.exercises.append(makeExercise(6, "Lower Back & Legs"));
    }

private slots:
    void initTestCase()
    {
        // The house font as the program has it: bundled beside it, registered at start-up.
        const QDir fonts(QStringLiteral(VELK_INSTALL_TREE "/fonts"));
        // Only files are registered, once for the whole run, because initTestCase runs before the
        // first test.
        for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
            QFontDatabase::addApplicationFont(fonts.filePath(file));
    }

    void init()
    {
        // A new main, random source and about counter for each test, so calls and reseeds from one
        // test never reach the next.
        m_main = RecordingMain();
        m_random = FakeRandom();
        m_aboutShown = 0;
    }
    void cleanup() { delete m_window; }

    void layoutAndCaption()
    {
        fillSixExercises();
        QVERIFY(open(false));
        QCOMPARE(m_window->windowTitle(), u"VELK - Exercises"_qs);
        QCOMPARE(m_window->size(), QSize(526, 471));
        // txtHidden lies at y 500, below the 471-pixel-high window, so it is never seen, yet it
        // holds the focus.
        const QList<std::pair<const char*, QRect>> places = {
            {"lblTitle", {8, 3, 177, 17}},           {"imgName", {0, 18, 526, 56}},
            {"lblInstructions", {16, 88, 241, 273}}, {"imgExercise", {277, 85, 237, 358}},
            {"imgPrev", {10, 376, 123, 27}},         {"imgNext", {142, 376, 123, 27}},
            {"lblCategory", {142, 408, 57, 17}},     {"cboCategory", {142, 425, 125, 21}},
            {"imgClose", {10, 419, 123, 27}},        {"imgDisclaimer", {275, 447, 241, 21}},
            {"txtHidden", {32, 500, 10, 19}},
        };
        for (const auto& [name, place] : places)
            QVERIFY2(control<QWidget>(name)->geometry() == place, name);
        // The hidden key receiver has the focus when the viewer opens, so the paging keys reach
        // the viewer.
        QCOMPARE(QApplication::focusWidget(), control<QWidget>("txtHidden"));
        QComboBox* box = control<QComboBox>("cboCategory");
        QCOMPARE(box->currentText(), u"All"_qs);
        // All plus the three body areas makes four entries.
        QCOMPARE(box->count(), 4);
        QCOMPARE(box->itemText(3), u"Lower Back & Legs"_qs);
    }

    // Every entry of the body-area box reads whole in the house font, both in the closed box
    // (within the text field the style leaves beside the arrow) and in the open list.
    void bodyAreaEntriesReadWhole_data()
    {
        QTest::addColumn<QStringList>("areas");
        QTest::newRow("shipped areas")
            << QStringList{"Neck", "Upper Back & Arms", "Lower Back & Legs"};
        // The second row uses an area name that is not in the shipped data, so the box has to fit
        // more than the shipped names.
        QTest::newRow("a longer area") << QStringList{"Neck", "Hips, Knees & Ankles"};
    }
    void bodyAreaEntriesReadWhole()
    {
        QFETCH(QStringList, areas);
        CategoryList categories;
        for (const QString& area : areas)
            categories.append(area);
        QVERIFY(open(false, categories));
        QComboBox* box = control<QComboBox>("cboCategory");
        // QFontInfo reports the font actually chosen, so this fails if the bundled font was not
        // registered in initTestCase.
        QCOMPARE(QFontInfo(box->font()).family(), u"Open Sans"_qs);
        QCOMPARE(box->count(), areas.size() + 1);
        // Set up the way the style draws a closed, non-editable, framed box, so the edit field
        // rectangle matches what is painted.
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = false;
        option.frame = true;
        option.subControls = QStyle::SC_All;
        // The closed box draws its text one pixel in from each side of the edit field.
        const QRect field =
            box->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
                .adjusted(1, 0, -1, 0);
        const QFontMetrics metrics(box->font());
        // The text must fit the field's height as well as its width; on failure, the message gives
        // the font's height.
        QVERIFY2(metrics.height() <= field.height(), qPrintable(QString::number(metrics.height())));
        for (int i = 0; i < box->count(); ++i) {
            // For example, a name that needs 120 pixels in a field of 118 fails with "needs 120 of
            // 118 pixels".
            const int needed = metrics.horizontalAdvance(box->itemText(i));
            QVERIFY2(needed <= field.width(), qPrintable(QStringLiteral("%1 needs %2 of %3 pixels")
                                                             .arg(box->itemText(i))
                                                             .arg(needed)
                                                             .arg(field.width())));
        }

        // Opened with showPopup rather than a click, because only the list's painting matters
        // here.
        box->showPopup();
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(QFontInfo(list->font()).family(), u"Open Sans"_qs);
        for (int i = 0; i < box->count(); ++i) {
            const QModelIndex index = box->model()->index(i, 0);
            // inkRightEdge counts from the row's own left edge, so the row's left is added to get
            // viewport coordinates.
            const int right = list->visualRect(index).left() + inkRightEdge(*list, index);
            // Ink must end to the right of the row's left edge, so an entry that painted nothing
            // fails here.
            QVERIFY2(right > list->visualRect(index).left(), qPrintable(box->itemText(i)));
            // Ink ending inside the viewport's width means the entry is not cut short.
            QVERIFY2(right < list->viewport()->width(),
                     qPrintable(QStringLiteral("%1 ends at %2 of %3 pixels")
                                    .arg(box->itemText(i))
                                    .arg(right)
                                    .arg(list->viewport()->width())));
        }
        box->hidePopup();
    }

    // Browse mode over the six exercises; the third area index picks Lower Back & Legs.
    void browsePaging_data()
    {
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("prevGrey");
        QTest::addColumn<bool>("nextGrey");
        // Each row is a space-separated action string, run on a newly opened viewer, followed by
        // the expected title, text, and greyed state of both buttons.
        QTest::newRow("opens on the first") << ""
                                            << "VELK - Exercise 1 of 6"
                                            << "Instructions 1" << true << false;
        QTest::newRow("next") << "next"
                              << "VELK - Exercise 2 of 6"
                              << "Instructions 2" << false << false;
        QTest::newRow("next then previous") << "next prev"
                                            << "VELK - Exercise 1 of 6"
                                            << "Instructions 1" << true << false;
        QTest::newRow("onto the last") << "next next next next next"
                                       << "VELK - Exercise 6 of 6"
                                       << "Instructions 6" << false << true;
        // Next on the last exercise leaves the viewer there, with Next greyed.
        QTest::newRow("no wrap past the last") << "next next next next next next"
                                               << "VELK - Exercise 6 of 6"
                                               << "Instructions 6" << false << true;
        QTest::newRow("back from the last") << "next next next next next prev"
                                            << "VELK - Exercise 5 of 6"
                                            << "Instructions 5" << false << false;
        QTest::newRow("right arrow") << "right right"
                                     << "VELK - Exercise 3 of 6"
                                     << "Instructions 3" << false << false;
        QTest::newRow("left arrow on the first does nothing") << "left"
                                                              << "VELK - Exercise 1 of 6"
                                                              << "Instructions 1" << true << false;
        // Picking an area starts again at its first exercise, numbered within the area: Neck holds
        // three, so "1 of 3".
        QTest::newRow("area after stepping") << "next next next area:1"
                                             << "VELK - Exercise 1 of 3"
                                             << "Instructions 1" << true << false;
        // area:2 is Upper Back & Arms, with IDs 4 and 5; next shows ID 5 as "2 of 2".
        QTest::newRow("area paging") << "area:2 next"
                                     << "VELK - Exercise 2 of 2"
                                     << "Instructions 5" << false << true;
        QTest::newRow("area of one") << "area:3"
                                     << "VELK - Exercise 1 of 1"
                                     << "Instructions 6" << true << true;
        // area:0 is All again, so the viewer is back at the first of six.
        QTest::newRow("All again") << "area:3 area:0"
                                   << "VELK - Exercise 1 of 6"
                                   << "Instructions 1" << true << false;
    }
    void browsePaging()
    {
        QFETCH(QString, actions);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, prevGrey);
        QFETCH(bool, nextGrey);
        fillSixExercises();
        QVERIFY(open(false));
        for (const QString& action : actions.split(u' ', Qt::SkipEmptyParts))
            act(action);
        QCOMPARE(shownTitle(), title);
        QCOMPARE(shownText(), text);
        // A greyed button is disabled and shows its _grey picture.
        QCOMPARE(!button("imgPrev")->isEnabled(), prevGrey);
        QCOMPARE(!button("imgNext")->isEnabled(), nextGrey);
        QCOMPARE(button("imgPrev")->currentPicture(),
                 prevGrey ? u"previous_grey.gif"_qs : u"previous.gif"_qs);
        QCOMPARE(button("imgNext")->currentPicture(),
                 nextGrey ? u"next_grey.gif"_qs : u"next.gif"_qs);
        // Browsing never calls the main window: nothing is stored and nothing is counted.
        QVERIFY(m_main.calls.isEmpty());
    }

    // Where the focus goes and what the keys do after the body-area box was used. The wheel
    // over the box gives it no focus (and changes nothing while the box lacks it); a click or
    // Tab does, and from then on Up and Down pick another area there, while Left and Right
    // still page and Esc still closes the viewer.
    void focusAndKeys_data()
    {
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("open");
        // focus is the object name expected to hold the focus; a row where the viewer has closed
        // only checks that it is gone.
        QTest::newRow("wheel over the box") << "wheel"
                                            << "txtHidden"
                                            << "All"
                                            << "VELK - Exercise 1 of 6" << true;
        QTest::newRow("wheel, then Right") << "wheel right"
                                           << "txtHidden"
                                           << "All"
                                           << "VELK - Exercise 2 of 6" << true;
        QTest::newRow("wheel, then Right and Left") << "wheel right right left"
                                                    << "txtHidden"
                                                    << "All"
                                                    << "VELK - Exercise 2 of 6" << true;
        QTest::newRow("wheel, then Esc") << "wheel esc"
                                         << "txtHidden"
                                         << "All"
                                         << "" << false;
        QTest::newRow("Tab to the box") << "tab"
                                        << "cboCategory"
                                        << "All"
                                        << "VELK - Exercise 1 of 6" << true;
        // Once Tab has given the box the focus, the wheel changes the area from All to Neck, the
        // first of three.
        QTest::newRow("Tab, then the wheel") << "tab wheel"
                                             << "cboCategory"
                                             << "Neck"
                                             << "VELK - Exercise 1 of 3" << true;
        QTest::newRow("Tab, then Right") << "tab right"
                                         << "cboCategory"
                                         << "All"
                                         << "VELK - Exercise 2 of 6" << true;
        QTest::newRow("Tab, then Esc") << "tab esc"
                                       << "cboCategory"
                                       << "All"
                                       << "" << false;
        QTest::newRow("Tab, then Down") << "tab down"
                                        << "cboCategory"
                                        << "Neck"
                                        << "VELK - Exercise 1 of 3" << true;
        QTest::newRow("area by click, then Right") << "area:1 right"
                                                   << "cboCategory"
                                                   << "Neck"
                                                   << "VELK - Exercise 2 of 3" << true;
        QTest::newRow("area by click, then Right and Left") << "area:1 right right left"
                                                            << "cboCategory"
                                                            << "Neck"
                                                            << "VELK - Exercise 2 of 3" << true;
        QTest::newRow("area by click, then Esc") << "area:2 esc"
                                                 << "cboCategory"
                                                 << "Upper Back & Arms"
                                                 << "" << false;
        // Clicking Next leaves the focus on the box, and Right still pages: Neck 1, then 2, then 3
        // of 3.
        QTest::newRow("paging by mouse leaves the focus") << "area:1 next right"
                                                          << "cboCategory"
                                                          << "Neck"
                                                          << "VELK - Exercise 3 of 3" << true;
    }
    void focusAndKeys()
    {
        QFETCH(QString, actions);
        QFETCH(QString, focus);
        QFETCH(QString, area);
        QFETCH(QString, title);
        QFETCH(bool, open);
        fillSixExercises();
        // this->open, because the fetched bool named open hides the member function.
        QVERIFY(this->open(false));
        for (const QString& action : actions.split(u' ', Qt::SkipEmptyParts)) {
            act(action);
            // A failed check inside act leaves only act, so the loop checks here and stops.
            if (QTest::currentTestFailed())
                return;
        }
        if (!open) {
            // Esc closes the viewer, which deletes itself; the guarded pointer clears once that
            // has happened.
            QTRY_VERIFY(m_window.isNull());
            return;
        }
        QVERIFY(m_window->isVisible());
        QVERIFY(QApplication::focusWidget() != nullptr);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(control<QComboBox>("cboCategory")->currentText(), area);
        QCOMPARE(shownTitle(), title);
    }

    // After a wheel turn over the box, an arrow still shows its button pressed while held.
    void wheelLeavesTheHeldArrowPicture()
    {
        fillSixExercises();
        QVERIFY(open(false));
        act("wheel");
        // While the key is held, Next shows its over picture and the page does not turn yet.
        QVERIFY(ProgramInput::keyPress(Qt::Key_Right));
        QCOMPARE(button("imgNext")->currentPicture(), u"next_over.gif"_qs);
        QCOMPARE(shownTitle(), u"VELK - Exercise 1 of 6"_qs);
        QVERIFY(ProgramInput::keyRelease(Qt::Key_Right));
        QCOMPARE(button("imgNext")->currentPicture(), u"next.gif"_qs);
        // The page turns on release: "1 of 6" while the key is held, "2 of 6" after.
        QCOMPARE(shownTitle(), u"VELK - Exercise 2 of 6"_qs);
    }

    void emptyAreaShowsTextAndGreysBoth()
    {
        m_main.exercises.append(makeExercise(1, "Neck"));
        m_main.exercises.append(makeExercise(2, "Neck"));
        QVERIFY(open(false));
        // Stepping to the second exercise first means the area change must also reset the
        // position.
        act("next");
        // area:2 is Upper Back & Arms, which has no exercise in this list.
        act("area:2");
        QCOMPARE(shownText(), frmExercise::noExercisesInAreaText());
        QVERIFY(!button("imgPrev")->isEnabled());
        QVERIFY(!button("imgNext")->isEnabled());
        QVERIFY(control<QLabel>("imgExercise")->pixmap().isNull());
        // Right in the empty area changes nothing, and All then shows its first exercise as "1 of
        // 2".
        act("right");
        act("area:0");
        QCOMPARE(shownTitle(), u"VELK - Exercise 1 of 2"_qs);
    }

    void randomModeShowsOnePickPerArea()
    {
        fillSixExercises();
        QVERIFY(open(true));
        // Random mode hides the box and its label.
        QVERIFY(control<QLabel>("lblCategory")->isHidden());
        QVERIFY(control<QComboBox>("cboCategory")->isHidden());
        // One page per area that has exercises, three here; draws of 0 give 1 for Neck (counts 0,
        // 0, 1), then 4 and 6.
        QCOMPARE(shownTitle(), u"VELK - Exercise 1 of 3"_qs);
        QCOMPARE(shownText(), u"Instructions 1"_qs);
        act("next");
        QCOMPARE(shownText(), u"Instructions 4"_qs);
        act("right");
        QCOMPARE(shownTitle(), u"VELK - Exercise 3 of 3"_qs);
        QCOMPARE(shownText(), u"Instructions 6"_qs);
        QVERIFY(!button("imgNext")->isEnabled());
        // The box plays no part in random mode, even when told of a pick.
        QComboBox* box = control<QComboBox>("cboCategory");
        box->setCurrentIndex(1);
        // Emitted by hand, because the hidden box cannot be clicked.
        emit box->activated(1);
        QCOMPARE(shownTitle(), u"VELK - Exercise 3 of 3"_qs);
    }

    // Each pick counts once, when first shown; all picks are stored before the first shows.
    void randomModeCounting_data()
    {
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QStringList>("calls");
        // One number per box position after a leading 0; an area with no exercise stores 0, as
        // randomModeSkipsEmptyArea shows.
        const QString stored = "SetLastExercises 0,1,4,6";
        // Closing at once still counts exercise 1, which was shown on opening.
        QTest::newRow("closed at once") << "" << QStringList{stored, "EXERCISE 1"};
        QTest::newRow("next, previous, next")
            << "next prev next" << QStringList{stored, "EXERCISE 1", "EXERCISE 4"};
        QTest::newRow("all three and back")
            << "next next prev prev right right"
            << QStringList{stored, "EXERCISE 1", "EXERCISE 4", "EXERCISE 6"};
    }
    void randomModeCounting()
    {
        QFETCH(QString, actions);
        QFETCH(QStringList, calls);
        fillSixExercises();
        QVERIFY(open(true));
        for (const QString& action : actions.split(u' ', Qt::SkipEmptyParts))
            act(action);
        act("esc");
        QVERIFY(!m_window->isVisible());
        // Going back to a page already shown adds no count, so "all three and back" counts 1, 4
        // and 6 once each.
        QCOMPARE(m_main.calls, calls);
    }

    // Every draw is 0, i.e. the first candidate. Neck (counts 0, 0, 1) gives 1, then 2 (1 was
    // counted and is the last pick), then 1 again (all at 1, 2 left out); Upper Back's first
    // pick 4 is never shown, yet it is left out next time; Lower Back's only exercise is its
    // own last pick and is picked again.
    void repeatedOpeningsAvoidTheLastPicks()
    {
        fillSixExercises();
        for (int opening = 0; opening < 3; ++opening) {
            QVERIFY(open(true));
            // Each opening uses the same m_main, so the picks stored and exercises counted in one
            // opening shape the next.
            m_window->close();
        }
        QCOMPARE(m_main.calls.filter("SetLastExercises"),
                 (QStringList{"SetLastExercises 0,1,4,6", "SetLastExercises 0,2,5,6",
                              "SetLastExercises 0,1,4,6"}));
        // Each viewer closes on its first page, so only Neck's pick is shown and counted: 1, then
        // 2, then 1.
        QCOMPARE(m_main.counted, (QStringList{"EXERCISE 1", "EXERCISE 2", "EXERCISE 1"}));
        // Three openings, each with three areas that have exercises, and one reseed per pick: 3 ×
        // 3 = 9.
        QCOMPARE(m_random.reseeds, 9);
    }

    void randomModeSkipsEmptyArea()
    {
        m_main.exercises.append(makeExercise(1, "Neck"));
        m_main.exercises.append(makeExercise(6, "Lower Back & Legs"));
        QVERIFY(open(true));
        // Only the two areas with exercises get pages; the empty Upper Back & Arms gets none and
        // stores 0.
        QCOMPARE(shownTitle(), u"VELK - Exercise 1 of 2"_qs);
        act("next");
        QCOMPARE(shownText(), u"Instructions 6"_qs);
        QCOMPARE(m_main.calls.first(), u"SetLastExercises 0,1,0,6"_qs);
    }

    void emptyListInEitherMode_data()
    {
        QTest::addColumn<bool>("random");
        QTest::newRow("browse") << false;
        QTest::newRow("random") << true;
    }
    void emptyListInEitherMode()
    {
        QFETCH(bool, random);
        QVERIFY(open(random));
        QCOMPARE(shownText(), frmExercise::noExercisesText());
        // No exercises: "0 of 0" with both buttons greyed.
        QCOMPARE(shownTitle(), u"VELK - Exercise 0 of 0"_qs);
        QVERIFY(!button("imgPrev")->isEnabled());
        QVERIFY(!button("imgNext")->isEnabled());
        // Right on the empty list counts nothing.
        act("right");
        QCOMPARE(m_main.counted, QStringList());
    }

    void missingPicturesDoNotStopTheViewer()
    {
        m_main.exercises.append(makeExercise(1, "Neck", 0, "nothere.gif"));
        // The warning names the missing file, and the viewer opens anyway without a picture.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("nothere.gif.*missing"));
        QVERIFY(open(false));
        QVERIFY(control<QLabel>("imgExercise")->pixmap().isNull());
        QCOMPARE(shownText(), u"Instructions 1"_qs);
    }

    // The pointer's road as points of the window; after each move, the note's picture and the
    // number of picture loads the note made so far.
    void noteLitState()
    {
        fillSixExercises();
        QVERIFY(open(false));
        auto* note = control<NotePicture>("imgDisclaimer");
        // Loads are counted from here on, so the background row's 0 means moving over the
        // background did not reload the note.
        const int loads = note->loadCount();
        struct Step {
            const char* over;
            QPoint at;
            const char* picture;
            int loads;
        };
        // The note lights when the pointer is over it and stays lit over the labels, buttons and
        // box. Only the plain background or the exercise picture turns it off. Each change of
        // picture is one load, so lit then unlit gives 1 and then 2.
        const QList<Step> road = {
            {"background", {300, 8}, "note.gif", 0},
            {"note", {300, 455}, "note_over.gif", 1},
            {"note again", {400, 458}, "note_over.gif", 1},
            {"note once more", {310, 452}, "note_over.gif", 1},
            {"instructions label", {100, 200}, "note_over.gif", 1},
            {"title picture", {300, 40}, "note_over.gif", 1},
            {"Next button", {200, 390}, "note_over.gif", 1},
            {"body area box", {200, 435}, "note_over.gif", 1},
            {"background", {300, 8}, "note.gif", 2},
            {"background again", {200, 462}, "note.gif", 2},
            {"note", {300, 455}, "note_over.gif", 3},
            {"exercise picture", {400, 200}, "note.gif", 4},
        };
        for (const Step& step : road) {
            QTest::mouseMove(m_window, step.at);
            QVERIFY2(note->currentPicture() == QLatin1String(step.picture), step.over);
            QVERIFY2(note->loadCount() - loads == step.loads, step.over);
            // blnNoteLit matches the picture shown at every step.
            QCOMPARE(note->blnNoteLit(), QByteArray(step.picture) == "note_over.gif");
        }
    }

    void noteOpensAboutAndViewerStays()
    {
        fillSixExercises();
        QVERIFY(open(false));
        QTest::mouseClick(control<QWidget>("imgDisclaimer"), Qt::LeftButton);
        // The about callback runs once and the viewer stays open.
        QCOMPARE(m_aboutShown, 1);
        QVERIFY(m_window->isVisible());
    }
};

QTEST_MAIN(tst_ExerciseViewer)
#include "tst_exerciseviewer.moc"
