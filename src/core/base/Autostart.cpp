#include "Autostart.h"

#include "PlatformServices.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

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

QString desktopExecArgument(const QString& argument)
{
    // A carriage return is not among the key's reserved characters, but a line of the file
    // cannot hold one bare either.
    static const QString kReserved = QStringLiteral(" \t\n\r\"'\\><~|&;$*?#()`");
    const bool quoted =
        argument.isEmpty() || std::any_of(argument.cbegin(), argument.cend(),
                                          [](QChar c) { return kReserved.contains(c); });
    QString command;
    if (quoted)
        command += u'"';
    for (const QChar c : argument) {
        if (quoted && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            command += u'\\';
        if (c == u'%')
            command += u'%';
        command += c;
    }
    if (quoted)
        command += u'"';
    // The file's escapes of a string value, which a reader undoes before the quoting.
    QString value;
    for (const QChar c : command) {
        if (c == u'\\')
            value += QLatin1String("\\\\");
        else if (c == u'\n')
            value += QLatin1String("\\n");
        else if (c == u'\t')
            value += QLatin1String("\\t");
        else if (c == u'\r')
            value += QLatin1String("\\r");
        else
            value += c;
    }
    return value;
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
