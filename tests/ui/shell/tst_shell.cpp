#include "Fakes.h"

#include "core/content/GetData.h"
#include "ui/shell/Program.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest>

namespace {

// The names of the windows that are closed, in order.
class CloseRecorder : public QObject {
public:
    CloseRecorder() { qApp->installEventFilter(this); }
    ~CloseRecorder() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Close && widget && widget->isWindow() && widget->isVisible())
            closed << QString::fromLatin1(widget->metaObject()->className());
        return false;
    }
    QStringList closed;
};

// The shell as the program puts it together, over the built installation folder, with every
// platform service faked; `personsOptions`, when given, is the person's options file.
struct Shell {
    explicit Shell(const QByteArray& personsOptions = {})
        : store(baseDir, fakes.messages, writeOptions(personsOptions))
        , program(baseDir, fakes.services(), store, QIcon())
    {
        fakes.settings.values.insert(QStringLiteral("VELK/settings/New User"),
                                     QStringLiteral("False"));
        program.Load();
    }

    QString writeOptions(const QByteArray& text)
    {
        if (text.isEmpty())
            return {};
        const QString path = dir.filePath(QStringLiteral("options.xml"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
        return path;
    }

    QTemporaryDir dir;
    QString baseDir = QStringLiteral(VELK_INSTALL_TREE);
    FakeServices fakes;
    GetData store;
    Program program;
    SysTray& tray = program.tray();
    MainTimer& tmrMain = program.tmrMain();
    ProgramWindows& windows = program.windows();
    frmMain& main = program.main();
};

QAction* trayEntry(const Shell& shell, const QString& caption)
{
    for (QAction* action : shell.tray.menu().actions()) {
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}

QStringList visibleWindows()
{
    QStringList names;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            names << QString::fromLatin1(widget->metaObject()->className());
    }
    names.sort();
    return names;
}

// Runs the event loop as the program does: `act` runs inside it; the result is the status the
// program ended with, or -1 when it still ran after `patience` milliseconds.
int runProgram(const std::function<void()>& act, int patience)
{
    QTimer::singleShot(0, act);
    QTimer::singleShot(patience, [] { QCoreApplication::exit(-1); });
    return QCoreApplication::exec();
}

} // namespace

class TestShell : public QObject {
    Q_OBJECT

private slots:
    void init() { QApplication::setQuitOnLastWindowClosed(false); }
    void cleanup() { qDeleteAll(QApplication::topLevelWidgets()); }
    void trayMenuCaptionsInOrder();
    void quietFromTheTrayMenu();
    void exitClosesWindowsInOrderAndEnds();
    void exitWithOptionsOpenLivesOnUntilTheyClose();
    void trayChoiceDuringAMessageBoxWaitsUntilItCloses_data();
    void trayChoiceDuringAMessageBoxWaitsUntilItCloses();
};

void TestShell::trayMenuCaptionsInOrder()
{
    Shell shell;
    const QMenu& menu = shell.tray.menu();
    QStringList captions;
    for (const QAction* action : menu.actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // "My Week" is VELK's own, after the setup guide; the others keep their order and texts.
    QCOMPARE(captions,
             (QStringList{"Exercise Now", "Workstation Setup", "My Week", "-", "Disable", "Quiet",
                          "Options", "-", "Help", "About VELK", "-", "Exit VELK"}));
    const QList<QAction*> actions = menu.actions();
    QCOMPARE(menu.defaultAction(), actions.first());
    for (const QAction* action : actions)
        QCOMPARE(action->font().bold(), action == actions.first());

    // The toggle's caption follows the pause, in its place.
    shell.main.mnuEnable_Click();
    QCOMPARE(actions.at(4)->text(), QStringLiteral("Enable"));
    // Choosing an entry reaches the main window.
    actions.at(9)->trigger();
    QVERIFY(visibleWindows().contains(QStringLiteral("frmAbout")));
    actions.at(2)->trigger();
    QVERIFY(visibleWindows().contains(QStringLiteral("frmWeek")));
}

void TestShell::quietFromTheTrayMenu()
{
    Shell shell;
    const QMenu* quiet = shell.tray.menu().actions().at(5)->menu();
    QVERIFY(quiet);
    QStringList captions;
    for (const QAction* action : quiet->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(captions, (QStringList{"For 30 Minutes", "For 1 Hour", "For 2 Hours", "Until Tomorrow",
                                    "-", "End Quiet"}));
    QAction* end = quiet->actions().last();
    QVERIFY(!end->isEnabled());

    // Each choice goes through the program's gate, like every other entry.
    const QDateTime now = shell.fakes.clock.now();
    quiet->actions().at(1)->trigger();
    QTRY_COMPARE(shell.main.quietEnd(), now.addSecs(3600));
    QVERIFY(end->isEnabled());
    end->trigger();
    QTRY_VERIFY(!shell.main.quietEnd().isValid());
    QVERIFY(!end->isEnabled());

    quiet->actions().at(3)->trigger();
    QTRY_COMPARE(shell.main.quietEnd(), QDateTime(now.date().addDays(1), QTime(0, 0)));
}

void TestShell::exitClosesWindowsInOrderAndEnds()
{
    Shell shell;
    shell.windows.ShowIntroduction();
    shell.main.mnuSetup_Click();
    shell.main.mnuExercise_Click();
    shell.main.mnuAbout_Click();
    QCOMPARE(visibleWindows(),
             (QStringList{"frmAbout", "frmExercise", "frmGettingStarted", "frmSetup"}));

    CloseRecorder recorder;
    const int status = runProgram([&shell] { shell.main.mnuExit_Click(); }, 3000);
    QCOMPARE(recorder.closed,
             (QStringList{"frmAbout", "frmExercise", "frmSetup", "frmGettingStarted"}));
    QCOMPARE(visibleWindows(), QStringList{});
    QCOMPARE(status, 0);
    QVERIFY(!shell.tmrMain.isEnabled());
}

void TestShell::exitWithOptionsOpenLivesOnUntilTheyClose()
{
    Shell shell;
    shell.main.mnuExercise_Click();
    shell.main.mnuOptions_Click();

    CloseRecorder recorder;
    QStringList openAfterExit;
    bool ranOn = false;
    const int status = runProgram(
        [&] {
            shell.main.mnuExit_Click();
            QTimer::singleShot(300, [&] {
                // Still running, with nothing open but the options.
                ranOn = true;
                openAfterExit = visibleWindows();
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    if (widget->isVisible())
                        widget->close();
                }
            });
        },
        3000);
    QVERIFY(ranOn);
    QCOMPARE(openAfterExit, QStringList{"frmOptions"});
    QCOMPARE(recorder.closed, (QStringList{"frmExercise", "frmOptions"}));
    // The program ended when the options closed, not at the Exit.
    QCOMPARE(status, 0);
}

void TestShell::trayChoiceDuringAMessageBoxWaitsUntilItCloses_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("unloadedAfter");
    QTest::addColumn<QString>("captionAfter");
    QTest::newRow("Exit VELK") << "Exit VELK" << true << "Disable";
    QTest::newRow("Disable") << "Disable" << false << "Enable";
}

void TestShell::trayChoiceDuringAMessageBoxWaitsUntilItCloses()
{
    // A posture reminder reads an option, the store shows "NO NODE FOUND!", and while the box
    // is open an entry of the tray's menu is chosen (a D-Bus menu reaches VELK whatever box is
    // open). Carried out inside the box, Exit would destroy the presenter inside its own call:
    // the choice waits until the reminder's call has returned.
    QFETCH(QString, entry);
    QFETCH(bool, unloadedAfter);
    QFETCH(QString, captionAfter);
    Shell shell("<?xml version=\"1.0\"?>\n<Options><Option/></Options>\n");
    RequestDispatcher& requests = shell.program.requests();
    QAction* chosen = trayEntry(shell, entry);
    QVERIFY(chosen != nullptr);

    bool boxShown = false;
    bool unloadedInsideTheBox = true;
    QString captionInsideTheBox;
    std::size_t waitingInsideTheBox = 0;
    shell.fakes.messages.duringMessage = [&] {
        if (boxShown)
            return;
        boxShown = true;
        chosen->trigger();
        // The box's own event loop, as QMessageBox runs it; the choice's retries come and go.
        QEventLoop box;
        QTimer::singleShot(200, &box, &QEventLoop::quit);
        box.exec();
        unloadedInsideTheBox = shell.main.isUnloaded();
        captionInsideTheBox = shell.main.mnuEnableCaption();
        waitingInsideTheBox = requests.waiting();
    };

    shell.fakes.clock.advanceMinutes(16);
    QTimer::singleShot(0, [&] { shell.main.tmrMain_Timer(); });
    // Once the box has closed and nothing waits any more, the program's loop is left (Exit
    // leaves it by itself).
    QTimer done;
    QObject::connect(&done, &QTimer::timeout, [&] {
        if (boxShown && requests.waiting() == 0)
            QCoreApplication::exit(0);
    });
    done.start(10);
    QTimer::singleShot(5000, [] { QCoreApplication::exit(-1); });
    const int status = QCoreApplication::exec();

    QVERIFY(boxShown);
    QVERIFY2(!unloadedInsideTheBox, "nothing was closed inside the box");
    QCOMPARE(captionInsideTheBox, QStringLiteral("Disable"));
    QCOMPARE(waitingInsideTheBox, std::size_t(1));
    QCOMPARE(status, 0);
    QCOMPARE(requests.waiting(), std::size_t(0));
    QCOMPARE(shell.main.isUnloaded(), unloadedAfter);
    QCOMPARE(shell.main.mnuEnableCaption(), captionAfter);
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
