#include "Fakes.h"

#include "core/content/GetData.h"
#include "ui/shell/Program.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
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
// platform service faked.
struct Shell {
    Shell()
        : store(baseDir, fakes.messages)
        , program(baseDir, fakes.services(), store, QIcon())
    {
        fakes.settings.values.insert(QStringLiteral("VELK/settings/New User"),
                                     QStringLiteral("False"));
        program.Load();
    }

    QString baseDir = QStringLiteral(VELK_INSTALL_TREE);
    FakeServices fakes;
    GetData store;
    Program program;
    SysTray& tray = program.tray();
    MainTimer& tmrMain = program.tmrMain();
    ProgramWindows& windows = program.windows();
    frmMain& main = program.main();
};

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
    void exitClosesWindowsInOrderAndEnds();
    void exitWithOptionsOpenLivesOnUntilTheyClose();
};

void TestShell::trayMenuCaptionsInOrder()
{
    Shell shell;
    const QMenu& menu = shell.tray.menu();
    QStringList captions;
    for (const QAction* action : menu.actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // "My Week" is VELK's own, after the setup guide; the others keep their order and texts.
    QCOMPARE(captions, (QStringList{"Exercise Now", "Workstation Setup", "My Week", "-", "Disable",
                                    "Options", "-", "Help", "About VELK", "-", "Exit VELK"}));
    const QList<QAction*> actions = menu.actions();
    QCOMPARE(menu.defaultAction(), actions.first());
    for (const QAction* action : actions)
        QCOMPARE(action->font().bold(), action == actions.first());

    // The toggle's caption follows the pause, in its place.
    shell.main.mnuEnable_Click();
    QCOMPARE(actions.at(4)->text(), QStringLiteral("Enable"));
    // Choosing an entry reaches the main window.
    actions.at(8)->trigger();
    QVERIFY(visibleWindows().contains(QStringLiteral("frmAbout")));
    actions.at(2)->trigger();
    QVERIFY(visibleWindows().contains(QStringLiteral("frmWeek")));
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

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
