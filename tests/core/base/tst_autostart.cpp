/*
 * Tests the autostart handling: where the personal and system entries lie under the configuration
 * environment, how turning autostart on or off writes, hides or removes the personal entry while
 * leaving the system entry alone, how the Exec value is quoted for any folder, how a link in the
 * autostart folder is replaced, what the first start does, and how a failed write is reported.
 * Each test builds a Desk, a temporary home, system configuration folder and installation prefix,
 * and hands its AutostartPlaces to the code under test. execArguments reads an Exec value back
 * into arguments on its own, and desktop-file-validate, where installed, checks each written file.
 */
#include "Fakes.h"

#include "core/base/Autostart.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// The program path used wherever the Exec value itself is not what is tested.
const QString kExec = QStringLiteral("/opt/velk/bin/velk");

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Parent folders are created first, so callers may write into a Desk folder that does not
    // exist yet.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // QVERIFY here returns only from this helper; the failure is still recorded against the
    // running test.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString readFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty string, so comparing it with an expected
    // entry text fails instead of erroring.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A home with its configuration folder, a system configuration folder and an installation
// under a prefix, all in a temporary folder.
struct Desk {
    // Every Desk path lies below this folder, which is removed when the Desk goes out of scope.
    QTemporaryDir dir;
    QString home() const { return dir.filePath(QStringLiteral("home")); }
    QString system() const { return dir.filePath(QStringLiteral("etc/xdg")); }
    AutostartPlaces places() const
    {
        // An empty configuration home makes the personal entry fall back to home/.config, as the
        // "defaults" row of placesFollowTheEnvironment shows; the system folder is passed as the
        // whole list of configuration folders.
        return AutostartPlaces::fromEnvironment(home(), QString(), system());
    }
    QString personal() const { return places().personalEntry; }
    QString systemEntry() const { return system() + QStringLiteral("/autostart/velk.desktop"); }
    void installSystemEntry() const
    {
        // The system entry is an ordinary starting entry for kExec, the same text a personal
        // "starts" entry gets.
        writeFile(systemEntry(), Autostart::entryText(kExec).toUtf8());
    }
    // The installation's desktop entry, as `cmake --install` writes it.
    QString install() const
    {
        // The installed entry's Exec points at prefix/bin/velk, and that bin folder is created, so
        // installedDesktopEntry given prefix/bin finds this file in prefix/share/applications
        // beside it.
        const QString entry =
            dir.filePath(QStringLiteral("prefix/share/applications/velk.desktop"));
        writeFile(entry, "[Desktop Entry]\nType=Application\nName=VELK\nExec=" +
                             dir.filePath(QStringLiteral("prefix/bin/velk")).toUtf8() +
                             "\n\n[Desktop Action quit]\nName=Exit VELK\nExec=velk --quit\n");
        QDir().mkpath(dir.filePath(QStringLiteral("prefix/bin")));
        return entry;
    }
    // The autostart folder cannot take a file: it is a file itself (also for root, whom
    // permissions do not stop).
    void breakAutostartFolder() const { writeFile(QFileInfo(personal()).path(), "not a folder"); }
};

QString validatorProblem(const QString& path)
{
    // Returns an empty string when the validator exits with 0 and prints no "error", its combined
    // output otherwise, and a fixed message when the tool is absent, which callers treat as a skip
    // or a pass.
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        return QStringLiteral("no desktop-file-validate");
    QProcess process;
    process.start(validator, {path});
    // The validator gets at most ten seconds; its output and exit code are read whatever came of
    // the wait.
    process.waitForFinished(10000);
    const QString output =
        QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    // Both tests are needed: a zero exit code alone does not rule out an "error" line in the
    // output.
    return process.exitCode() == 0 && !output.contains(QLatin1String("error")) ? QString() : output;
}

// The arguments of an Exec value as a launcher reads them: first the file's string escapes
// are undone, then the quoting, then the field codes, of which only %% is expected here. A
// value that breaks a rule gives the rule in `error`.
QStringList execArguments(const QString& value, QString* error)
{
    QString command;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            command += value[i];
            continue;
        }
        // Example: the stored \\" becomes \", which the quoting pass then reads as an escaped
        // quote.
        const QChar next = value[++i];
        if (next == u's')
            command += u' ';
        else if (next == u'n')
            command += u'\n';
        else if (next == u't')
            command += u'\t';
        else if (next == u'r')
            command += u'\r';
        else if (next == u'\\')
            command += u'\\';
        else
            command += QStringLiteral("\\") + next; // left for the quoting to read
    }
    // Characters that must stand inside quotes; the space is absent because outside quotes it
    // separates arguments.
    const QString reserved = QStringLiteral("\t\n\"'\\><~|&;$*?#()`");
    QStringList arguments;
    QString current;
    // inArgument lets an empty quoted argument "" count as one argument, while a run of spaces
    // adds none.
    bool inArgument = false;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command[i];
        if (c == u' ') {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else if (c == u'"' && !inArgument) {
            inArgument = true;
            for (++i;; ++i) {
                if (i == command.size()) {
                    *error = QStringLiteral("unterminated quote");
                    return {};
                }
                if (command[i] == u'"')
                    break;
                if (command[i] == u'\\') {
                    if (i + 1 == command.size() ||
                        !QStringLiteral("\"`$\\").contains(command[i + 1])) {
                        *error = QStringLiteral("a backslash that escapes nothing in quotes");
                        return {};
                    }
                    ++i;
                }
                current += command[i];
            }
            // The closing quote must end the argument, so "a"b is rejected; i is left on the
            // closing quote and the outer loop goes on from there.
            if (i + 1 < command.size() && command[i + 1] != u' ') {
                *error = QStringLiteral("a quoted argument not quoted in whole");
                return {};
            }
        } else if (reserved.contains(c)) {
            *error = QStringLiteral("a reserved character outside quotes: ") + c;
            return {};
        } else {
            inArgument = true;
            current += c;
        }
    }
    // The last argument has no space after it, so it is added here.
    if (inArgument)
        arguments << current;
    // Third pass: %% becomes %, and any other % is a field code and an error; "/home/x/100%%/velk"
    // reads back as "/home/x/100%/velk".
    for (QString& argument : arguments) {
        QString expanded;
        for (qsizetype i = 0; i < argument.size(); ++i) {
            if (argument[i] != u'%') {
                expanded += argument[i];
            } else if (i + 1 < argument.size() && argument[i + 1] == u'%') {
                expanded += u'%';
                ++i;
            } else {
                *error = QStringLiteral("a field code");
                return {};
            }
        }
        argument = expanded;
    }
    return arguments;
}

} // namespace

// Each test builds its own Desk, so no file left by one row can reach another.
class TestAutostart : public QObject {
    Q_OBJECT

private slots:
    void placesFollowTheEnvironment_data();
    void placesFollowTheEnvironment();
    void choiceRoundTrips_data();
    void choiceRoundTrips();
    void writtenEntriesAreValid();
    void execRoundTripsAnyFolder_data();
    void execRoundTripsAnyFolder();
    void entryReplacesALinkNotItsTarget_data();
    void entryReplacesALinkNotItsTarget();
    void firstStart_data();
    void firstStart();
    void unwritableFolderIsReportedAndNothingElseChanges();
};

void TestAutostart::placesFollowTheEnvironment_data()
{
    QTest::addColumn<QString>("configHome");
    QTest::addColumn<QString>("configDirs");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("personal");
    QTest::addColumn<QStringList>("system");

    // The home is fixed at a /home path; the rows pass the configuration home, the configuration
    // folder list and the installed system autostart folder, and expect the personal entry and the
    // ordered system entries.
    QTest::newRow("defaults") << ""
                              << ""
                              << ""
                              << "/home/ann/.config/autostart/velk.desktop"
                              << QStringList{"/etc/xdg/autostart/velk.desktop"};
    QTest::newRow("config home") << "/data/ann-config"
                                 << ""
                                 << ""
                                 << "/data/ann-config/autostart/velk.desktop"
                                 << QStringList{"/etc/xdg/autostart/velk.desktop"};
    // A relative configuration home is dropped and the home's .config is used instead.
    QTest::newRow("relative config home ignored") << "cfg"
                                                  << ""
                                                  << ""
                                                  << "/home/ann/.config/autostart/velk.desktop"
                                                  << QStringList{"/etc/xdg/autostart/velk.desktop"};
    // Folders keep their order; the relative entry and the empty one after the last colon are
    // dropped.
    QTest::newRow("config dirs in order")
        << ""
        << "/etc/xdg/xdg-ubuntu:/etc/xdg:relative:"
        << ""
        << "/home/ann/.config/autostart/velk.desktop"
        << QStringList{"/etc/xdg/xdg-ubuntu/autostart/velk.desktop",
                       "/etc/xdg/autostart/velk.desktop"};
    // The installed autostart folder is added after the configuration folders.
    QTest::newRow("build's system folder")
        << ""
        << ""
        << "/opt/velk/etc/xdg/autostart"
        << "/home/ann/.config/autostart/velk.desktop"
        << QStringList{"/etc/xdg/autostart/velk.desktop",
                       "/opt/velk/etc/xdg/autostart/velk.desktop"};
    // The installed folder is already the autostart folder of /etc/xdg, so it is not listed twice.
    QTest::newRow("build's system folder already listed")
        << ""
        << "/etc/xdg"
        << "/etc/xdg/autostart"
        << "/home/ann/.config/autostart/velk.desktop"
        << QStringList{"/etc/xdg/autostart/velk.desktop"};
}

void TestAutostart::placesFollowTheEnvironment()
{
    QFETCH(QString, configHome);
    QFETCH(QString, configDirs);
    QFETCH(QString, installed);
    QFETCH(QString, personal);
    QFETCH(QStringList, system);
    const AutostartPlaces places = AutostartPlaces::fromEnvironment(
        QStringLiteral("/home/ann"), configHome, configDirs, installed);
    QCOMPARE(places.personalEntry, personal);
    QCOMPARE(places.systemEntries, system);
}

void TestAutostart::choiceRoundTrips_data()
{
    // What is there before, what the person chooses, and what must be there after.
    QTest::addColumn<bool>("systemEntry");
    QTest::addColumn<QString>("personalBefore");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("personalAfter"); // "none", "starts" or "hidden"

    // "none" means no personal file, "starts" an entry that starts the program, "hidden" one that
    // masks a system entry.
    QTest::newRow("on") << false << "none" << true << "starts";
    QTest::newRow("off") << false << "starts" << false << "none";
    QTest::newRow("off when off") << false << "none" << false << "none";
    QTest::newRow("on again") << false << "starts" << true << "starts";
    // "disabled" is a starting entry with enabled=true turned into enabled=false; turning on
    // rewrites it as a starting entry.
    QTest::newRow("on over one switched off by hand") << false << "disabled" << true << "starts";
    // Over a system entry, off needs a hidden personal entry to mask it, and on again removes that
    // entry rather than writing a second starting one.
    QTest::newRow("system entry, off") << true << "none" << false << "hidden";
    QTest::newRow("system entry, on again") << true << "hidden" << true << "none";
    QTest::newRow("system entry, on") << true << "none" << true << "none";
    QTest::newRow("system entry, off when hidden") << true << "hidden" << false << "hidden";
}

void TestAutostart::choiceRoundTrips()
{
    QFETCH(bool, systemEntry);
    QFETCH(QString, personalBefore);
    QFETCH(bool, on);
    QFETCH(QString, personalAfter);
    Desk desk;
    if (systemEntry)
        desk.installSystemEntry();
    // "none" writes nothing, so the personal file does not exist before the call.
    if (personalBefore == QLatin1String("starts"))
        writeFile(desk.personal(), Autostart::entryText(kExec).toUtf8());
    else if (personalBefore == QLatin1String("hidden"))
        writeFile(desk.personal(), Autostart::hiddenEntryText().toUtf8());
    else if (personalBefore == QLatin1String("disabled"))
        writeFile(desk.personal(),
                  Autostart::entryText(kExec)
                      .replace(QLatin1String("enabled=true"), QLatin1String("enabled=false"))
                      .toUtf8());
    const Autostart autostart(desk.places(), kExec);
    // On means a starting personal entry, or a system entry with no personal entry; a hidden or
    // disabled personal entry counts as off.
    QCOMPARE(autostart.isOn(), personalBefore == QLatin1String("starts") ||
                                   (systemEntry && personalBefore == QLatin1String("none")));

    // setOn returns an empty string on success and a message otherwise.
    QCOMPARE(autostart.setOn(on), QString());
    QCOMPARE(autostart.isOn(), on);
    // For a missing file this is empty; only the "starts" and "hidden" branches use it.
    const QString text = readFile(desk.personal());
    if (personalAfter == QLatin1String("none"))
        QVERIFY(!QFileInfo::exists(desk.personal()));
    else if (personalAfter == QLatin1String("starts"))
        QCOMPARE(text, Autostart::entryText(kExec));
    else
        QCOMPARE(text, Autostart::hiddenEntryText());
    // The system-wide entry is the administrator's: never touched.
    if (systemEntry)
        QCOMPARE(readFile(desk.systemEntry()), Autostart::entryText(kExec));
}

void TestAutostart::writtenEntriesAreValid()
{
    Desk desk;
    const QString exec = desk.dir.filePath(QStringLiteral("prefix/bin/velk"));
    // Both texts are written in turn to the same personal path and validated there.
    for (const QString& text : {Autostart::entryText(exec), Autostart::hiddenEntryText()}) {
        writeFile(desk.personal(), text.toUtf8());
        const QString problem = validatorProblem(desk.personal());
        // The check is skipped only when the validator is absent; any other output fails.
        if (problem == QLatin1String("no desktop-file-validate"))
            QSKIP("desktop-file-validate is not installed");
        QVERIFY2(problem.isEmpty(), qPrintable(problem + text));
    }
    const QString starts = Autostart::entryText(exec);
    // The plain path is written as the Exec value as it stands, with no quoting.
    QVERIFY(starts.contains(QStringLiteral("\nExec=%1\n").arg(exec)));
    QVERIFY(starts.contains(QLatin1String("\nX-GNOME-Autostart-enabled=true\n")));
    QVERIFY(Autostart::hiddenEntryText().contains(QLatin1String("\nHidden=true\n")));
}

void TestAutostart::execRoundTripsAnyFolder_data()
{
    // The folder the program is in, and the Exec value written for it.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("exec");
    // Raw strings: the value as the file holds it, each layer of escapes visible.
    QTest::newRow("plain") << "/opt/velk/bin"
                           << "/opt/velk/bin/velk";
    // A path with a space is quoted in whole.
    QTest::newRow("space") << "/home/ann/my programs"
                           << R"("/home/ann/my programs/velk")";
    // A percent is doubled so a launcher does not take it for a field code.
    QTest::newRow("percent") << "/home/ann/100%"
                             << "/home/ann/100%%/velk";
    // "%u" in the folder becomes %%u, so a launcher does not expand it.
    QTest::newRow("percent and space") << "/home/ann/100 %u"
                                       << R"("/home/ann/100 %%u/velk")";
    // Inside quotes a double quote is escaped with a backslash, and that backslash is doubled by
    // the file's own string escape, giving \\" as stored.
    QTest::newRow("double quote") << R"(/home/ann/"x")"
                                  << R"("/home/ann/\\"x\\"/velk")";
    QTest::newRow("backslash") << R"(/home/ann/a\b)"
                               << R"("/home/ann/a\\\\b/velk")";
    // A dollar is escaped inside quotes like the double quote, as \\$ in the file.
    QTest::newRow("dollar") << "/home/ann/$HOME"
                            << R"("/home/ann/\\$HOME/velk")";
    QTest::newRow("backtick") << "/home/ann/`id`"
                              << R"("/home/ann/\\`id\\`/velk")";
    // A single quote is reserved, so the path is quoted, but inside quotes it needs no escape.
    QTest::newRow("single quote") << "/home/ann/ann's"
                                  << R"("/home/ann/ann's/velk")";
    // The tab forces quoting and is stored as the \t string escape.
    QTest::newRow("tab") << "/home/ann/a\tb"
                         << R"("/home/ann/a\tb/velk")";
    QTest::newRow("all at once") << R"(/home/ann/ "%\$`)"
                                 << R"("/home/ann/ \\"%%\\\\\\$\\`/velk")";
}

// A program in any folder is started by its entry: the Exec written for it reads back, by the
// rules a launcher follows, as that one program, and the file passes the desktop's validator.
void TestAutostart::execRoundTripsAnyFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, exec);
    const QString program = folder + QStringLiteral("/velk");
    // Run from a folder with no installed entry beside it, as from a build folder.
    QCOMPARE(autostartExec(program), exec);
    Desk desk;
    QCOMPARE(Autostart(desk.places(), autostartExec(program)).setOn(true), QString());
    const QString text = readFile(desk.personal());
    // desktopEntryExec reads the Exec value from the written file as stored, escapes included.
    QCOMPARE(desktopEntryExec(desk.personal()), exec);
    QString error;
    // The launcher's reading of the value must give back exactly one argument, the program's path.
    QCOMPARE(execArguments(exec, &error), QStringList{program});
    QCOMPARE(error, QString());
    // TryExec holds a path as it stands, not a command: only the plain one has it.
    QCOMPARE(text.contains(QLatin1String("\nTryExec=")), exec == program);
    const QString problem = validatorProblem(desk.personal());
    QVERIFY2(problem.isEmpty() || problem == QLatin1String("no desktop-file-validate"),
             qPrintable(problem + text));
}

void TestAutostart::entryReplacesALinkNotItsTarget_data()
{
    QTest::addColumn<bool>("systemEntry");
    QTest::addColumn<bool>("targetExists");
    // With no system entry, turning on writes a starting entry in place of the link.
    QTest::newRow("on, the link's target a menu entry") << false << true;
    QTest::newRow("on, the link dangling") << false << false;
    // Turning off over a system entry writes the hidden entry in place of the link.
    QTest::newRow("off over a system entry, the link's target a menu entry") << true << true;
}

// A link in the autostart folder (the person's own menu entry linked there, say) is replaced
// by VELK's entry; its target is never written.
void TestAutostart::entryReplacesALinkNotItsTarget()
{
    QFETCH(bool, systemEntry);
    QFETCH(bool, targetExists);
    Desk desk;
    if (systemEntry)
        desk.installSystemEntry();
    // The link's target lies under the home's .local/share/applications; for the dangling row only
    // its folder is made.
    const QString target =
        desk.dir.filePath(QStringLiteral("home/.local/share/applications/mine.desktop"));
    const QByteArray mine = "[Desktop Entry]\nType=Application\nName=Mine\nExec=mine\n";
    if (targetExists)
        writeFile(target, mine);
    else
        QDir().mkpath(QFileInfo(target).path());
    QDir().mkpath(QFileInfo(desk.personal()).path());
    QVERIFY(QFile::link(target, desk.personal()));

    const Autostart autostart(desk.places(), kExec);
    // setOn(!systemEntry) turns on where there is no system entry and off where there is one, so
    // every row writes a file in place of the link.
    QCOMPARE(autostart.setOn(!systemEntry), QString());
    // The link itself must be gone, replaced by a plain file rather than written through.
    QVERIFY(!QFileInfo(desk.personal()).isSymLink());
    QCOMPARE(readFile(desk.personal()),
             systemEntry ? Autostart::hiddenEntryText() : Autostart::entryText(kExec));
    // The target must neither appear nor change: a dangling link leaves no file behind, and an
    // existing target keeps its own text.
    QCOMPARE(QFileInfo::exists(target), targetExists);
    if (targetExists)
        QCOMPARE(readFile(target).toUtf8(), mine);
    // Nothing of the writing is left in the folder.
    QCOMPARE(QDir(QFileInfo(desk.personal()).path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("velk.desktop")});
}

void TestAutostart::firstStart_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("decidedBefore");
    QTest::addColumn<bool>("systemEntry");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("decidedAfter");

    // Installed, first start: an installed entry exists, no decision is recorded, so the entry is
    // written and the decision recorded.
    QTest::newRow("installed, first start") << true << false << false << true << true;
    // A decision recorded before means nothing is written, and it stays recorded.
    QTest::newRow("installed, decided before") << true << true << false << false << true;
    // From the build folder there is no installed entry: nothing is written and no decision is
    // recorded.
    QTest::newRow("build folder") << false << false << false << false << false;
    // With a system entry present nothing personal is written, yet the decision is recorded.
    QTest::newRow("installed with a system entry") << true << false << true << false << true;
}

void TestAutostart::firstStart()
{
    QFETCH(bool, installed);
    QFETCH(bool, decidedBefore);
    QFETCH(bool, systemEntry);
    QFETCH(bool, written);
    QFETCH(bool, decidedAfter);
    Desk desk;
    // MemorySettings keeps the decision in memory, so each row starts undecided unless
    // recordDecided is called.
    MemorySettings settings;
    AutostartFirstStart first(settings);
    if (decidedBefore)
        first.recordDecided();
    if (systemEntry)
        desk.installSystemEntry();
    // The build-folder row passes an empty entry path.
    const QString entry = installed ? desk.install() : QString();
    // Where the program finds its installed entry: beside its own folder.
    if (installed)
        QCOMPARE(installedDesktopEntry(desk.dir.filePath(QStringLiteral("prefix/bin"))), entry);
    else
        QCOMPARE(installedDesktopEntry(desk.dir.filePath(QStringLiteral("build/velk"))), QString());

    // run returns an empty string on success, as setOn does.
    QCOMPARE(first.run(desk.places(), entry), QString());
    QCOMPARE(QFileInfo::exists(desk.personal()), written);
    if (written) {
        const QString exec = desk.dir.filePath(QStringLiteral("prefix/bin/velk"));
        // The written entry starts the installed program at prefix/bin/velk.
        QCOMPARE(readFile(desk.personal()), Autostart::entryText(exec));
        const QString problem = validatorProblem(desk.personal());
        QVERIFY2(problem.isEmpty() || problem == QLatin1String("no desktop-file-validate"),
                 qPrintable(problem));
    }
    // decided() reports whether the first start has been recorded in the settings.
    QCOMPARE(first.decided(), decidedAfter);

    // A later start never undoes what the person did since: here, removing the entry.
    QFile::remove(desk.personal());
    QCOMPARE(first.run(desk.places(), entry), QString());
    // A second run writes again only for an installed, undecided start; every installed row ends
    // decided and the build row has no entry, so here the removal always stands.
    QCOMPARE(QFileInfo::exists(desk.personal()), installed && !decidedAfter);
}

void TestAutostart::unwritableFolderIsReportedAndNothingElseChanges()
{
    Desk desk;
    MemorySettings settings;
    const QString entry = desk.install();
    // The autostart folder is replaced by a file, so the write fails even for root.
    desk.breakAutostartFolder();
    AutostartFirstStart first(settings);
    const QString problem = first.run(desk.places(), entry);
    // The problem message names the autostart folder.
    QVERIFY2(problem.contains(QLatin1String("autostart")), qPrintable(problem));
    // Not recorded: the next start tries again.
    QVERIFY(!first.decided());
    // The settings record no write at all after the failure.
    QCOMPARE(settings.writes, QStringList{});

    const Autostart autostart(desk.places(), kExec);
    // The same folder makes setOn fail with a message and leaves autostart off.
    QVERIFY(!autostart.setOn(true).isEmpty());
    QVERIFY(!autostart.isOn());
    // Permission bits do not stop root, so this case runs only for other users; the file in place
    // of the folder above covers root.
    if (::getuid() != 0) {
        // A folder the person may not write to, as permissions make it.
        Desk locked;
        QDir().mkpath(QFileInfo(locked.personal()).path());
        // Owner read and execute only: entries can be listed but not created.
        QFile::setPermissions(QFileInfo(locked.personal()).path(),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const Autostart lockedAutostart(locked.places(), kExec);
        QVERIFY(!lockedAutostart.setOn(true).isEmpty());
        // Write permission is restored so the temporary folder can be removed when locked goes out
        // of scope.
        QFile::setPermissions(QFileInfo(locked.personal()).path(), QFileDevice::ReadOwner |
                                                                       QFileDevice::WriteOwner |
                                                                       QFileDevice::ExeOwner);
    }
}

// QTEST_GUILESS_MAIN: these tests need no GUI application.
QTEST_GUILESS_MAIN(TestAutostart)
#include "tst_autostart.moc"
