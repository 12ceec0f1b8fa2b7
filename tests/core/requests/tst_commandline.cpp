/*
 * Checks how command-line arguments become a CommandLine, how requests travel between instances by
 * name, how RequestReader takes one request line from socket bytes that arrive in pieces, and how
 * instanceKey names one user's desktop. parseCommandLine gives an outcome together with the
 * request, file, force, autostartOn and error fields that go with it, and usageText is checked to
 * name the options. Each _data slot supplies the rows for the test slot of the same name.
 */
#include "core/requests/CommandLine.h"
#include "core/requests/RequestReader.h"

#include <QtTest>

// These types travel through QTest columns and QFETCH, which need them declared as metatypes.
Q_DECLARE_METATYPE(CommandLine::Outcome)
Q_DECLARE_METATYPE(Request)
Q_DECLARE_METATYPE(RequestReader::State)
Q_DECLARE_METATYPE(std::optional<Request>)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void parses_data();
    void parses();
    void qtOptionsArePassedOver_data();
    void qtOptionsArePassedOver();
    void autostartTakesOnOrOff_data();
    void autostartTakesOnOrOff();
    void requestsTravelByName();
    void requestIsReadAsItArrives_data();
    void requestIsReadAsItArrives();
    void instanceKeyNamesUserAndDesktop_data();
    void instanceKeyNamesUserAndDesktop();
    void historyCommands_data();
    void historyCommands();
};

// Rows give arguments, the outcome, the export file and whether --force was read; on every row
// that is not ExportHistory the file is empty and force false, even when --force was given.
void TestCommandLine::historyCommands_data()
{
    using O = CommandLine::Outcome;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<O>("outcome");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("force");
    // --forget stands only alone; anything beside it makes the line invalid.
    QTest::newRow("forget") << QStringList{"--forget"} << O::Forget << QString() << false;
    QTest::newRow("forget and more")
        << QStringList{"--forget", "--quit"} << O::Invalid << QString() << false;
    // The export file comes as the next argument or after "=", spaces and all, and Qt's own
    // options around it are passed over.
    QTest::newRow("export") << QStringList{"--export-history", "/tmp/h.csv"} << O::ExportHistory
                            << "/tmp/h.csv" << false;
    QTest::newRow("export joined") << QStringList{"--export-history=my week.csv"}
                                   << O::ExportHistory << "my week.csv" << false;
    QTest::newRow("export beside Qt's")
        << QStringList{"-display", ":1", "--export-history", "h.csv"} << O::ExportHistory << "h.csv"
        << false;
    // A missing or empty file, or a second one, makes the line invalid.
    QTest::newRow("export without file")
        << QStringList{"--export-history"} << O::Invalid << QString() << false;
    QTest::newRow("export empty joined")
        << QStringList{"--export-history="} << O::Invalid << QString() << false;
    QTest::newRow("export two files")
        << QStringList{"--export-history", "a", "b"} << O::Invalid << QString() << false;
    // --help decides the outcome whatever else is there, and leaves no file.
    QTest::newRow("help wins") << QStringList{"--export-history", "a", "--help"} << O::Help
                               << QString() << false;
    // A single dash is taken as a file name, here for the standard output.
    QTest::newRow("export to the standard output")
        << QStringList{"--export-history", "-"} << O::ExportHistory << "-" << false;
    // --force may come before or after the export and sets force; it is never taken as the file,
    // and without an export it is invalid.
    QTest::newRow("export forced, after")
        << QStringList{"--export-history", "a", "--force"} << O::ExportHistory << "a" << true;
    QTest::newRow("export forced, before")
        << QStringList{"--force", "--export-history=a"} << O::ExportHistory << "a" << true;
    // --force is no file name.
    QTest::newRow("export forced without file")
        << QStringList{"--export-history", "--force"} << O::Invalid << QString() << false;
    QTest::newRow("force alone") << QStringList{"--force"} << O::Invalid << QString() << false;
    QTest::newRow("force with a request")
        << QStringList{"--pause", "--force"} << O::Invalid << QString() << false;
}

void TestCommandLine::historyCommands()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Outcome, outcome);
    QFETCH(QString, file);
    QFETCH(bool, force);
    const CommandLine line = parseCommandLine(arguments);
    QCOMPARE(line.outcome, outcome);
    QCOMPARE(line.file, file);
    QCOMPARE(line.force, force);
    // The usage is checked on every row, for the export option with its FILE argument and for
    // --forget.
    const QString usage = usageText(QStringLiteral("velk"));
    QVERIFY(usage.contains(QLatin1String("--export-history FILE")));
    QVERIFY(usage.contains(QLatin1String("--forget")));
}

// Rows give arguments, the outcome, the request and a text the error must contain, empty where no
// error is allowed.
void TestCommandLine::parses_data()
{
    using O = CommandLine::Outcome;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<O>("outcome");
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("errorMentions");

    // No arguments run a plain start.
    QTest::newRow("nothing") << QStringList{} << O::Run << Request::Start << QString();
    // Each of these options alone runs with its own request; each row is named after its option.
    const std::pair<const char*, Request> options[] = {
        {"--exercise-now", Request::ExerciseNow},
        {"--exercises", Request::Exercises},
        {"--setup", Request::Setup},
        {"--week", Request::Week},
        {"--pause", Request::Pause},
        {"--resume", Request::Resume},
        {"--options", Request::Options},
        {"--manual", Request::Manual},
        {"--about", Request::About},
        {"--quit", Request::Quit},
    };
    for (const auto& [option, request] : options)
        QTest::newRow(option) << QStringList{option} << O::Run << request << QString();
    QTest::newRow("help") << QStringList{"--help"} << O::Help << Request::Start << QString();
    QTest::newRow("short help") << QStringList{"-h"} << O::Help << Request::Start << QString();
    // Help wins even over an option that would be refused.
    QTest::newRow("help wins") << QStringList{"--about", "--bad", "--help"} << O::Help
                               << Request::Start << QString();
    QTest::newRow("version") << QStringList{"--version"} << O::Version << Request::Start
                             << QString();
    // Anything else is invalid and the error quotes it: an unknown name, one dash, other letter
    // case, a value after "=", or a plain word.
    QTest::newRow("unknown") << QStringList{"--frobnicate"} << O::Invalid << Request::Start
                             << "--frobnicate";
    QTest::newRow("one dash") << QStringList{"-about"} << O::Invalid << Request::Start << "-about";
    QTest::newRow("case matters") << QStringList{"--About"} << O::Invalid << Request::Start
                                  << "--About";
    QTest::newRow("a value") << QStringList{"--about=yes"} << O::Invalid << Request::Start
                             << "--about=yes";
    QTest::newRow("a file") << QStringList{"notes.txt"} << O::Invalid << Request::Start
                            << "notes.txt";
    // Two options are refused together and quoted in order, space-separated; --version must stand
    // alone as well.
    QTest::newRow("two options") << QStringList{"--pause", "--about"} << O::Invalid
                                 << Request::Start << "--pause --about";
    QTest::newRow("version and more")
        << QStringList{"--version", "--quit"} << O::Invalid << Request::Start << "--version --quit";
    // An empty argument is quoted as two quote marks so the message still shows it.
    QTest::newRow("empty") << QStringList{""} << O::Invalid << Request::Start << "\"\"";
}

void TestCommandLine::parses()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Outcome, outcome);
    QFETCH(Request, request);
    QFETCH(QString, errorMentions);
    const CommandLine line = parseCommandLine(arguments);
    QCOMPARE(line.outcome, outcome);
    QCOMPARE(line.request, request);
    // An empty errorMentions means the error must be empty; otherwise it must contain the text,
    // and is printed when it does not.
    if (errorMentions.isEmpty())
        QVERIFY(line.error.isEmpty());
    else
        QVERIFY2(line.error.contains(errorMentions), qPrintable(line.error));
}

void TestCommandLine::qtOptionsArePassedOver_data()
{
    // QApplication takes its own options out of the arguments; VELK passes over them alike.
    using O = CommandLine::Outcome;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<O>("outcome");
    QTest::addColumn<Request>("request");

    // -session and its value are dropped, so the options left decide the outcome; two dashes work
    // as one.
    QTest::newRow("session restored")
        << QStringList{"-session", "10d2f3e4a5b6_c7"} << O::Run << Request::Start;
    QTest::newRow("session and an option")
        << QStringList{"--pause", "-session", "1a2b"} << O::Run << Request::Pause;
    QTest::newRow("two dashes") << QStringList{"--session", "1a2b", "--about"} << O::Run
                                << Request::About;
    // -platform, -display and -style take a value, apart or joined by "="; -reverse, -sync,
    // -nograb and -widgetcount take none.
    QTest::newRow("platform and display")
        << QStringList{"-platform", "xcb", "-display", ":1", "--setup"} << O::Run << Request::Setup;
    QTest::newRow("style joined") << QStringList{"-style=Fusion", "-reverse"} << O::Run
                                  << Request::Start;
    QTest::newRow("style apart") << QStringList{"-style", "Fusion", "--quit"} << O::Run
                                 << Request::Quit;
    QTest::newRow("flags") << QStringList{"-sync", "-nograb", "-widgetcount"} << O::Run
                           << Request::Start;
    // The value is Qt's, whatever it looks like.
    QTest::newRow("value like an option")
        << QStringList{"-session", "--quit"} << O::Run << Request::Start;
    // Help still wins among them.
    QTest::newRow("help among them")
        << QStringList{"-session", "1a2b", "--help"} << O::Help << Request::Start;
    // Without its value Qt leaves the option, so it is an argument VELK does not know.
    QTest::newRow("session without its id")
        << QStringList{"--about", "-session"} << O::Invalid << Request::Start;
    // A flag given a value, or a name that only looks like Qt's, is not passed over and makes the
    // line invalid.
    QTest::newRow("flag with a value")
        << QStringList{"-reverse=yes"} << O::Invalid << Request::Start;
    QTest::newRow("not Qt's") << QStringList{"-sessions", "1"} << O::Invalid << Request::Start;
    // Passing over Qt's options does not lift the one-option rule.
    QTest::newRow("two of VELK's still refused")
        << QStringList{"--pause", "-session", "1a2b", "--about"} << O::Invalid << Request::Start;
}

void TestCommandLine::qtOptionsArePassedOver()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Outcome, outcome);
    QFETCH(Request, request);
    const CommandLine line = parseCommandLine(arguments);
    QCOMPARE(line.outcome, outcome);
    QCOMPARE(line.request, request);
}

// Rows give arguments, the outcome and the on/off value; autostartOn stays false on every row that
// is not Autostart.
void TestCommandLine::autostartTakesOnOrOff_data()
{
    using O = CommandLine::Outcome;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<O>("outcome");
    QTest::addColumn<bool>("on");

    // Only the lower-case words on and off are taken, as the next argument or after "=".
    QTest::newRow("on") << QStringList{"--autostart", "on"} << O::Autostart << true;
    QTest::newRow("off") << QStringList{"--autostart", "off"} << O::Autostart << false;
    QTest::newRow("joined") << QStringList{"--autostart=off"} << O::Autostart << false;
    QTest::newRow("beside Qt's") << QStringList{"-display", ":1", "--autostart", "on"}
                                 << O::Autostart << true;
    // No value, an empty one, another word or upper case is invalid.
    QTest::newRow("no value") << QStringList{"--autostart"} << O::Invalid << false;
    QTest::newRow("empty joined") << QStringList{"--autostart="} << O::Invalid << false;
    QTest::newRow("other value") << QStringList{"--autostart", "yes"} << O::Invalid << false;
    QTest::newRow("letter case") << QStringList{"--autostart", "ON"} << O::Invalid << false;
    // --autostart must be the only VELK option, whichever side the other stands on, though Qt's
    // -display beside it is passed over.
    QTest::newRow("and another option")
        << QStringList{"--autostart", "on", "--quit"} << O::Invalid << false;
    QTest::newRow("after another option")
        << QStringList{"--quit", "--autostart", "on"} << O::Invalid << false;
    QTest::newRow("help wins") << QStringList{"--autostart", "on", "--help"} << O::Help << false;
}

void TestCommandLine::autostartTakesOnOrOff()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Outcome, outcome);
    QFETCH(bool, on);
    const CommandLine line = parseCommandLine(arguments);
    QCOMPARE(line.outcome, outcome);
    QCOMPARE(line.autostartOn, on);
    // The usage shows the option with both of its values.
    QVERIFY(usageText(QStringLiteral("velk")).contains(QLatin1String("--autostart on|off")));
}

void TestCommandLine::requestIsReadAsItArrives_data()
{
    // The bytes as the socket brings them, in pieces; what the reader makes of them.
    using S = RequestReader::State;
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<S>("state");
    QTest::addColumn<std::optional<Request>>("request");

    // A line exactly kMaxLine bytes long before its end still reads to Done; one byte more makes
    // it TooLong.
    const QByteArray longest(RequestReader::kMaxLine, 'a');
    // A request is its name with no dashes and a line end, LF or CR LF, and it may come in pieces,
    // empty ones included.
    QTest::newRow("word") << QList<QByteArray>{"about\n"} << S::Done
                          << std::optional<Request>(Request::About);
    QTest::newRow("word in pieces") << QList<QByteArray>{"ab", "", "ou", "t", "\n"} << S::Done
                                    << std::optional<Request>(Request::About);
    QTest::newRow("CR LF") << QList<QByteArray>{"quit\r\n"} << S::Done
                           << std::optional<Request>(Request::Quit);
    // Only the first line counts; the second line and the bytes after it do not change the
    // request.
    QTest::newRow("what follows the line is not read")
        << QList<QByteArray>{"pause\nresume\n", QByteArray(1000, 'x')} << S::Done
        << std::optional<Request>(Request::Pause);
    // A complete line that names no request, is empty, carries dashes or holds a NUL ends Done
    // with no request.
    QTest::newRow("unknown word") << QList<QByteArray>{"format-disk\n"} << S::Done
                                  << std::optional<Request>();
    QTest::newRow("empty line") << QList<QByteArray>{"\n"} << S::Done << std::optional<Request>();
    QTest::newRow("dashes are not sent")
        << QList<QByteArray>{"--about\n"} << S::Done << std::optional<Request>();
    QTest::newRow("NUL inside") << QList<QByteArray>{QByteArray("ab\0out\n", 7)} << S::Done
                                << std::optional<Request>();
    // Without a line end the reader keeps Reading.
    QTest::newRow("no line end yet")
        << QList<QByteArray>{"abo"} << S::Reading << std::optional<Request>();
    QTest::newRow("longest line") << QList<QByteArray>{longest, "\n"} << S::Done
                                  << std::optional<Request>();
    QTest::newRow("a byte too long")
        << QList<QByteArray>{longest, "a\n"} << S::TooLong << std::optional<Request>();
    // Too many bytes make it TooLong whether they come at once or in small pieces, and a line end
    // arriving after that changes nothing.
    QTest::newRow("too long at once")
        << QList<QByteArray>{QByteArray(1 << 20, 'a')} << S::TooLong << std::optional<Request>();
    QTest::newRow("too long in small pieces")
        << QList<QByteArray>(100, QByteArray("aaaa")) << S::TooLong << std::optional<Request>();
    QTest::newRow("nothing after too long counts")
        << QList<QByteArray>{QByteArray(100, 'a'), "\nabout\n"} << S::TooLong
        << std::optional<Request>();
}

void TestCommandLine::requestIsReadAsItArrives()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(RequestReader::State, state);
    QFETCH(std::optional<Request>, request);
    RequestReader reader;
    for (const QByteArray& piece : pieces) {
        // The socket is never asked for more than the reader wants.
        const QByteArray taken = piece.left(std::max<qsizetype>(reader.wanted(), 0));
        if (reader.state() == RequestReader::State::Reading)
            QVERIFY(reader.wanted() > 0 && reader.wanted() <= RequestReader::kMaxLine + 1);
        reader.take(taken);
    }
    QCOMPARE(reader.state(), state);
    QCOMPARE(reader.request(), request);
}

void TestCommandLine::requestsTravelByName()
{
    // Every option's request arrives as itself, and the usage names every option.
    const QString usage = usageText(QStringLiteral("velk"));
    for (Request request :
         {Request::ExerciseNow, Request::Exercises, Request::Setup, Request::Week, Request::Pause,
          Request::Resume, Request::Options, Request::Manual, Request::About, Request::Quit}) {
        // The wire name round-trips, and with two dashes it is the command-line option for the
        // same request.
        const QString name = requestWireName(request);
        QCOMPARE(requestFromWireName(name), std::optional<Request>(request));
        QCOMPARE(parseCommandLine({QStringLiteral("--") + name}).request, request);
        // The usage must list "--name" followed by a space, so a name that only begins a longer
        // option does not count.
        QVERIFY2(usage.contains(QStringLiteral("--") + name + QLatin1Char(' ')), qPrintable(name));
    }
    // A plain start reaches the running VELK as the exercise browser.
    QCOMPARE(requestFromWireName(requestWireName(Request::Start)),
             std::optional<Request>(Request::Exercises));
    // Unknown and empty names give no request.
    QCOMPARE(requestFromWireName(QStringLiteral("format-disk")), std::nullopt);
    QCOMPARE(requestFromWireName(QString()), std::nullopt);
    QVERIFY(usage.startsWith(QLatin1String("Usage: velk [OPTION]")));
    QVERIFY(usage.contains(QLatin1String("--help")));
    QVERIFY(usage.contains(QLatin1String("--version")));
}

// Rows give the user, the X11 display, the Wayland display and the expected key: "velk-", the
// user, "-", then the display with each ':' and '/' turned into '_'.
void TestCommandLine::instanceKeyNamesUserAndDesktop_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("x11");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("key");
    QTest::newRow("X display") << "1000"
                               << ":0"
                               << ""
                               << "velk-1000-_0";
    // The screen number after the display's dot is dropped, so ":0.0" keys like ":0" and
    // "host.example:10.0" ends in "_10", the host's own dot kept.
    QTest::newRow("screen number dropped") << "1000"
                                           << ":0.0"
                                           << ""
                                           << "velk-1000-_0";
    QTest::newRow("another display") << "1000"
                                     << ":1"
                                     << ""
                                     << "velk-1000-_1";
    QTest::newRow("another user") << "1001"
                                  << ":0"
                                  << ""
                                  << "velk-1001-_0";
    QTest::newRow("remote display") << "1000"
                                    << "host.example:10.0"
                                    << ""
                                    << "velk-1000-host.example_10";
    // A Wayland display wins over X11 when both are set; a socket path has each '/' turned into
    // '_'.
    QTest::newRow("Wayland first") << "1000"
                                   << ":0"
                                   << "wayland-0"
                                   << "velk-1000-wayland-0";
    QTest::newRow("Wayland socket path") << "1000"
                                         << ""
                                         << "/run/user/1000/wayland-1"
                                         << "velk-1000-_run_user_1000_wayland-1";
    // With neither display set the key ends in "none".
    QTest::newRow("no display") << "1000"
                                << ""
                                << ""
                                << "velk-1000-none";
}

void TestCommandLine::instanceKeyNamesUserAndDesktop()
{
    QFETCH(QString, user);
    QFETCH(QString, x11);
    QFETCH(QString, wayland);
    QFETCH(QString, key);
    QCOMPARE(instanceKey(user, x11, wayland), key);
}

// Runs the slots under a non-GUI application; the .moc include is needed because the Q_OBJECT
// class lives in this .cpp.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
