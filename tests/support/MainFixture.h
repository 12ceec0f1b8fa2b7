#pragma once

// A main window over a small installation folder, every service faked, and time stepped by
// hand: the schedule's tests share it.

#include "Fakes.h"

#include "core/content/GetData.h"
#include "core/history/HistoryEvent.h"
#include "core/reminders/frmMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

inline void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Which options the options file holds besides the interval and the extra ones: those VELK
// ships (the considerate reminders switched on, as the installation's file does) or only the
// classic three, the newer options left out.
enum class OptionsFile { Shipped, ClassicOnly };

inline QByteArray optionsXml(const QByteArray& interval, const QByteArray& extra = {},
                             OptionsFile kind = OptionsFile::Shipped)
{
    const QByteArray considerate =
        "<Option><OptionName>QuietWhenBusy</OptionName><OptionValue>True</OptionValue></Option>"
        "<Option><OptionName>NaturalBreakMinutes</OptionName><OptionValue>5</OptionValue>"
        "</Option>";
    const QByteArray randLocation =
        "<Option><OptionName>RandLocation</OptionName><OptionValue>False</OptionValue></Option>";
    // The extra options come last: of two options of one name, the last counts.
    return "<Options><Option><OptionName>TimeInterval</OptionName><OptionValue>" + interval +
           "</OptionValue></Option>"
           "<Option><OptionName>AutoDisplayInstructions</OptionName><OptionValue>False"
           "</OptionValue></Option>" +
           (kind == OptionsFile::Shipped ? considerate : randLocation) + extra + "</Options>";
}

// A small installation folder and a main window over it, with every service faked.
struct Fixture {
    explicit Fixture(const QByteArray& interval = "20", const QByteArray& extraOptions = {},
                     OptionsFile kind = OptionsFile::Shipped)
        : store(dir.path(), fakes.messages)
        , main(fakes.services(), store, peers, tray, timer)
    {
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        writeFile(dir.filePath(QStringLiteral("data/options.xml")),
                  optionsXml(interval, extraOptions, kind));
        writeFile(dir.filePath(QStringLiteral("data/exercise.xml")),
                  "<E><Exercise><Num>1</Num><Name>a</Name><Instructions>i</Instructions>"
                  "<Category>1</Category><Image>a</Image></Exercise>"
                  "<Exercise><Num>2</Num><Name>b</Name><Instructions>i</Instructions>"
                  "<Category>2</Category><Image>b</Image></Exercise>"
                  "<Exercise><Num>2</Num><Name>c</Name><Instructions>i</Instructions>"
                  "<Category>3</Category><Image>c</Image></Exercise></E>");
        writeFile(dir.filePath(QStringLiteral("data/reminder.xml")),
                  "<R><Reminder><Num>1</Num><Name>n</Name><Message>m</Message></Reminder></R>");
        writeFile(dir.filePath(QStringLiteral("data/workstation.xml")),
                  "<W><Workstation><Name>n</Name><Description>d</Description><Image>i</Image>"
                  "</Workstation></W>");
        writeFile(dir.filePath(QStringLiteral("data/animations.xml")),
                  "<A><Animation><AnimationID>1</AnimationID><StartAnimation>Greet"
                  "</StartAnimation><EndAnimation>Wave</EndAnimation><IdleAnimation1>Idle1_1"
                  "</IdleAnimation1><IdleAnimation2>Idle1_2</IdleAnimation2></Animation></A>");
        fakes.settings.values.insert(QStringLiteral("VELK/settings/New User"),
                                     QStringLiteral("False"));
    }

    // Steps simulated time one second at a time, ticking while the timer runs, and
    // returns each reminder with the whole minute after `start` at which it came.
    QStringList run(int seconds)
    {
        QStringList seen;
        for (int s = 0; s < seconds; ++s) {
            fakes.clock.advanceSeconds(1);
            if (!timer.isEnabled())
                continue;
            const int before = peers.calls.size();
            main.tmrMain_Timer();
            for (int i = before; i < peers.calls.size(); ++i)
                seen << QStringLiteral("%1@%2").arg(peers.calls[i]).arg(minutesSinceStart());
        }
        return seen;
    }
    qint64 minutesSinceStart() const { return start.secsTo(fakes.clock.now()) / 60; }

    struct Visit {
        QString kind;
        qint64 second;
        QDateTime at;
    };
    // The same, each reminder with the second after `start` and the clock's date-time.
    QList<Visit> visits(int seconds)
    {
        QList<Visit> seen;
        for (int s = 0; s < seconds; ++s) {
            fakes.clock.advanceSeconds(1);
            if (!timer.isEnabled())
                continue;
            const int before = peers.calls.size();
            main.tmrMain_Timer();
            for (int i = before; i < peers.calls.size(); ++i)
                seen.append({peers.calls[i], start.secsTo(fakes.clock.now()), fakes.clock.now()});
        }
        return seen;
    }

    QTemporaryDir dir;
    FakeServices fakes;
    RecordingWindows peers;
    RecordingTray tray;
    FakeTimer timer;
    GetData store;
    frmMain main;
    QDateTime start = fakes.clock.now();
};

// One history event as a line, its times in seconds after `start`.
inline QString line(const HistoryEvent& e, const QDateTime& start)
{
    QString text = historyKindName(e.kind) + u'@' + QString::number(start.secsTo(e.at));
    if (!e.detail.isEmpty())
        text += u' ' + e.detail;
    if (!e.origin.isEmpty())
        text += u' ' + e.origin;
    if (e.due.isValid())
        text += QStringLiteral(" due@%1").arg(start.secsTo(e.due));
    if (e.seconds)
        text += QStringLiteral(" %1s").arg(e.seconds);
    return text;
}
