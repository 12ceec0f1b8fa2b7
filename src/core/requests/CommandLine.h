#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What a start of the program asks of VELK: the running copy when there is one, else the copy
// that this start begins.
enum class Request {
    Start,       // no option: start VELK, or open the exercise browser in the running one
    ExerciseNow, // as "Exercise Now" in the tray menu
    Exercises,   // the exercise browser, as a double-click on the icon
    Setup,
    Week,
    Pause,
    Resume,
    Options,
    Manual,
    About,
    Quit,
};

struct CommandLine {
    enum class Outcome {
        Run,           // act on `request`
        Help,          // print the usage on standard output, end with status 0
        Version,       // print the version, end with status 0
        Invalid,       // print `error` and the usage on standard error, end with status 2
        Autostart,     // start VELK at login (`autostartOn`) or not; nothing else is started
        Forget,        // clear the history; nothing else is started
        ExportHistory, // write the history as CSV to `file` ("-": standard output), replacing
                       // an existing file only with `force`; nothing else is started
    };
    Outcome outcome = Outcome::Run;
    Request request = Request::Start;
    bool autostartOn = false;
    QString file;
    bool force = false;
    QString error;
};

// Reads the arguments after the program's name. One option at most; --help wins over the rest.
// Qt's own options ("-session ID", "-platform xcb", "-style=Fusion", ...) are passed over:
// QApplication takes them.
CommandLine parseCommandLine(const QStringList& arguments);

// The text that --help prints and a bad option follows with.
QString usageText(const QString& programName);

// A request as it travels to the running copy: its option name without the dashes
// ("about"); a plain start travels as the exercise browser it opens there.
QString requestWireName(Request request);
std::optional<Request> requestFromWireName(const QString& name);

// The name of the local socket through which one user's VELK on one desktop is reached: the
// desktop is the Wayland display when there is one, else the X display without its screen
// number (":0" and ":0.0" are the same desktop).
QString instanceKey(const QString& user, const QString& x11Display, const QString& waylandDisplay);
