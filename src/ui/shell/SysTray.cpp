/*
 * Puts the program's icon and popup menu on the desktop and passes every menu choice and icon
 * click to frmMain through a RequestDispatcher. The constructor builds the menu and shows the
 * built-in icon. attach then wires the actions, and until it runs, choose and clicked drop
 * everything. Changes to the icon, tip and menu go either to Qt's own icon or, once a later
 * StatusNotifierItem host has taken over, to that host through the laterHost functions.
 */
#include "SysTray.h"

#include "Platform.h"
#include "core/reminders/frmMain.h"
#include "core/requests/RequestDispatcher.h"

#include "core/base/Paths.h"
#include "ui/screens/ScreenPictures.h"

#include <QAction>
#include <QDebug>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// Tray icons and window frames show at most 48 pixels, twice that on a high-density screen;
// the large picture an icon file also holds would be kept for nothing.
constexpr int kLargestIconPicture = 96;

void addIconPictures(QIcon& icon, const QString& path, qreal devicePixelRatio)
{
    QImageReader reader(path);
    // A count of zero still gets one read, for a file whose format does not report how many
    // pictures it holds.
    const int count = std::max(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        reader.jumpToImage(i);
        // Pictures wider than 96 pixels are skipped before decoding. In an .ico holding 16, 32, 48
        // and 256-pixel pictures, only the first three are read.
        if (reader.size().width() > kLargestIconPicture)
            continue;
        QImage image = reader.read();
        // The ratio sets the picture's logical size: a 64-pixel picture at ratio 2.0 serves as a
        // 32-pixel icon on a high-density screen.
        image.setDevicePixelRatio(devicePixelRatio);
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
}

} // namespace

QIcon readIconFile(const QString& path)
{
    QIcon icon;
    if (!QFileInfo(path).isFile())
        return icon;
    addIconPictures(icon, path, 1.0);
    const QString highDensity = pictureFileForRatio(path, screensDevicePixelRatio());
    // When the lookup gives back the same path, the file is not read a second time.
    if (highDensity != path)
        addIconPictures(icon, highDensity, 2.0);
    return icon;
}

SysTray::SysTray(const QString& baseDir, const QIcon& builtInIcon, QObject* parent)
    : QObject(parent)
    , m_baseDir(baseDir)
    , m_icon(builtInIcon)
{
    // The tray kind is fixed here, once. Only the embedded kind watches for a StatusNotifierItem
    // host that appears later.
    m_kind = trayKindInUse();
    createActions();
    m_trayIcon.setIcon(m_icon);
    m_trayIcon.setContextMenu(&m_mnuMain);
    connect(&m_trayIcon, &QSystemTrayIcon::activated, this, &SysTray::iconActivated);
    if (m_kind == TrayKind::Embedded)
        watchForLaterHost();
}

SysTray::~SysTray() = default;

void SysTray::createActions()
{
    m_mnuExercise = m_mnuMain.addAction(tr("Exercise Now"));
    QFont bold = m_mnuExercise->font();
    bold.setBold(true);
    m_mnuExercise->setFont(bold);
    // The bold first entry is also the menu's default action.
    m_mnuMain.setDefaultAction(m_mnuExercise);
    m_mnuSetup = m_mnuMain.addAction(tr("Workstation Setup"));
    m_mnuWeek = m_mnuMain.addAction(tr("My Week"));
    m_mnuMain.addSeparator();
    // This is only the starting caption; setEnableCaption replaces it later.
    m_mnuEnable = m_mnuMain.addAction(tr("Disable"));
    m_mnuQuiet.setTitle(tr("Quiet"));
    m_mnuMain.addMenu(&m_mnuQuiet);
    m_mnuOptions = m_mnuMain.addAction(tr("Options"));
    m_mnuMain.addSeparator();
    m_mnuHelp = m_mnuMain.addAction(tr("Help"));
    m_mnuAbout = m_mnuMain.addAction(tr("About VELK"));
    m_mnuMain.addSeparator();
    m_mnuExit = m_mnuMain.addAction(tr("Exit VELK"));
}

void SysTray::attach(frmMain& main, RequestDispatcher& gate)
{
    m_main = &main;
    m_gate = &gate;
    connect(m_mnuExercise, &QAction::triggered, this,
            [this] { choose(&frmMain::mnuExercise_Click); });
    connect(m_mnuSetup, &QAction::triggered, this, [this] { choose(&frmMain::mnuSetup_Click); });
    connect(m_mnuWeek, &QAction::triggered, this, [this] { choose(&frmMain::mnuWeek_Click); });
    connect(m_mnuEnable, &QAction::triggered, this, [this] { choose(&frmMain::mnuEnable_Click); });
    connect(m_mnuOptions, &QAction::triggered, this,
            [this] { choose(&frmMain::mnuOptions_Click); });
    connect(m_mnuHelp, &QAction::triggered, this, [this] { choose(&frmMain::mnuHelp_Click); });
    connect(m_mnuAbout, &QAction::triggered, this, [this] { choose(&frmMain::mnuAbout_Click); });
    connect(m_mnuExit, &QAction::triggered, this, [this] { choose(&frmMain::mnuExit_Click); });

    // A while without reminders; they come back by themselves.
    const auto quietFor = [this](const QString& caption, int minutes) {
        // Each entry captures its own minutes by value, so 30, 60 and 120 reach quietForMinutes
        // after this function has returned.
        connect(m_mnuQuiet.addAction(caption), &QAction::triggered, this,
                [this, minutes] { choose([minutes](frmMain& m) { m.quietForMinutes(minutes); }); });
    };
    quietFor(tr("For 30 Minutes"), 30);
    quietFor(tr("For 1 Hour"), 60);
    quietFor(tr("For 2 Hours"), 120);
    connect(m_mnuQuiet.addAction(tr("Until Tomorrow")), &QAction::triggered, this,
            [this] { choose([](frmMain& m) { m.quietUntilTomorrow(); }); });
    m_mnuQuiet.addSeparator();
    m_mnuQuietEnd = m_mnuQuiet.addAction(tr("End Quiet"));
    // End Quiet starts disabled; setQuiet(true) is what enables it.
    m_mnuQuietEnd->setEnabled(false);
    connect(m_mnuQuietEnd, &QAction::triggered, this,
            [this] { choose([](frmMain& m) { m.quietUntil({}); }); });
}

void SysTray::choose(void (frmMain::*handler)())
{
    // Choices made before attach are dropped. The queued call captures the main window's pointer
    // itself, so it does not reach back through this tray.
    if (m_main && m_gate)
        m_gate->handle([main = m_main, handler] { (main->*handler)(); });
}

void SysTray::choose(std::function<void(frmMain&)> handler)
{
    if (m_main && m_gate)
        m_gate->handle([main = m_main, handler = std::move(handler)] { handler(*main); });
}

void SysTray::clicked(TrayClick click)
{
    if (m_main && m_gate)
        m_gate->handle([main = m_main, click] { main->trayIconClicked(click); });
}

void SysTray::addIcon(const QString& tip)
{
    // Without a notification area the program runs on; Qt shows the icon once a tray
    // host appears. Meanwhile the command line and the launcher reach it.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        const QString text =
            tr("VELK: this desktop has no notification area (system tray), so VELK runs "
               "without its icon until one starts. Reach it from the launcher's actions "
               "or the command line: velk --exercises, --setup, --pause, --resume, "
               "--options, --about, --quit (velk --help lists them all).");
        // The message goes to standard error and is flushed at once, so it appears even though the
        // program runs on without a window.
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::fflush(stderr);
    }
    m_tip = tip;
    m_trayIcon.setToolTip(tip);
    m_trayIcon.setIcon(m_icon);
    m_trayIcon.show();
    m_iconAdded = true;
    // A host that registered while the program was starting.
    if (m_kind == TrayKind::Embedded)
        hostMayHaveCome();
}

void SysTray::setIconFile(const QString& relativePath)
{
    const QString path = resolvePath(m_baseDir, relativePath);
    const QIcon icon = readIconFile(path);
    // A missing file, or one with no readable picture, gives a null icon, and the icon shown so
    // far is kept.
    if (icon.isNull()) {
        qWarning().noquote() << QStringLiteral(
                                    "VELK: cannot load the tray icon %1; the icon stays as it was")
                                    .arg(path);
        return;
    }
    m_icon = icon;
    // While a later host takes the icon, Qt's own icon is left untouched.
    if (laterHostTakesIcon())
        return;
    m_trayIcon.setIcon(m_icon);
}

void SysTray::setTip(const QString& tip)
{
    m_tip = tip;
    if (laterHostTakesTip())
        return;
    m_trayIcon.setToolTip(tip);
}

void SysTray::setEnableCaption(const QString& caption)
{
    m_mnuEnable->setText(caption);
    // Each change to the menu is reported to the later host, if there is one.
    laterHostMenuChanged();
}

void SysTray::setQuiet(bool quiet)
{
    if (m_mnuQuietEnd)
        m_mnuQuietEnd->setEnabled(quiet);
    laterHostMenuChanged();
}

void SysTray::removeIcon()
{
    // The menu is closed first, so an open popup does not stay on screen after the icon has gone.
    m_mnuMain.close();
    m_trayIcon.hide();
    dropLaterHost();
    m_iconAdded = false;
}

void SysTray::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    // The right button's menu is the context menu, which Qt opens itself.
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        // A single click reaches the main window as TrayClick::Click; any other reason not listed
        // here is ignored.
        clicked(TrayClick::Click);
        break;
    case QSystemTrayIcon::DoubleClick:
        clicked(TrayClick::DoubleClick);
        break;
    case QSystemTrayIcon::MiddleClick:
        clicked(TrayClick::MiddleClick);
        break;
    default:
        break;
    }
}
