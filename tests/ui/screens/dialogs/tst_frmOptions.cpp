/*
 * Tests the options dialog against a real options store in a temporary installation folder, with
 * the main window's calls and message boxes recorded by fakes. Fixture copies a test options file
 * into place, builds a GetData store over it and shows a frmOptions over the store and main. Each
 * test then drives the slider with keys or the Recommended button and leaves by OK, Cancel, the
 * close box or Esc. It then compares the stored interval, the recorded calls and the file's bytes.
 * The slider shows half the interval and OK stores twice the slider's value. The autostart tests
 * build an AutostartDesk in a temporary home and hand its choice to the dialog with setAutostart
 * after open, then check the personal login entry and the remembered settings.
 */
#include "ui/screens/frmOptions.h"

#include "Fakes.h"
#include "RecordingMain.h"
#include "core/base/Autostart.h"
#include "core/content/GetData.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A temporary installation folder with an options file, the real store over it and an
// open options dialog.
struct Fixture {
    // The dialog is built from main in open, so the interval set here is the one it opens with;
    // opensAtHalfTheInterval shows the slider starting at half of it.
    explicit Fixture(double interval) { main.interval = interval; }
    // Returns false at the first setup step that fails, so every test wraps it in QVERIFY;
    // failedWriteKeepsDialogAndSchedule passes a different source file here.
    bool open(const QString& optionsFile = QStringLiteral("options.xml"))
    {
        // The data folder has to exist before the copy can land in it, and the short-circuit stops
        // at the first failure.
        if (!dir.isValid() || !QDir(dir.path()).mkdir(QStringLiteral("data")) ||
            !QFile::copy(QStringLiteral(VELK_TEST_DATA "/") + optionsFile, optionsPath()))
            return false;
        // Gives the copy owner read and write, so a later save fails only when a test takes that
        // right away.
        QFile::setPermissions(optionsPath(), QFile::ReadOwner | QFile::WriteOwner);
        // The store is created only once the file is in place, and it reports through messages so
        // tests can see whether anything was shown.
        store = std::make_unique<GetData>(dir.path(), messages);
        dlg = new frmOptions(main, *store);
        dlg->show();
        return QTest::qWaitForWindowExposed(dlg);
    }
    // The body runs before any member is destroyed, so the dialog is deleted while the store and
    // main it was built over still exist.
    ~Fixture()
    {
        // Gives the data folder back its write right, which the read-only folder case takes away,
        // so the temporary folder can be removed afterwards.
        QFile::setPermissions(dir.path() + QStringLiteral("/data"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // If the dialog already deleted itself on closing, the QPointer is null and this deletes
        // nothing.
        delete dlg;
    }
    QString optionsPath() const { return dir.path() + QStringLiteral("/data/options.xml"); }
    // An unreadable or removed file gives an empty array, so the missing-file case compares empty
    // with empty.
    QByteArray optionsBytes() const
    {
        QFile file(optionsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Reads the interval back through the store rather than from the file's bytes.
    QString storedInterval() { return store->GetOption(QStringLiteral("TimeInterval")); }
    QPushButton* button(const char* name) const
    {
        // Looks the button up by object name, the same names the dialog's layout tests check.
        return dlg->findChild<QPushButton*>(QLatin1String(name));
    }
    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }

    QTemporaryDir dir;
    RecordingMessageBox messages;
    std::unique_ptr<GetData> store;
    RecordingMain main;
    // A guarded pointer, because the dialog deletes itself on closing; tests wait for it to become
    // null to know the dialog has gone.
    QPointer<frmOptions> dlg;
};

// Runs steps a user takes on the slider: keys sent to it, or the Recommended button.
void operate(Fixture& f, const QStringList& steps)
{
    // Maps the step names used in the data tables to the keys sent to the slider.
    const QMap<QString, Qt::Key> keys = {
        {QStringLiteral("home"), Qt::Key_Home},     {QStringLiteral("end"), Qt::Key_End},
        {QStringLiteral("right"), Qt::Key_Right},   {QStringLiteral("left"), Qt::Key_Left},
        {QStringLiteral("pageup"), Qt::Key_PageUp}, {QStringLiteral("pagedown"), Qt::Key_PageDown},
    };
    for (const QString& step : steps) {
        if (step == QLatin1String("recommended"))
            f.click("cmdRecommended");
        else
            QTest::keyClick(f.dlg->slider(), keys.value(step));
    }
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data fills a table, and its namesake
// runs once for each row.
class tst_frmOptions : public QObject {
    Q_OBJECT

private slots:
    void looksAndTabsAsDesigned();
    void centredByItsFrame();
    void opensAtHalfTheInterval_data();
    void opensAtHalfTheInterval();
    void okStoresTwiceTheValueAndRestartsBothClocks_data();
    void okStoresTwiceTheValueAndRestartsBothClocks();
    void leavingWithoutOkChangesNothing_data();
    void leavingWithoutOkChangesNothing();
    void failedWriteKeepsDialogAndSchedule_data();
    void failedWriteKeepsDialogAndSchedule();
    void loginBoxSitsBelowTheLayout();
    void loginBoxRoundTrips_data();
    void loginBoxRoundTrips();
    void unwritableAutostartFolderIsShownAndTheIntervalKept();
};

namespace {

// The person's autostart folders in a temporary home, with an optional system-wide entry.
struct AutostartDesk {
    // Declared first because the members after it are initialised in order from paths inside it.
    QTemporaryDir dir;
    MemorySettings settings;
    // Both the personal home and the XDG folder lie inside the temporary folder, so no test
    // touches the real login entries.
    AutostartPlaces places = AutostartPlaces::fromEnvironment(
        dir.filePath(QStringLiteral("home")), QString(), dir.filePath(QStringLiteral("xdg")));
    // The choice pairs the autostart entry for a fixed program path with in-memory settings, whose
    // writes the tests count.
    AutostartChoice choice{Autostart(places, QStringLiteral("/usr/bin/velk")), settings};

    void put(const QString& path, const QString& text) const
    {
        // Makes the parent folders first; if the file still cannot be opened, nothing is written
        // and nothing is reported.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }
    // The free desktops' entries are files; Windows keeps its Run value in the registry,
    // which tests/platform/windows covers.
    bool entriesAreFiles() const
    {
        // A personal entry given as a registry path starts with the hive's name rather than a file
        // path.
        return !places.personalEntry.startsWith(QLatin1String("HKEY_"));
    }
    QString personal() const
    {
        QFile file(places.personalEntry);
        // An entry that cannot be read comes back as "none", the same word the round-trip table
        // uses for no entry.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                              : QStringLiteral("none");
    }
};

// Whether a folder without write permission stops this user from making a file in it.
bool readOnlyFoldersStopWrites()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("locked"));
    QDir().mkpath(folder);
    // Leaves only read and execute, so making a file inside should fail for an ordinary user.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
    const bool stopped = !probe.open(QIODevice::WriteOnly);
    probe.close();
    // Gives write back so the temporary folder can remove the locked folder.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return stopped;
}

} // namespace

void tst_frmOptions::loginBoxSitsBelowTheLayout()
{
    Fixture f(30);
    QVERIFY(f.open());
    QCheckBox* box = f.dlg->autostartBox();
    QCOMPARE(box->text(), QStringLiteral("Start VELK when I log in"));
    // Greyed while the dialog has no choice to make.
    QVERIFY(!box->isEnabled());
    // The box must lie wholly inside the dialog, not cut off by its fixed size.
    QVERIFY(f.dlg->rect().contains(box->geometry()));
    // The other controls stand where the layout puts them; the box is below all of them.
    QCOMPARE(f.button("cmdOK")->geometry(), QRect(126, 201, 73, 25));
    QCOMPARE(f.button("cmdCancel")->geometry(), QRect(208, 201, 73, 25));
    QCOMPARE(f.button("cmdRecommended")->geometry(), QRect(128, 168, 153, 25));
    QCOMPARE(f.dlg->findChild<QWidget*>(QStringLiteral("Frame1"))->geometry(),
             QRect(8, 24, 393, 129));
    QVERIFY(box->geometry().top() > f.button("cmdOK")->geometry().bottom());
    // Its text fits its box in the dialog's font.
    QVERIFY(QFontMetrics(box->font()).horizontalAdvance(box->text()) + 24 < box->width());

    AutostartDesk desk;
    // Handing the dialog a choice is what turns the box on.
    f.dlg->setAutostart(&desk.choice);
    QVERIFY(box->isEnabled());
    // Tab reaches it after Recommended Value.
    f.dlg->activateWindow();
    // Focus and Tab only behave as a user sees them once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(f.dlg));
    f.button("cmdRecommended")->setFocus();
    QTest::keyClick(f.button("cmdRecommended"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box);
}

void tst_frmOptions::loginBoxRoundTrips_data()
{
    QTest::addColumn<bool>("systemEntry");
    QTest::addColumn<QString>("before"); // the personal entry: "none", "starts", "hidden"
    QTest::addColumn<QString>("leave");  // how the dialog is left: "ok", "cancel", "close"
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("on");

    // With no system entry, ticking and OK writes a starting entry, and clearing and OK removes
    // it.
    QTest::newRow("tick, OK") << false << "none"
                              << "ok"
                              << "starts" << true;
    QTest::newRow("clear, OK") << false << "starts"
                               << "ok"
                               << "none" << false;
    // Cancel and the close box leave the entry as it was, whatever the box showed.
    QTest::newRow("tick, Cancel") << false << "none"
                                  << "cancel"
                                  << "none" << false;
    QTest::newRow("clear, close box") << false << "starts"
                                      << "close"
                                      << "starts" << true;
    // With a system entry and no personal one, login start is on; clearing writes a hidden
    // personal entry to turn it off, and ticking again removes that entry.
    QTest::newRow("system entry: clear, OK") << true << "none"
                                             << "ok"
                                             << "hidden" << false;
    QTest::newRow("system entry: tick, OK") << true << "hidden"
                                            << "ok"
                                            << "none" << true;
    QTest::newRow("system entry: clear, Cancel") << true << "none"
                                                 << "cancel"
                                                 << "none" << true;
}

void tst_frmOptions::loginBoxRoundTrips()
{
    QFETCH(bool, systemEntry);
    QFETCH(QString, before);
    QFETCH(QString, leave);
    QFETCH(QString, after);
    QFETCH(bool, on);
    AutostartDesk desk;
    if (!desk.entriesAreFiles())
        QSKIP("the start-at-login entry is not a file here");
    // The system entry has to be in place before wasOn is read, since it alone can make the choice
    // on.
    if (systemEntry)
        desk.put(desk.places.systemEntries.first(), Autostart::entryText("/usr/bin/velk"));
    const QString starts = Autostart::entryText(QStringLiteral("/usr/bin/velk"));
    if (before == QLatin1String("starts"))
        desk.put(desk.places.personalEntry, starts);
    if (before == QLatin1String("hidden"))
        desk.put(desk.places.personalEntry, Autostart::hiddenEntryText());
    // Read before the dialog opens, so the box's first state is compared with the choice's own
    // view.
    const bool wasOn = desk.choice.isOn();

    Fixture f(30);
    QVERIFY(f.open());
    f.dlg->setAutostart(&desk.choice);
    QCOMPARE(f.dlg->autostartBox()->isChecked(), wasOn);
    // Clicks at a fixed point near the box's left end to toggle it once.
    QTest::mouseClick(f.dlg->autostartBox(), Qt::LeftButton, {}, QPoint(8, 10));
    QCOMPARE(f.dlg->autostartBox()->isChecked(), !wasOn);
    if (leave == QLatin1String("ok"))
        f.click("cmdOK");
    else if (leave == QLatin1String("cancel"))
        f.click("cmdCancel");
    else
        f.dlg->close();
    // Waits for the self-deleting dialog to be gone before looking at what it left behind.
    QTRY_VERIFY(f.dlg.isNull());

    QCOMPARE(desk.choice.isOn(), on);
    // Turns each expected name from the table into the text the entry file should hold.
    const QMap<QString, QString> texts = {{QStringLiteral("none"), QStringLiteral("none")},
                                          {QStringLiteral("starts"), starts},
                                          {QStringLiteral("hidden"), Autostart::hiddenEntryText()}};
    QCOMPARE(desk.personal(), texts.value(after));
    // A choice made is remembered, so that no later first start writes the entry again.
    QCOMPARE(desk.settings.writes.size(), leave == QLatin1String("ok") ? 1 : 0);
}

void tst_frmOptions::unwritableAutostartFolderIsShownAndTheIntervalKept()
{
    AutostartDesk desk;
    if (!desk.entriesAreFiles())
        QSKIP("the start-at-login entry is not a file here");
    // The autostart folder cannot take the entry: it is a file (permissions would not stop
    // the superuser).
    desk.put(QFileInfo(desk.places.personalEntry).path(), QStringLiteral("not a folder"));
    Fixture f(30);
    QVERIFY(f.open());
    f.dlg->setAutostart(&desk.choice);
    QVERIFY(!f.dlg->autostartBox()->isChecked());
    // End moves the slider to 90, so OK should store 180.
    QTest::keyClick(f.dlg->slider(), Qt::Key_End);
    QTest::mouseClick(f.dlg->autostartBox(), Qt::LeftButton, {}, QPoint(8, 10));
    f.click("cmdOK");

    auto* box = f.dlg->findChild<QMessageBox*>(QStringLiteral("msgSaveFailed"));
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->text(),
             QStringLiteral("VELK could not change whether it starts when you log in."));
    QVERIFY2(box->informativeText().contains(QLatin1String("autostart")),
             qPrintable(box->informativeText()));
    // Nothing else is lost: the interval is stored and in use.
    QCOMPARE(f.storedInterval(), QStringLiteral("180"));
    // The clocks were restarted as on a plain OK, in the same order.
    QCOMPARE(f.main.calls,
             (QStringList{"SetTimeInterval(180)", "ResetExercise", "ResetPosture(true)"}));
    // The dialog stays open with the box as things are.
    QVERIFY(f.dlg->isVisible());
    QVERIFY(!f.dlg->autostartBox()->isChecked());
    QVERIFY(!desk.choice.isOn());
    // A choice that could not be applied is not remembered.
    QCOMPARE(desk.settings.writes, QStringList{});
    // Dismissing the message and pressing Cancel still closes and deletes the dialog.
    box->accept();
    f.click("cmdCancel");
    QTRY_VERIFY(f.dlg.isNull());
}

void tst_frmOptions::looksAndTabsAsDesigned()
{
    Fixture f(30);
    QVERIFY(f.open());
    QCOMPARE(f.dlg->windowTitle(), QStringLiteral("Options"));
    // The layout's 410 x 238, grown by the row of the login check box at the bottom.
    QCOMPARE(f.dlg->size(), QSize(410, 264));
    // Equal minimum and maximum sizes keep the dialog from being resized.
    QCOMPARE(f.dlg->minimumSize(), f.dlg->maximumSize());
    QVERIFY(
        !(f.dlg->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // Deleting on close is why the tests wait for the guarded pointer to turn null.
    QVERIFY(f.dlg->testAttribute(Qt::WA_DeleteOnClose));

    QSlider* sld = f.dlg->slider();
    QCOMPARE(sld->orientation(), Qt::Horizontal);
    // The slider spans 10 to 90, so a stored interval runs from 20 to 180.
    QCOMPARE(sld->minimum(), 10);
    QCOMPARE(sld->maximum(), 90);
    QCOMPARE(sld->tickPosition(), QSlider::TicksBelow);
    QCOMPARE(sld->tickInterval(), 10);

    QStringList numbers;
    for (const QLabel* label : f.dlg->findChildren<QLabel*>())
        if (label->objectName().startsWith(QLatin1String("Label1_")))
            numbers << label->text();
    // Child order says nothing about where labels sit; sorting as strings works because all five
    // numbers have two digits.
    numbers.sort();
    QCOMPARE(numbers, QStringList({"10", "30", "50", "70", "90"}));
    QVERIFY(f.dlg->findChild<QLabel*>(QStringLiteral("Label2"))->font().italic());

    // Focus starts on OK; Tab walks OK, Cancel, slider, Recommended and round again.
    f.dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.dlg));
    // OK appears twice so that the last Tab is shown to wrap round to the start.
    const QList<QWidget*> order = {f.button("cmdOK"), f.button("cmdCancel"), sld,
                                   f.button("cmdRecommended"), f.button("cmdOK")};
    for (int i = 0; i < order.size(); ++i) {
        QCOMPARE(QApplication::focusWidget(), order[i]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

// The window as a person sees it, frame and title bar included, stands in the middle of the
// screen: the gaps left and right of the frame differ by a pixel at most, as do those above
// and below.
void tst_frmOptions::centredByItsFrame()
{
    Fixture f(30);
    QVERIFY(f.open());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Waits until the window manager has added its frame; before that, centring would be measured
    // on the bare client area.
    QTRY_VERIFY(f.dlg->frameGeometry().size() != f.dlg->size());
    const auto gaps = [&] {
        const QRect frame = f.dlg->frameGeometry();
        // Each part is the left gap minus the right gap, or top minus bottom. For example, a
        // 412-pixel frame at x 754 on a 1920-pixel screen ends at 1165, which leaves 754 on each
        // side, so the difference is 0.
        return QPoint((frame.left() - screen.left()) - (screen.right() - frame.right()),
                      (frame.top() - screen.top()) - (screen.bottom() - frame.bottom()));
    };
    // Retried because the window manager may move the window after it is shown.
    QTRY_VERIFY2(std::abs(gaps().x()) <= 1 && std::abs(gaps().y()) <= 1,
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4 on a screen of %5x%6")
                                .arg(f.dlg->frameGeometry().left())
                                .arg(f.dlg->frameGeometry().top())
                                .arg(f.dlg->frameGeometry().width())
                                .arg(f.dlg->frameGeometry().height())
                                .arg(screen.width())
                                .arg(screen.height())));
}

void tst_frmOptions::opensAtHalfTheInterval_data()
{
    QTest::addColumn<double>("interval");
    QTest::addColumn<int>("slider");
    QTest::newRow("30 -> 15") << 30.0 << 15;
    // 25 / 2 = 12.5 and 35 / 2 = 17.5 round to the even neighbours 12 and 18; 30.9 / 2 = 15.45
    // rounds to 15.
    QTest::newRow("25 -> 12, half to even") << 25.0 << 12;
    QTest::newRow("35 -> 18, half to even") << 35.0 << 18;
    QTest::newRow("a fraction rounds") << 30.9 << 15;
    QTest::newRow("20 -> lowest end") << 20.0 << 10;
    QTest::newRow("180 -> highest end") << 180.0 << 90;
    // 19 / 2 = 9.5 goes to the even 10, and 181 / 2 = 90.5 goes to the even 90; anything further
    // out is held at the slider's ends.
    QTest::newRow("19 rounds up to 10") << 19.0 << 10;
    QTest::newRow("below the slider, clamped") << 12.0 << 10;
    QTest::newRow("zero, clamped") << 0.0 << 10;
    QTest::newRow("negative, clamped") << -40.0 << 10;
    QTest::newRow("181 rounds down to 90") << 181.0 << 90;
    QTest::newRow("above the slider, clamped") << 240.0 << 90;
    QTest::newRow("two days, clamped") << 2880.0 << 90;
    QTest::newRow("past 16 bits, clamped") << 1.0e9 << 90;
}

void tst_frmOptions::opensAtHalfTheInterval()
{
    QFETCH(double, interval);
    QFETCH(int, slider);
    Fixture f(interval);
    QVERIFY(f.open());
    QCOMPARE(f.dlg->slider()->value(), slider);
    // Opening the dialog makes no call on the main window.
    QVERIFY(f.main.calls.isEmpty());
    // Opening writes nothing, also when the interval lies outside the slider's range.
    QFile installed(QStringLiteral(VELK_TEST_DATA "/options.xml"));
    QVERIFY(installed.open(QIODevice::ReadOnly));
    // The store's file is byte for byte the installed one, so opening saved nothing.
    QCOMPARE(f.optionsBytes(), installed.readAll());
}

void tst_frmOptions::okStoresTwiceTheValueAndRestartsBothClocks_data()
{
    QTest::addColumn<double>("interval");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("stored");
    QTest::newRow("30, OK at once") << 30.0 << QStringList() << 30;
    // Stored is twice the slider, for example 25 opens at 12 and stores 24; arrows go 15, 16, 17,
    // 16 and store 32.
    QTest::newRow("25 opens at 12") << 25.0 << QStringList() << 24;
    QTest::newRow("Home: 10") << 30.0 << QStringList{"home"} << 20;
    QTest::newRow("End: 90") << 30.0 << QStringList{"end"} << 180;
    QTest::newRow("arrows step by 1") << 30.0 << QStringList{"right", "right", "left"} << 32;
    // Page keys go 15, 25, 35 and store 70; Page Down goes from 15 to 5, is held at 10 and stays
    // there, storing 20.
    QTest::newRow("page keys step by 10") << 30.0 << QStringList{"pageup", "pageup"} << 70;
    QTest::newRow("page down stops at 10") << 30.0 << QStringList{"pagedown", "pagedown"} << 20;
    // 120 opens at 60 and Recommended moves it to 15, which stores 30; 400 opens held at 90 and
    // stores 180, and 6 opens held at 10 and stores 20.
    QTest::newRow("Recommended") << 120.0 << QStringList{"recommended"} << 30;
    QTest::newRow("clamped high stores 180") << 400.0 << QStringList() << 180;
    QTest::newRow("clamped low stores 20") << 6.0 << QStringList() << 20;
}

void tst_frmOptions::okStoresTwiceTheValueAndRestartsBothClocks()
{
    QFETCH(double, interval);
    QFETCH(QStringList, steps);
    QFETCH(int, stored);
    Fixture f(interval);
    QVERIFY(f.open());
    operate(f, steps);
    f.click("cmdOK");

    QCOMPARE(f.storedInterval(), QString::number(stored));
    // The new interval is set before both clocks are reset.
    QCOMPARE(f.main.calls, QStringList({QStringLiteral("SetTimeInterval(%1)").arg(stored),
                                        "ResetExercise", "ResetPosture(true)"}));
    QTRY_VERIFY(f.dlg.isNull());
    // A successful save shows no message.
    QVERIFY(f.messages.shown.isEmpty());
}

void tst_frmOptions::leavingWithoutOkChangesNothing_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("close box") << "close";
    QTest::newRow("Esc") << "escape";
}

void tst_frmOptions::leavingWithoutOkChangesNothing()
{
    QFETCH(QString, way);
    Fixture f(60);
    QVERIFY(f.open());
    const QByteArray before = f.optionsBytes();
    // From 60 the slider opens at 30, so Recommended's 15 is a real change that leaving must throw
    // away.
    operate(f, {"recommended"});
    QCOMPARE(f.dlg->slider()->value(), 15);

    if (way == QLatin1String("cancel"))
        f.click("cmdCancel");
    else if (way == QLatin1String("close"))
        f.dlg->close();
    else
        QTest::keyClick(f.dlg, Qt::Key_Escape);

    QTRY_VERIFY(f.dlg.isNull());
    QCOMPARE(f.optionsBytes(), before);
    QVERIFY(f.main.calls.isEmpty());
}

void tst_frmOptions::failedWriteKeepsDialogAndSchedule_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("option without OptionValue") << "no value";
    QTest::newRow("read-only options file") << "read-only file";
    QTest::newRow("read-only data folder") << "read-only folder";
    QTest::newRow("missing options file") << "missing";
}

void tst_frmOptions::failedWriteKeepsDialogAndSchedule()
{
    QFETCH(QString, fault);
    // The read-only folder case proves nothing where permissions do not stop this user, so it is
    // skipped there.
    if (fault == QLatin1String("read-only folder") && !readOnlyFoldersStopWrites())
        QSKIP("a folder's permissions do not stop this user (the superuser, or on Windows "
              "anyone) from writing in it");

    Fixture f(30);
    // Only the no-value case starts from a file whose option lacks its value; the other faults are
    // applied to a sound file after opening.
    QVERIFY(f.open(fault == QLatin1String("no value") ? QStringLiteral("options_no_value.xml")
                                                      : QStringLiteral("options.xml")));
    if (fault == QLatin1String("read-only file"))
        QVERIFY(QFile::setPermissions(f.optionsPath(), QFile::ReadOwner));
    if (fault == QLatin1String("missing"))
        QVERIFY(QFile::remove(f.optionsPath()));
    if (fault == QLatin1String("read-only folder"))
        QVERIFY(QFile::setPermissions(f.dir.path() + QStringLiteral("/data"),
                                      QFile::ReadOwner | QFile::ExeOwner));
    // Taken after the fault is applied, so the missing-file case compares empty with empty.
    const QByteArray before = f.optionsBytes();

    QTest::keyClick(f.dlg->slider(), Qt::Key_End);
    f.click("cmdOK");

    auto* box = f.dlg->findChild<QMessageBox*>(QStringLiteral("msgSaveFailed"));
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->text(), QStringLiteral("The options could not be saved."));
    QVERIFY(!box->informativeText().isEmpty());
    QVERIFY(f.dlg->isVisible());
    // The slider keeps the user's 90, so the choice can be tried again.
    QCOMPARE(f.dlg->slider()->value(), 90);
    // No interval was set and no clock was restarted, so the running schedule is kept.
    QVERIFY(f.main.calls.isEmpty());
    QCOMPARE(f.optionsBytes(), before);

    // The user can still leave the dialog as usual once the message is read.
    box->accept();
    f.click("cmdCancel");
    QTRY_VERIFY(f.dlg.isNull());
    // Cancel after a failed save still calls nothing on the main window.
    QVERIFY(f.main.calls.isEmpty());
}

// Provides main, creating the application object the widgets need; the moc include follows because
// the test class is declared in this file.
QTEST_MAIN(tst_frmOptions)
#include "tst_frmOptions.moc"
