#include "app/DesktopPresence.h"
#include "app/ProgramWindows.h"
#include "app/ShellTimers.h"
#include "app/SysTray.h"
#include "app/SystemServices.h"
#include "app/VelkApplication.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "base/Paths.h"
#include "base/RuntimeError.h"
#include "base/SystemClock.h"
#include "content/GetData.h"

#include <QDir>
#include <QFontDatabase>
#include <QIcon>

namespace {

// Screen coordinates are absolute only on X11; under a Wayland session VELK runs through
// XWayland so that the character can be placed where it belongs.
void preferXcbUnderWayland()
{
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

void registerBundledFonts(const QString& baseDir)
{
    const QDir fonts(resolvePath(baseDir, QStringLiteral("fonts")));
    const QStringList files = fonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                                              QDir::Files, QDir::Name);
    for (const QString& file : files)
        QFontDatabase::addApplicationFont(fonts.filePath(file));
}

} // namespace

int main(int argc, char** argv)
{
    preferXcbUnderWayland();
    VelkApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VELK"));
    QApplication::setOrganizationName(QStringLiteral("VELK"));
    QApplication::setApplicationVersion(QStringLiteral(VELK_VERSION));
    // The program lives in the tray: closing a viewer must not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    // Every file is found relative to the working directory: the installation folder.
    const QString baseDir = QDir::currentPath();
    app.setBaseDir(baseDir);
    registerBundledFonts(baseDir);

    SystemClock clock;
    SystemRandom random;
    QtMessageBox messages;
    QtSettingsStore settings;
    SystemBeeper beeper;
    DesktopOpener documents;
    DesktopPresence presence;
    const Services services{clock, random, messages, settings, beeper, documents, presence};

    GetData store(baseDir, messages);
    const QIcon builtInIcon(QStringLiteral(":/velk/velk.svg"));
    QApplication::setWindowIcon(builtInIcon);
    SysTray tray(baseDir, builtInIcon);
    MainTimer tmrMain;
    ProgramWindows windows(baseDir, services, store);
    frmMain main(services, store, windows, tray, tmrMain);
    windows.setMain(main);
    tray.attach(main);
    tmrMain.attach(main);

    frmSplash splash(baseDir, [&main] { main.Load(); });
    splash.show();
    return app.exec();
}
