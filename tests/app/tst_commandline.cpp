/*
 * Tests the command-line parser, the wire names that carry a request to a running VELK, the usage
 * text and the instance key. parses() works through a data table. Each row gives the arguments,
 * the expected outcome and request, and a fragment the error must contain; an empty fragment means
 * no error is allowed. requestsTravelByName round-trips every request through its wire name.
 * instanceKeyNamesUserAndDesktop checks the key built from a user id and the X11 and Wayland
 * display names.
 */
#include "app/CommandLine.h"

#include <QtTest>

// Lets the outcome and request enums sit in QTest data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(CommandLine::Outcome)
Q_DECLARE_METATYPE(Request)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void parses_data();
    void parses();
    void requestsTravelByName();
    void instanceKeyNamesUserAndDesktop_data();
    void instanceKeyNamesUserAndDesktop();
};

void TestCommandLine::parses_data()
{
    using O = CommandLine::Outcome;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<O>("outcome");
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("errorMentions");

    QTest::newRow("nothing") << QStringList{} << O::Run << Request::Start << QString();
    // Every option that maps to a request. Each gets a row of its own, named after the option.
    const std::pair<const char*, Request> options[] = {
        {"--exercise-now", Request::ExerciseNow},
        {"--exercises", Request::Exercises},
        {"--setup", Request::Setup},
        {"--pause", Request::Pause},
        {"--resume", Request::Resume},
        {"--options", Request::Options},
        {"--manual", Request::Manual},
        {"--about", Request::About},
        {"--quit", Request::Quit},
    };
    for (const auto& [option, request] : options)
        QTest::newRow(option) << QStringList{option} << O::Run << request << QString();
    // Both spellings of help give Help, and the request stays Start.
    QTest::newRow("help") << QStringList{"--help"} << O::Help << Request::Start << QString();
    QTest::newRow("short help") << QStringList{"-h"} << O::Help << Request::Start << QString();
    // --help anywhere wins, even after another option and an unknown one; the error then stays
    // empty.
    QTest::newRow("help wins") << QStringList{"--about", "--bad", "--help"} << O::Help
                               << Request::Start << QString();
    // --version alone gives Version. With another option it is Invalid, as the row "version and
    // more" shows.
    QTest::newRow("version") << QStringList{"--version"} << O::Version << Request::Start
                             << QString();
    QTest::newRow("unknown") << QStringList{"--frobnicate"} << O::Invalid << Request::Start
                             << "--frobnicate";
    // Only exact double-dash names match. A single dash, other letter case, an =value or a bare
    // word is an error that names the argument.
    QTest::newRow("one dash") << QStringList{"-about"} << O::Invalid << Request::Start << "-about";
    QTest::newRow("case matters") << QStringList{"--About"} << O::Invalid << Request::Start
                                  << "--About";
    QTest::newRow("a value") << QStringList{"--about=yes"} << O::Invalid << Request::Start
                             << "--about=yes";
    QTest::newRow("a file") << QStringList{"notes.txt"} << O::Invalid << Request::Start
                            << "notes.txt";
    // At most one option is accepted. Two make the line invalid, and the error quotes both joined
    // by a space.
    QTest::newRow("two options") << QStringList{"--pause", "--about"} << O::Invalid
                                 << Request::Start << "--pause --about";
    QTest::newRow("version and more")
        << QStringList{"--version", "--quit"} << O::Invalid << Request::Start << "--version --quit";
    // An empty argument is quoted as "" in the error, so the message still shows something.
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
    // An empty expected fragment demands an empty error, which catches a stray error on a valid
    // line.
    if (errorMentions.isEmpty())
        QVERIFY(line.error.isEmpty());
    else
        QVERIFY2(line.error.contains(errorMentions), qPrintable(line.error));
}

void TestCommandLine::requestsTravelByName()
{
    // Every option's request arrives as itself, and the usage names every option.
    const QString usage = usageText(QStringLiteral("velk"));
    for (Request request :
         {Request::ExerciseNow, Request::Exercises, Request::Setup, Request::Pause, Request::Resume,
          Request::Options, Request::Manual, Request::About, Request::Quit}) {
        // The name is given without dashes; the command line adds "--" in front.
        const QString name = requestWireName(request);
        QCOMPARE(requestFromWireName(name), std::optional<Request>(request));
        QCOMPARE(parseCommandLine({QStringLiteral("--") + name}).request, request);
        // The trailing space checks that the usage lists the option as a whole word, not only as
        // the start of a longer one.
        QVERIFY2(usage.contains(QStringLiteral("--") + name + QLatin1Char(' ')), qPrintable(name));
    }
    // A plain start reaches the running VELK as the exercise browser.
    QCOMPARE(requestFromWireName(requestWireName(Request::Start)),
             std::optional<Request>(Request::Exercises));
    // Unknown and empty names give no request at all rather than a default.
    QCOMPARE(requestFromWireName(QStringLiteral("format-disk")), std::nullopt);
    QCOMPARE(requestFromWireName(QString()), std::nullopt);
    // The usage starts with the program name passed to usageText.
    QVERIFY(usage.startsWith(QLatin1String("Usage: velk [OPTION]")));
    QVERIFY(usage.contains(QLatin1String("--help")));
    QVERIFY(usage.contains(QLatin1String("--version")));
}

void TestCommandLine::instanceKeyNamesUserAndDesktop_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("x11");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("key");
    // The key is velk-<user>-<display> with each ':' turned into '_'. For example, ":0" gives
    // velk-1000-_0.
    QTest::newRow("X display") << "1000"
                               << ":0"
                               << ""
                               << "velk-1000-_0";
    // The screen number after the dot is dropped, so ":0.0" keys the same as ":0".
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
    // Only the trailing screen number goes; the dot inside the host name stays:
    // "host.example:10.0" gives host.example_10.
    QTest::newRow("remote display") << "1000"
                                    << "host.example:10.0"
                                    << ""
                                    << "velk-1000-host.example_10";
    // When both are set, the Wayland name is used and the X11 display is ignored.
    QTest::newRow("Wayland first") << "1000"
                                   << ":0"
                                   << "wayland-0"
                                   << "velk-1000-wayland-0";
    // Each '/' of a socket path becomes '_', while its dashes stay.
    QTest::newRow("Wayland socket path") << "1000"
                                         << ""
                                         << "/run/user/1000/wayland-1"
                                         << "velk-1000-_run_user_1000_wayland-1";
    // With neither display set, the key ends in "none".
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

// Runs the tests with a QCoreApplication, since no windows or fonts are needed.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
