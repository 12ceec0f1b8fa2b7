/*
 * Checks the screens through Qt's accessibility interfaces and also tests how PictureTitles parses
 * its title table. initTestCase fills the shared main window with two exercises and creates the
 * GetData store that the options dialog needs. openEveryScreen creates all five windows anew for
 * each test and records them in m_windows. cleanup empties that list and deletes them, so each
 * test starts with nothing open. Windows that a test opens itself are added to the same list.
 */
#include "Fakes.h"
#include "ViewerFixtures.h"

#include "core/content/GetData.h"
#include "core/screens/PictureTitles.h"
#include "ui/screens/frmAbout.h"
#include "ui/screens/frmExercise.h"
#include "ui/screens/frmGettingStarted.h"
#include "ui/screens/frmOptions.h"
#include "ui/screens/frmSetup.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPointer>
#include <QTest>

#include <memory>

// Every screen as assistive technology sees it, through Qt's accessibility interfaces: each
// control a person can focus or press has a name, the picture buttons are buttons, the note is
// a link, and the pictures say what they show. The installation folder is the small fixture
// one; the introduction's pictures are missing from it, which leaves its pages plain.
class tst_Accessibility : public QObject {
    Q_OBJECT

private:
    // Shared main window for the whole run; its two exercises, added once in initTestCase, are
    // what the exercise viewer shows, and the options dialog receives it too.
    RecordingMain m_main;
    FakeRandom m_random;
    MemorySettings m_settings;
    RecordingMessageBox m_messages;
    // Created in initTestCase rather than at construction; it must exist before openEveryScreen,
    // which dereferences it for the options dialog.
    std::unique_ptr<GetData> m_store;
    // Guarded pointers, so a window that deleted itself on close is null here, and qDeleteAll on a
    // null pointer does nothing.
    QList<QPointer<QWidget>> m_windows;

    // Each screen of the program, open: both viewers, the about box, the introduction and the
    // options dialog.
    QMap<QString, QWidget*> openEveryScreen()
    {
        QMap<QString, QWidget*> screens;
        auto* exercises = new frmExercise(VELK_TEST_DATA, m_main, m_random, {});
        exercises->ShowExercises(m_main.exercises, bodyAreas(), false);
        screens.insert("exercises", exercises);
        auto* setup = new frmSetup(VELK_TEST_DATA, {});
        setup->ShowSetup(oneStep());
        screens.insert("setup", setup);
        auto* about = new frmAbout(VELK_TEST_DATA);
        about->show();
        screens.insert("about", about);
        auto* intro = new frmGettingStarted(VELK_TEST_DATA, m_settings);
        intro->InitForm();
        screens.insert("intro", intro);
        auto* options = new frmOptions(m_main, *m_store);
        options->show();
        screens.insert("options", options);
        // Recorded before returning, so cleanup deletes all five windows even when a later check
        // in the test fails.
        for (QWidget* window : std::as_const(screens))
            m_windows << window;
        return screens;
    }

    // One step whose title picture is title.gif, the name the fixture's title table knows, and a
    // plain description. StepList counts from 1, so this step is oneStep()[1].
    static StepList oneStep()
    {
        auto step = std::make_shared<Step>();
        step->setName(QStringLiteral("title.gif"));
        step->setImage(QStringLiteral("picture.gif"));
        step->setDescription(QStringLiteral("Step text"));
        StepList steps;
        steps.append(step);
        return steps;
    }

    // Searches only the window's children, not the window itself. Returns null when no child has
    // that name, so callers can QVERIFY the result before they use it.
    static QAccessibleInterface* accessible(QWidget* window, const QString& name)
    {
        QWidget* control = window->findChild<QWidget*>(name);
        return control == nullptr ? nullptr : QAccessible::queryAccessibleInterface(control);
    }

    // Focusable or pressable, as the interface tells it.
    static bool operable(QAccessibleInterface* iface)
    {
        // A control that can take the focus counts at once. Otherwise it needs a press, toggle or
        // show-menu action; a plain label with neither is skipped by the naming test.
        if (iface->state().focusable)
            return true;
        const QAccessibleActionInterface* actions = iface->actionInterface();
        if (actions == nullptr)
            return false;
        const QStringList names = actions->actionNames();
        return names.contains(QAccessibleActionInterface::pressAction()) ||
               names.contains(QAccessibleActionInterface::toggleAction()) ||
               names.contains(QAccessibleActionInterface::showMenuAction());
    }

private slots:
    void initTestCase()
    {
        // Two exercises in two different areas; both carry the fixture's title picture.
        m_main.exercises.append(makeExercise(1, "Neck"));
        m_main.exercises.append(makeExercise(2, "Upper Back & Arms"));
        // The store reports problems through m_messages and lives for the whole run, since the
        // options dialog of every test uses it.
        m_store = std::make_unique<GetData>(VELK_TEST_DATA, m_messages);
    }

    // std::exchange empties the list before the windows are deleted, so no pointer is left over
    // for the next test.
    void cleanup() { qDeleteAll(std::exchange(m_windows, {})); }

    // Walks every widget of every screen, hidden ones too (they show on other pages), and
    // lists each one a person can reach that assistive technology could not name.
    void everyOperableControlHasAName()
    {
        const QMap<QString, QWidget*> screens = openEveryScreen();
        QStringList unnamed;
        int operableSeen = 0;
        for (auto it = screens.cbegin(); it != screens.cend(); ++it) {
            // findChildren returns every descendant, hidden ones included. The window is added at
            // the front so that its own name is checked as well.
            QList<QWidget*> widgets = it.value()->findChildren<QWidget*>();
            widgets.prepend(it.value());
            for (QWidget* widget : widgets) {
                QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
                // Every widget must have an interface; if one is missing, the failure names the
                // widget's object name.
                QVERIFY2(iface != nullptr, qPrintable(widget->objectName()));
                if (!operable(iface))
                    continue;
                ++operableSeen;
                // A name made only of spaces counts as no name.
                if (iface->text(QAccessible::Name).trimmed().isEmpty())
                    unnamed << QStringLiteral("%1: %2 %3")
                                   .arg(it.key(),
                                        QString::fromLatin1(widget->metaObject()->className()),
                                        widget->objectName());
            }
        }
        // All unnamed controls are collected first, so a single failure lists every one of them,
        // each as "screen: class objectName".
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
        // Both viewers' three buttons and note, the key receivers, the box, the about box's
        // OK and text, the introduction's three buttons, box and text, the dialog's controls.
        QVERIFY(operableSeen >= 20);
    }

    void rolesAndNames_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        const int button = QAccessible::Button;
        // Both viewers have the same four controls under the same object names, so their rows are
        // made in a loop with the screen name in the row title.
        for (const char* viewer : {"exercises", "setup"}) {
            QTest::addRow("%s Previous", viewer) << viewer << "imgPrev" << button << "Previous";
            QTest::addRow("%s Next", viewer) << viewer << "imgNext" << button << "Next";
            QTest::addRow("%s Close", viewer) << viewer << "imgClose" << button << "Close";
            QTest::addRow("%s note", viewer) << viewer << "imgDisclaimer" << int(QAccessible::Link)
                                             << "About VELK and the disclaimer";
        }
        QTest::newRow("exercises figure")
            << "exercises"
            << "imgExercise" << int(QAccessible::Graphic) << "Exercise figure";
        QTest::newRow("exercises title picture")
            << "exercises"
            << "imgName" << int(QAccessible::Graphic) << "Exercise title";
        // The hidden key receiver is editable text and is reachable, so it needs a name even
        // though no one sees it.
        QTest::newRow("exercises key receiver")
            << "exercises"
            << "txtHidden" << int(QAccessible::EditableText) << "Paging keys";
        QTest::newRow("setup picture") << "setup"
                                       << "imgStep" << int(QAccessible::Graphic) << "Step picture";
        QTest::newRow("about OK") << "about"
                                  << "imgOK" << button << "OK";
        QTest::newRow("about disclaimer")
            << "about"
            << "txtDisclaimer" << int(QAccessible::EditableText) << "Disclaimer";
        QTest::newRow("intro Previous") << "intro"
                                        << "imgPrev" << button << "Previous";
        QTest::newRow("intro Next") << "intro"
                                    << "imgNext" << button << "Next";
        QTest::newRow("intro Finish") << "intro"
                                      << "imgFinish" << button << "Finish";
        QTest::newRow("intro check box")
            << "intro"
            << "chkShow" << int(QAccessible::CheckBox) << "Show this screen when VELK starts up";
        QTest::newRow("options slider")
            << "options"
            << "sld" << int(QAccessible::Slider) << "Reminder Frequency";
        QTest::newRow("options OK") << "options"
                                    << "cmdOK" << button << "OK";
    }
    void rolesAndNames()
    {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        // Each row opens all five screens afresh and cleanup deletes them again, so no row sees
        // what another row did.
        const QMap<QString, QWidget*> screens = openEveryScreen();
        QAccessibleInterface* iface = accessible(screens.value(screen), control);
        QVERIFY(iface != nullptr);
        // The role travels through the data table as an int and is cast back before it is
        // compared.
        QCOMPARE(iface->role(), QAccessible::Role(role));
        QCOMPARE(iface->text(QAccessible::Name), name);
    }

    // The body-area box is a combo box labelled by "Body Area:" beside it, as assistive
    // technology on Linux expects (it takes a combo box's name from its label).
    void bodyAreaBoxIsLabelled()
    {
        const QMap<QString, QWidget*> screens = openEveryScreen();
        QAccessibleInterface* box = accessible(screens.value("exercises"), "cboCategory");
        QVERIFY(box != nullptr);
        QCOMPARE(box->role(), QAccessible::ComboBox);
        // The box's value is its current entry, All, which comes before the three body areas.
        QCOMPARE(box->text(QAccessible::Value), u"All"_qs);
        QStringList labels;
        // Each relation pairs the other interface with its relation flags; only the names of the
        // labelling interfaces are kept.
        for (const auto& [other, relation] : box->relations(QAccessible::Label))
            labels << other->text(QAccessible::Name);
        QCOMPARE(labels, QStringList{"Body Area:"});
    }

    // The note, pressed through its interface, opens the about box as a click does.
    void noteIsPressedLikeALink()
    {
        int aboutShown = 0;
        // The second argument is what the viewer runs when the note is pressed; here it only
        // counts calls and opens no window.
        auto* viewer = new frmSetup(VELK_TEST_DATA, [&aboutShown] { ++aboutShown; });
        m_windows << viewer;
        viewer->ShowSetup(oneStep());
        QAccessibleActionInterface* actions =
            accessible(viewer, "imgDisclaimer")->actionInterface();
        QVERIFY(actions != nullptr);
        // The note offers exactly one action, and that action is press.
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        // Pressing through the interface must run the same callback as a mouse click, so the count
        // goes from 0 to 1.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(aboutShown, 1);
    }

    // The pictures are described by the exercise's or the step's name, the title lettered into
    // its title picture; with no title known, by the body area or the step's place.
    void picturesDescribeWhatTheyShow_data()
    {
        QTest::addColumn<QString>("titlePicture");
        QTest::addColumn<QString>("description");
        // The second row shows that title pictures are matched regardless of letter case:
        // TITLE.GIF finds the title listed for title.gif.
        QTest::newRow("title known") << "title.gif"
                                     << "Gentle Neck Stretch";
        QTest::newRow("title in other letter case") << "TITLE.GIF"
                                                    << "Gentle Neck Stretch";
        QTest::newRow("title unknown") << "untitled.gif"
                                       << "Neck exercise";
    }
    void picturesDescribeWhatTheyShow()
    {
        QFETCH(QString, titlePicture);
        QFETCH(QString, description);
        ExerciseList exercises;
        exercises.append(makeExercise(1, "Neck"));
        // exercises[1] is the first and only entry, since ExerciseList counts from 1.
        exercises[1]->setName(titlePicture);
        // Only untitled.gif makes the viewer warn, so only that row expects a warning.
        if (titlePicture == u"untitled.gif")
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("untitled.gif"));
        auto* viewer = new frmExercise(VELK_TEST_DATA, m_main, m_random, {});
        m_windows << viewer;
        viewer->ShowExercises(exercises, bodyAreas(), false);
        // The exercise figure and the title picture carry the same description.
        for (const char* picture : {"imgExercise", "imgName"}) {
            QAccessibleInterface* iface = accessible(viewer, picture);
            QVERIFY(iface != nullptr);
            QCOMPARE(iface->text(QAccessible::Description), description);
        }
    }

    void stepPicturesDescribeWhatTheyShow()
    {
        auto* viewer = new frmSetup(VELK_TEST_DATA, {});
        m_windows << viewer;
        StepList steps = oneStep();
        // A second call to oneStep makes a separate Step object, so renaming it leaves step 1 as
        // it was.
        steps.append(oneStep()[1]);
        steps[2]->setName(QStringLiteral("untitled.gif"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("untitled.gif"));
        viewer->ShowSetup(steps);
        QCOMPARE(accessible(viewer, "imgStep")->text(QAccessible::Description),
                 u"Gentle Neck Stretch"_qs);
        // Paging to step 2, whose title picture has no title, falls back to its place, "Setup step
        // 2".
        QTest::mouseClick(viewer->findChild<PictureButton*>("imgNext"), Qt::LeftButton);
        QCOMPARE(accessible(viewer, "imgStep")->text(QAccessible::Description), u"Setup step 2"_qs);
    }

    void titlesTable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        // Each line of the table is a file name, a tab and a title. Windows line endings work. A
        // line without a tab or with a blank title yields no title, and a file that is not listed
        // yields the empty string.
        QTest::newRow("one line") << "a_title.gif\tArm Circles\n"
                                  << "a_title.gif"
                                  << "Arm Circles";
        QTest::newRow("Windows line endings") << "a.gif\tA\r\nb.gif\tB\r\n"
                                              << "b.gif"
                                              << "B";
        QTest::newRow("no tab") << "a.gif Arm Circles\n"
                                << "a.gif"
                                << "";
        QTest::newRow("empty title") << "a.gif\t  \n"
                                     << "a.gif"
                                     << "";
        QTest::newRow("not listed") << "a.gif\tA\n"
                                    << "b.gif"
                                    << "";
    }
    void titlesTable()
    {
        QFETCH(QString, text);
        QFETCH(QString, file);
        QFETCH(QString, title);
        // fromText parses the whole text, and titleOf looks up one file in the result.
        QCOMPARE(PictureTitles::fromText(text).titleOf(file), title);
    }
};

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
