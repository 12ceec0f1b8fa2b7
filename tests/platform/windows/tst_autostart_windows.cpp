// Starting at login on Windows: the Run value in the registry, the Task Manager's switch, and
// the first start of an installed copy. Each test works under a key of its own.
#include "Fakes.h"

#include "core/base/Autostart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <windows.h>

namespace {

const QString kUser = QStringLiteral("HKEY_CURRENT_USER\\");

// A Run key and a StartupApproved key of its own, removed at the end.
struct Registry {
    QString root = QStringLiteral("Software\\VELK tests\\") +
                   QUuid::createUuid().toString(QUuid::WithoutBraces);
    ~Registry() { RegDeleteTreeW(HKEY_CURRENT_USER, root.toStdWString().c_str()); }

    AutostartPlaces places() const
    {
        AutostartPlaces places;
        places.personalEntry = kUser + root + QStringLiteral("\\Run");
        places.switchedOffEntries = kUser + root + QStringLiteral("\\StartupApproved\\Run");
        return places;
    }
    // The Run value, or a null string when there is none.
    QString runValue() const
    {
        const std::wstring key = (root + QStringLiteral("\\Run")).toStdWString();
        wchar_t text[1024];
        DWORD size = sizeof text;
        if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"VELK", RRF_RT_REG_SZ, nullptr, text,
                         &size) != ERROR_SUCCESS)
            return {};
        return QString::fromWCharArray(text);
    }
    // What the Task Manager writes when the entry is switched on (2) or off (3).
    void markStartup(BYTE state) const
    {
        BYTE value[12] = {state};
        const std::wstring key = (root + QStringLiteral("\\StartupApproved\\Run")).toStdWString();
        QCOMPARE(RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"VELK", REG_BINARY, value,
                                 sizeof value),
                 ERROR_SUCCESS);
    }
};

const QString kCommand =
    QStringLiteral("\"C:\\Users\\Ann Lee\\AppData\\Local\\Programs\\VELK\\velk.exe\"");

} // namespace

class TestAutostartWindows : public QObject {
    Q_OBJECT

private slots:
    void theRunValueFollowsTheChoice();
    void theTaskManagersSwitchIsHonoured_data();
    void theTaskManagersSwitchIsHonoured();
    void anInstalledCopyStartsAtLoginOnce();
    void aKeyThatCannotBeWrittenIsReported();
    void thePersonsKeysAreTheRunKeys();
};

void TestAutostartWindows::theRunValueFollowsTheChoice()
{
    Registry registry;
    const Autostart autostart(registry.places(), kCommand);
    QVERIFY(!autostart.isOn());
    QCOMPARE(autostart.setOn(true), QString());
    QVERIFY(autostart.isOn());
    QCOMPARE(registry.runValue(), kCommand);
    QCOMPARE(autostart.setOn(false), QString());
    QVERIFY(!autostart.isOn());
    QVERIFY(registry.runValue().isNull());
    // Off when it is off already is no error.
    QCOMPARE(autostart.setOn(false), QString());
}

void TestAutostartWindows::theTaskManagersSwitchIsHonoured_data()
{
    QTest::addColumn<int>("mark");
    QTest::addColumn<bool>("on");
    QTest::newRow("switched off") << 3 << false;
    QTest::newRow("switched on") << 2 << true;
}

void TestAutostartWindows::theTaskManagersSwitchIsHonoured()
{
    QFETCH(int, mark);
    QFETCH(bool, on);
    Registry registry;
    const Autostart autostart(registry.places(), kCommand);
    QCOMPARE(autostart.setOn(true), QString());
    registry.markStartup(BYTE(mark));
    QCOMPARE(autostart.isOn(), on);
    // Choosing it in VELK's options wins over an earlier switch in the Task Manager.
    QCOMPARE(autostart.setOn(true), QString());
    QVERIFY(autostart.isOn());
}

void TestAutostartWindows::anInstalledCopyStartsAtLoginOnce()
{
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("velk.exe"));
    QVERIFY(QFile(program).open(QIODevice::WriteOnly));
    // Without its uninstaller beside it, the copy is a build folder's.
    QCOMPARE(installedDesktopEntry(folder.path()), QString());
    QVERIFY(QFile(folder.filePath(QStringLiteral("Uninstall.exe"))).open(QIODevice::WriteOnly));
    const QString entry = installedDesktopEntry(folder.path());
    QCOMPARE(entry, program);

    Registry registry;
    MemorySettings settings;
    AutostartFirstStart first(settings);
    QCOMPARE(first.run(registry.places(), entry), QString());
    const QString command = u'"' + QDir::toNativeSeparators(program) + u'"';
    QCOMPARE(registry.runValue(), command);
    QCOMPARE(autostartExec(program), command);
    QVERIFY(first.decided());

    // The person switched it off since: a later start leaves it so.
    QCOMPARE(Autostart(registry.places(), command).setOn(false), QString());
    QCOMPARE(first.run(registry.places(), entry), QString());
    QVERIFY(registry.runValue().isNull());
}

void TestAutostartWindows::aKeyThatCannotBeWrittenIsReported()
{
    AutostartPlaces places;
    places.personalEntry =
        QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
    const Autostart autostart(places, kCommand);
    QVERIFY(!autostart.setOn(true).isEmpty());
    QVERIFY(!autostart.isOn());
    MemorySettings settings;
    AutostartChoice choice(autostart, settings);
    QVERIFY(!choice.choose(true).isEmpty());
    // A failure is not taken for the person's choice.
    QVERIFY(!AutostartFirstStart(settings).decided());
}

void TestAutostartWindows::thePersonsKeysAreTheRunKeys()
{
    const AutostartPlaces places = AutostartPlaces::forThisPerson(QString());
    QCOMPARE(
        places.personalEntry,
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"));
    QCOMPARE(places.switchedOffEntries,
             QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\"
                            "Explorer\\StartupApproved\\Run"));
    QVERIFY(places.systemEntries.isEmpty());
    QVERIFY(runningProgramFile().endsWith(QLatin1String("tst_autostart_windows.exe")));
}

QTEST_GUILESS_MAIN(TestAutostartWindows)
#include "tst_autostart_windows.moc"
