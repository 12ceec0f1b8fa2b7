#include "Autostart.h"

#include "PlatformServices.h"

#include <QCoreApplication>
#include <QDir>

// What the first start and the person's choice do, the same on every system; how the entry is
// kept is each system's own (AutostartXdg.cpp, AutostartWindows.cpp).

namespace {

const QString kSettingsApplication = QStringLiteral("VELK");
const QString kSettingsSection = QStringLiteral("settings");
const QString kDecidedKey = QStringLiteral("Start At Login Decided");

bool isTrue(const QString& value)
{
    return value == QLatin1String("true");
}

} // namespace

AutostartFirstStart::AutostartFirstStart(SettingsStore& settings)
    : m_settings(settings)
{}

bool AutostartFirstStart::decided() const
{
    return isTrue(m_settings
                      .readSetting(kSettingsApplication, kSettingsSection, kDecidedKey,
                                   QStringLiteral("false"))
                      .toLower());
}

void AutostartFirstStart::recordDecided()
{
    m_settings.writeSetting(kSettingsApplication, kSettingsSection, kDecidedKey,
                            QStringLiteral("True"));
}

QString AutostartFirstStart::run(const AutostartPlaces& places, const QString& installedEntry)
{
    if (installedEntry.isEmpty() || decided())
        return {};
    const QString exec = desktopEntryExec(installedEntry);
    if (exec.isEmpty())
        return QCoreApplication::translate("Autostart", "%1 names no program to start.")
            .arg(QDir::toNativeSeparators(installedEntry));
    const Autostart autostart(places, exec);
    // A system-wide entry, or one the person made by hand, already does it.
    const QString problem = autostart.isOn() ? QString() : autostart.setOn(true);
    if (problem.isEmpty())
        recordDecided();
    return problem;
}

AutostartChoice::AutostartChoice(Autostart autostart, SettingsStore& settings)
    : m_autostart(std::move(autostart))
    , m_settings(settings)
{}

QString AutostartChoice::choose(bool on)
{
    const QString problem = m_autostart.setOn(on);
    if (problem.isEmpty())
        AutostartFirstStart(m_settings).recordDecided();
    return problem;
}
