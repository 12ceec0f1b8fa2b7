/*
 * Turns the program's arguments into one CommandLine outcome and formats the matching help. Qt's
 * own options are taken out first; then --help anywhere wins, then --autostart, --export-history
 * with an optional --force and --forget are tried, and whatever is left must be a single option
 * from kOptions. The same table gives the usage lines and the wire names that carry a request to a
 * VELK already running. instanceKey builds a file-name-safe key from the user and the desktop's
 * display.
 */
#include "CommandLine.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// One row of kOptions: the help text stays untranslated here and is only looked up in the
// "CommandLine" context when shown.
struct Option {
    const char* name; // without the leading dashes
    Request request;
    const char* help;
};

// In the order --help lists them, which is the tray menu's order.
const std::array<Option, 10> kOptions{{
    {"exercise-now", Request::ExerciseNow,
     QT_TRANSLATE_NOOP("CommandLine", "open the exercises now (as \"Exercise Now\")")},
    {"exercises", Request::Exercises,
     QT_TRANSLATE_NOOP("CommandLine", "browse the exercises by body area")},
    {"setup", Request::Setup, QT_TRANSLATE_NOOP("CommandLine", "open the workstation setup guide")},
    {"week", Request::Week, QT_TRANSLATE_NOOP("CommandLine", "show your week (as \"My Week\")")},
    {"pause", Request::Pause, QT_TRANSLATE_NOOP("CommandLine", "pause the reminders")},
    {"resume", Request::Resume, QT_TRANSLATE_NOOP("CommandLine", "resume the reminders")},
    {"options", Request::Options, QT_TRANSLATE_NOOP("CommandLine", "open the options")},
    {"manual", Request::Manual, QT_TRANSLATE_NOOP("CommandLine", "open the user manual")},
    {"about", Request::About, QT_TRANSLATE_NOOP("CommandLine", "show the about box")},
    {"quit", Request::Quit, QT_TRANSLATE_NOOP("CommandLine", "end the running VELK")},
}};

// The context must be the one the QT_TRANSLATE_NOOP marks use, or the lookup finds no translation
// and returns the English text.
QString translated(const char* text)
{
    return QCoreApplication::translate("CommandLine", text);
}

// Only the two-dash form counts and the match is exact and case-sensitive, so "-pause", "--Pause"
// and "--" alone all give no request.
std::optional<Request> requestFromOption(const QString& argument)
{
    if (!argument.startsWith(QLatin1String("--")))
        return std::nullopt;
    const QString name = argument.mid(2);
    for (const Option& option : kOptions) {
        if (name == QLatin1String(option.name))
            return option.request;
    }
    return std::nullopt;
}

// Qt's own options, which QApplication takes out of the arguments before VELK sees them: a
// session manager restores a program with "-session ID", and "-platform", "-display" or
// "-style" are every Qt program's. Each is also taken with two dashes, as Qt does.
struct QtOption {
    const char* name; // with one leading dash
    enum Form { Flag, Value, ValueOrJoined } form;
};

// A Value option takes the next argument; a ValueOrJoined one also takes "=value" in the same
// argument; a Flag stands alone.
const std::array<QtOption, 24> kQtOptions{{
    {"-platform", QtOption::Value},
    {"-platformpluginpath", QtOption::Value},
    {"-platformtheme", QtOption::Value},
    {"-plugin", QtOption::Value},
    {"-qwindowgeometry", QtOption::Value},
    {"-geometry", QtOption::Value},
    {"-qwindowtitle", QtOption::Value},
    {"-title", QtOption::Value},
    {"-qwindowicon", QtOption::Value},
    {"-icon", QtOption::Value},
    {"-session", QtOption::Value},
    {"-display", QtOption::Value},
    {"-name", QtOption::Value},
    {"-visual", QtOption::Value},
    {"-style", QtOption::ValueOrJoined},
    {"-stylesheet", QtOption::ValueOrJoined},
    {"-qmljsdebugger", QtOption::ValueOrJoined},
    {"-reverse", QtOption::Flag},
    {"-widgetcount", QtOption::Flag},
    {"-testability", QtOption::Flag},
    {"-sync", QtOption::Flag},
    {"-nograb", QtOption::Flag},
    {"-dograb", QtOption::Flag},
    {"-qdebug", QtOption::Flag},
}};

// How many arguments from `index` on are one of Qt's options: 0 when the argument is not one,
// 1 for a flag or a joined value ("-style=Fusion"), 2 with the value that follows.
qsizetype qtOptionLength(const QStringList& arguments, qsizetype index)
{
    QString argument = arguments.at(index);
    // Dropping one dash makes "--style=Fusion" into "-style=Fusion", which the table then matches
    // as a joined value and counts as 1.
    if (argument.startsWith(QLatin1String("--")))
        argument.remove(0, 1);
    for (const QtOption& option : kQtOptions) {
        const QLatin1String name(option.name);
        // The joined form is tried before the exact name, so "-style=Fusion" is caught here while
        // a bare "-style" falls through and takes the argument after it.
        if (option.form == QtOption::ValueOrJoined && argument.startsWith(name + u'='))
            return 1;
        if (argument != name)
            continue;
        if (option.form == QtOption::Flag)
            return 1;
        // Without its value Qt leaves the option alone, and so VELK does not take it either.
        return index + 1 < arguments.size() ? 2 : 0;
    }
    return 0;
}

// The arguments that are VELK's, Qt's own taken out.
QStringList withoutQtOptions(const QStringList& arguments)
{
    QStringList own;
    for (qsizetype i = 0; i < arguments.size();) {
        const qsizetype length = qtOptionLength(arguments, i);
        if (length == 0)
            own << arguments.at(i);
        // At least one step, so a kept argument still advances; a 2 skips the value too:
        // {"-session", "ID", "--pause"} leaves {"--pause"}.
        i += std::max<qsizetype>(length, 1);
    }
    return own;
}

CommandLine invalid(QString error)
{
    CommandLine line;
    line.outcome = CommandLine::Outcome::Invalid;
    line.error = std::move(error);
    return line;
}

} // namespace

CommandLine parseCommandLine(const QStringList& allArguments)
{
    QStringList arguments = withoutQtOptions(allArguments);
    const auto isHelp = [](const QString& a) {
        return a == QLatin1String("--help") || a == QLatin1String("-h");
    };
    // Help is checked before anything else, so it wins even beside arguments that would otherwise
    // be refused; an argument eaten as a Qt option's value is no longer seen here.
    if (std::any_of(arguments.begin(), arguments.end(), isHelp)) {
        CommandLine line;
        line.outcome = CommandLine::Outcome::Help;
        return line;
    }
    // --autostart takes its value apart or joined: "--autostart off", "--autostart=off".
    const QLatin1String autostart("--autostart");
    if (!arguments.isEmpty() && (arguments.first() == autostart ||
                                 arguments.first().startsWith(QLatin1String("--autostart=")))) {
        QStringList words = arguments;
        if (words.first() != autostart) {
            // The "=" is skipped by the +1, so "--autostart=off" becomes the words {"--autostart",
            // "off"}, the same as the separate form.
            words[0] = words.first().mid(autostart.size() + 1);
            words.prepend(autostart);
        }
        if (words.size() == 2 &&
            (words.at(1) == QLatin1String("on") || words.at(1) == QLatin1String("off"))) {
            CommandLine line;
            line.outcome = CommandLine::Outcome::Autostart;
            line.autostartOn = words.at(1) == QLatin1String("on");
            return line;
        }
        // One or two words with a wrong or missing value are refused here; "--autostart" alone
        // quotes an empty value. Three or more words fall through and are refused below as more
        // than one option.
        if (words.size() <= 2)
            return invalid(translated(QT_TRANSLATE_NOOP("CommandLine",
                                                        "--autostart takes on or off, not \"%1\""))
                               .arg(words.value(1)));
    }
    // The history's two commands work on its file directly, whether VELK runs or not.
    const QLatin1String exportHistory("--export-history");
    const auto isExport = [&exportHistory](const QString& argument) {
        return argument == exportHistory || argument.startsWith(exportHistory + u'=');
    };
    // --force lets the export replace an existing file; it goes before or after the rest.
    const QLatin1String force("--force");
    bool forced = false;
    // --force counts only as the first argument before an export or the last after one; anywhere
    // else it stays and the count check refuses the line. {"--export-history", "f", "--force"}
    // becomes {"--export-history", "f"} with forced set.
    if (arguments.size() >= 2 && arguments.first() == force && isExport(arguments.at(1))) {
        arguments.removeFirst();
        forced = true;
    } else if (arguments.size() >= 2 && arguments.last() == force && isExport(arguments.first())) {
        arguments.removeLast();
        forced = true;
    }
    if (!arguments.isEmpty() && isExport(arguments.first())) {
        QStringList words = arguments;
        if (words.first() != exportHistory) {
            words[0] = words.first().mid(exportHistory.size() + 1);
            words.prepend(exportHistory);
        }
        // "-" passes as a file name (standard output, per the usage text); an empty joined value,
        // "--export-history=", is refused below.
        if (words.size() == 2 && !words.at(1).isEmpty()) {
            CommandLine line;
            line.outcome = CommandLine::Outcome::ExportHistory;
            line.file = words.at(1);
            line.force = forced;
            return line;
        }
        if (words.size() < 2 || words.at(1).isEmpty())
            return invalid(translated(
                QT_TRANSLATE_NOOP("CommandLine", "--export-history takes the file to write")));
    }
    // --forget takes no value and must stand alone.
    if (arguments.size() == 1 && arguments.first() == QLatin1String("--forget")) {
        CommandLine line;
        line.outcome = CommandLine::Outcome::Forget;
        return line;
    }
    // Any combination not taken above is refused, with the whole remaining line quoted.
    if (arguments.size() > 1)
        return invalid(
            translated(QT_TRANSLATE_NOOP("CommandLine", "one option at a time, not \"%1\""))
                .arg(arguments.join(QLatin1Char(' '))));
    CommandLine line;
    // With no arguments the line is returned as default-constructed, outcome and request
    // untouched.
    if (arguments.isEmpty())
        return line;
    const QString& argument = arguments.first();
    if (argument == QLatin1String("--version")) {
        line.outcome = CommandLine::Outcome::Version;
        return line;
    }
    const std::optional<Request> request = requestFromOption(argument);
    if (!request)
        return invalid(
            translated(QT_TRANSLATE_NOOP("CommandLine", "unknown option \"%1\"")).arg(argument));
    line.request = *request;
    return line;
}

QString usageText(const QString& programName)
{
    QString text = QCoreApplication::translate(
                       "CommandLine", "Usage: %1 [OPTION]\n"
                                      "Starts VELK, or hands the option to the VELK that already "
                                      "runs on this desktop.\n"
                                      "Without an option, a running VELK opens the exercise "
                                      "browser.\n\n")
                       .arg(programName);
    // The column is 16 wide after a two-space indent, so help texts start at column 18; an option
    // of exactly 16 characters also moves its text to the next line. "--exercise-now" (14) is
    // padded to 16, while "--export-history FILE [--force]" gets its own line followed by 18
    // spaces.
    const auto line = [&text](const QString& option, const char* help) {
        // An option too long for its column has its text on the next line.
        const QString column =
            option.size() < 16 ? option.leftJustified(16) : option + u'\n' + QString(18, u' ');
        text += QStringLiteral("  %1%2\n").arg(column, translated(help));
    };
    for (const Option& option : kOptions)
        line(QStringLiteral("--") + QLatin1String(option.name), option.help);
    line(QStringLiteral("--autostart on|off"),
         QT_TRANSLATE_NOOP("CommandLine", "start VELK when you log in, or not"));
    line(QStringLiteral("--export-history FILE [--force]"),
         QT_TRANSLATE_NOOP("CommandLine",
                           "write the history of what VELK did as CSV to FILE, a new file (- "
                           "for the standard output); --force replaces an existing FILE"));
    line(QStringLiteral("--forget"),
         QT_TRANSLATE_NOOP("CommandLine", "clear the history of what VELK did"));
    line(QStringLiteral("--help"), QT_TRANSLATE_NOOP("CommandLine", "show this text"));
    line(QStringLiteral("--version"), QT_TRANSLATE_NOOP("CommandLine", "show the version"));
    return text;
}

// Start has no row in kOptions and travels as "exercises", so a plain start handed to a running
// VELK opens the exercise browser; a request with no row gives an empty name.
QString requestWireName(Request request)
{
    if (request == Request::Start)
        return QStringLiteral("exercises");
    for (const Option& option : kOptions) {
        if (option.request == request)
            return QLatin1String(option.name);
    }
    return {};
}

// The inverse through the same table; "exercises" comes back as Exercises, not Start.
std::optional<Request> requestFromWireName(const QString& name)
{
    return requestFromOption(QStringLiteral("--") + name);
}

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// ":0.1" becomes ":0"; anything that does not end in ":<digits>.<digits>" stays as it is.
QString withoutScreenNumber(const QString& display)
{
    // i walks back over the trailing digits. For ":0.1", i stops at 3, the dot sits at 2, j stops
    // at 1 where ':' is found, and left(2) gives ":0". ":0" has no dot and "0.1" has no colon, so
    // both stay unchanged.
    qsizetype i = display.size();
    while (i > 0 && isDigit(display[i - 1]))
        --i;
    if (i == display.size() || i == 0 || display[i - 1] != u'.')
        return display;
    const qsizetype dot = i - 1;
    qsizetype j = dot;
    while (j > 0 && isDigit(display[j - 1]))
        --j;
    if (j == dot || j == 0 || display[j - 1] != u':')
        return display;
    return display.left(dot);
}

// The key becomes a file name: letters, digits and a few marks are kept, the rest become "_".
QString fileNameSafe(QString text)
{
    // Only ASCII letters count as letters; any other character, accented ones and ':' included,
    // becomes "_".
    for (QChar& c : text) {
        const bool safe = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || isDigit(c) ||
                          c == u'_' || c == u'.' || c == u'-';
        if (!safe)
            c = u'_';
    }
    return text;
}

} // namespace

// A Wayland display is used as it is; only the X11 value loses its screen number. User "me" on X11
// ":0.1" gives "velk-me-_0"; with neither display set the key ends in "none".
QString instanceKey(const QString& user, const QString& x11Display, const QString& waylandDisplay)
{
    QString display = waylandDisplay;
    if (display.isEmpty()) {
        display = x11Display;
        // host:display.screen: the screen number does not make another desktop.
        display = withoutScreenNumber(display);
    }
    const QString safeUser = fileNameSafe(user);
    const QString safeDisplay = fileNameSafe(display);
    return QStringLiteral("velk-%1-%2").arg(safeUser, safeDisplay.isEmpty() ? "none" : safeDisplay);
}
