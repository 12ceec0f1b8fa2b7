#include "core/base/Autostart.h"
#include "core/base/Paths.h"
#include "core/base/RuntimeError.h"
#include "core/base/UiLanguage.h"
#include "core/content/GetData.h"
#include "core/requests/CommandLine.h"
#include "database/History.h"
#include "ui/shell/Platform.h"
#include "ui/shell/Program.h"
#include "ui/shell/SingleInstance.h"
#include "ui/shell/SysTray.h"
#include "ui/shell/SystemServices.h"
#include "ui/shell/Translations.h"
#include "ui/shell/VelkApplication.h"
#include "ui/shell/frmSplash.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPointer>

#include <cstdio>
#include <optional>

namespace {

// Screen coordinates are absolute only on X11; under a Wayland session VELK runs through
// XWayland so that the character can be placed where it belongs.
void preferXcbUnderWayland()
{
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// The program's icon: the installation's icon file, which the tray shows again after a pause,
// or the built-in drawing when it is missing. The file's pictures spare the idle program the
// SVG renderer, which only the character needs.
QIcon programIcon(const QString& baseDir)
{
    const QIcon icon = readIconFile(resolvePath(baseDir, QStringLiteral("images\\velk.ico")));
    return icon.isNull() ? QIcon(QStringLiteral(":/velk/velk.svg")) : icon;
}

AutostartPlaces autostartPlaces()
{
    return AutostartPlaces::forThisPerson(QStringLiteral(VELK_SYSTEM_AUTOSTART_DIR));
}

// velk --autostart on|off: the person's choice, made without starting VELK.
int chooseAutostart(bool on)
{
    QtSettingsStore settings;
    AutostartChoice choice(Autostart(autostartPlaces(), autostartExec(runningProgramFile())),
                           settings);
    const QString problem = choice.choose(on);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "VELK: %s\n", qPrintable(problem));
        return 1;
    }
    const QString done =
        on ? QCoreApplication::translate("Autostart", "VELK will start when you log in.")
           : QCoreApplication::translate("Autostart", "VELK will not start when you log in.");
    std::puts(qPrintable(done));
    return 0;
}

// The first start of an installed VELK that could not set itself to start at login says so
// on screen, without holding anything up; it tries again at the next start.
void reportAutostartProblem(const QString& problem)
{
    std::fprintf(stderr, "VELK: cannot start at login: %s\n", qPrintable(problem));
    auto* box = new QMessageBox(
        QMessageBox::Warning, QStringLiteral("VELK"),
        QCoreApplication::translate("Autostart", "VELK could not set itself to start when you "
                                                 "log in."),
        QMessageBox::Ok);
    box->setInformativeText(problem);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

// Where the person's own options are kept; the installation's options are the defaults.
QString userOptionsFile()
{
    return QDir(userConfigurationFolder(QStringLiteral("VELK")))
        .filePath(QStringLiteral("options.xml"));
}

// The language of every text VELK shows: the option "Language", or else the desktop's.
QString startLanguage(GetData& store)
{
    return chooseLanguage(store.GetOption(QStringLiteral("Language")),
                          QLocale::system().uiLanguages(), availableLanguages(store.baseDir()));
}

void reportHistoryProblem(const QString& text)
{
    std::fprintf(stderr, "VELK: %s\n", qPrintable(text));
    std::fflush(stderr);
}

// velk --forget: every event of the history removed, whether VELK runs or not.
int forgetHistory()
{
    const Forgotten forgotten = forgetHistory(defaultHistoryPath(), QDate::currentDate());
    switch (forgotten.outcome) {
    case Forgotten::Outcome::Empty:
        std::puts(qPrintable(QCoreApplication::translate("History", "The history is empty.")));
        return 0;
    case Forgotten::Outcome::Cleared:
        std::puts(qPrintable(QCoreApplication::translate("History", "The history is cleared.")));
        return 0;
    case Forgotten::Outcome::Failed:
        break;
    }
    reportHistoryProblem(forgotten.error);
    return 1;
}

// velk --export-history FILE: the history as CSV; a missing history gives the header only.
int exportHistory(const QString& file, bool force)
{
    QString error;
    if (exportHistoryFile(defaultHistoryPath(), file,
                          force ? ExistingFile::Replace : ExistingFile::Keep, error))
        return 0;
    reportHistoryProblem(error);
    return 1;
}

// Before a display is opened, a broken options file can only be reported here.
class ConsoleMessages : public MessageBoxService {
public:
    void showMessage(const QString& text, const QString& caption) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    }
};

// --help, --version and a bad option are answered before anything else, without a display,
// in the language VELK would speak.
std::optional<int> answerAtOnce(int argc, char** argv, const QStringList& arguments,
                                const QString& programName)
{
    if (parseCommandLine(arguments).outcome == CommandLine::Outcome::Run)
        return std::nullopt;
    QCoreApplication core(argc, argv);
    ConsoleMessages messages;
    GetData store(
        findInstallationFolder(QDir::currentPath(), QCoreApplication::applicationDirPath()),
        messages, userOptionsFile());
    installTranslations(core, startLanguage(store), store.baseDir());
    // Parsed again now that the translations are in: the error is in the person's language.
    const CommandLine line = parseCommandLine(arguments);
    switch (line.outcome) {
    case CommandLine::Outcome::Help:
        std::fputs(qPrintable(usageText(programName)), stdout);
        return 0;
    case CommandLine::Outcome::Version:
        std::printf("VELK %s\n", VELK_VERSION);
        return 0;
    case CommandLine::Outcome::Invalid:
        std::fprintf(stderr, "%s: %s\n%s", qPrintable(programName), qPrintable(line.error),
                     qPrintable(usageText(programName)));
        return 2;
    case CommandLine::Outcome::Autostart:
        return chooseAutostart(line.autostartOn);
    case CommandLine::Outcome::Forget:
        return forgetHistory();
    case CommandLine::Outcome::ExportHistory:
        return exportHistory(line.file, line.force);
    case CommandLine::Outcome::Run:
        break;
    }
    return std::nullopt;
}

// Becomes the one VELK of this user and desktop, or hands the request to the one that runs;
// the status to end with, or nothing when this start is to become VELK.
std::optional<int> becomeOrHandOver(SingleInstance& instance, const InstancePlace& place,
                                    Request request)
{
    switch (instance.start(request)) {
    case SingleInstance::Start::HandedOver:
    case SingleInstance::Start::NoneToQuit:
        return 0;
    case SingleInstance::Start::NotTaken:
        std::fputs("VELK: the running VELK did not take the request\n", stderr);
        return 1;
    case SingleInstance::Start::NoFolder:
        // Nothing can tell whether a VELK runs: a request is refused rather than carried out
        // by a VELK of its own, which would be a second one (a "--pause" that starts reminders).
        if (request != Request::Start) {
            std::fprintf(stderr,
                         "VELK: --%s was not carried out: there is no private folder for the "
                         "socket (%s), so a running VELK cannot be reached\n",
                         qPrintable(requestWireName(request)), qPrintable(place.problem));
            return 1;
        }
        std::fprintf(stderr,
                     "VELK: no private folder for the socket (%s); this VELK cannot be reached "
                     "by later starts\n",
                     qPrintable(place.problem));
        break;
    case SingleInstance::Start::CannotListen:
        std::fprintf(stderr,
                     "VELK: cannot listen on %s; this VELK cannot be reached by later "
                     "starts\n",
                     qPrintable(instance.socketPath()));
        break;
    case SingleInstance::Start::LockHeldByOther: {
        // Said aloud, not only on the standard error, which a program started from a menu
        // or at login has nowhere to show: otherwise VELK would just never come.
        const QString problem =
            QStringLiteral("%1, which marks a running VELK, belongs to another user. VELK "
                           "cannot start while that user's program holds it; signing out and "
                           "in again ends it.")
                .arg(instance.lockPath());
        std::fprintf(stderr, "VELK: %s\n", qPrintable(problem));
        QMessageBox box(QMessageBox::Critical, QStringLiteral("VELK"), problem, QMessageBox::Ok);
        box.exec();
        return 1;
    }
    case SingleInstance::Start::Listening:
        if (!place.problem.isEmpty())
            std::fprintf(stderr, "VELK: %s; the socket is in %s\n", qPrintable(place.problem),
                         qPrintable(place.folder));
        break;
    }
    // Quitting a VELK that does not run is done already.
    if (request == Request::Quit)
        return 0;
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    preferXcbUnderWayland();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = parseCommandLine(arguments);
    const QString programName =
        argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QStringLiteral("velk");
    if (const std::optional<int> status = answerAtOnce(argc, argv, arguments, programName))
        return *status;

    VelkApplication app(argc, argv);
    const InstancePlace place = instancePlace();
    SingleInstance instance(place.folder, place.key);
    if (const std::optional<int> status = becomeOrHandOver(instance, place, line.request))
        return *status;

    QApplication::setApplicationName(QStringLiteral("VELK"));
    QApplication::setOrganizationName(QStringLiteral("VELK"));
    QApplication::setApplicationVersion(QStringLiteral(VELK_VERSION));
    // The program lives in the tray: closing a viewer must not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    // Every file is found relative to the installation folder; see findInstallationFolder.
    const QString baseDir = installationFolder();
    app.setBaseDir(baseDir);

    SystemServices system;

    // The installation's options are the defaults; the options dialog saves the user's own.
    GetData store(baseDir, system.messages, userOptionsFile());
    // Before any window or menu is made: each takes its texts as it is built.
    const QString language = startLanguage(store);
    installTranslations(app, language, baseDir);
    // The content's words, pictures, disclaimer and manual follow the same language.
    store.setLanguage(language);
    const QIcon icon = programIcon(baseDir);
    QApplication::setWindowIcon(icon);
    History history(defaultHistoryPath(), system.clock, &reportHistoryProblem);
    Program program(baseDir, system.services(), store, icon, &history);

    // An installed VELK starts at login unless the person said no; a build folder's never
    // sets itself to.
    const AutostartPlaces places = autostartPlaces();
    const QString autostartProblem =
        AutostartFirstStart(system.settings)
            .run(places, installedDesktopEntry(QCoreApplication::applicationDirPath()));
    if (!autostartProblem.isEmpty())
        reportAutostartProblem(autostartProblem);
    AutostartChoice autostart(
        Autostart(places, autostartExec(QCoreApplication::applicationFilePath())), system.settings);
    program.setAutostart(autostart);

    program.takeRequestsFrom(instance);
    program.requests().handle(line.request);

    // Gone once it has closed, with its picture and its window's buffer; so is what loading
    // freed meanwhile.
    QPointer<frmSplash> splash = new frmSplash(
        baseDir, [&program] { program.Load(); }, store.language());
    splash->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(splash, &QObject::destroyed, [] {
        // Pictures loaded by name stay in Qt's cache; those of start-up are not shown again.
        QPixmapCache::clear();
        releaseFreedMemory();
    });
    splash->show();
    const int status = app.exec();
    // The program ended before the splash closed.
    delete splash;
    return status;
}
