/*
 * Sets up what a presenter test needs. A RecordingTimer logs start and stop requests, a
 * FixedScreen reports a fixed size, and generated posture and animation lists stand in for
 * content. PresenterSetup writes an options file into a temporary folder and builds the frmAgent
 * over all of them. The test supplies the character engine and calls show to start a visit.
 */
#pragma once

// The presenter's surroundings for its tests: a main window that counts onto the records it
// hands out, a timer that records, a screen of a fixed size, and an options file.

#include "Fakes.h"
#include "RecordingMain.h"

#include "core/content/GetData.h"
#include "core/reminders/frmAgent.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Logs each request as text, such as start(1000) and then stop, so a test can compare the order;
// it never fires anything.
class RecordingTimer : public AgentTimer {
public:
    void start(int ms) override { log << QStringLiteral("start(%1)").arg(ms); }
    void stop() override { log << QStringLiteral("stop"); }
    QStringList log;
};

class FixedScreen : public ScreenMetrics {
public:
    QPoint originPixels() const override { return origin; }
    // Twips at 15 per pixel, so the default 800 by 600 screen reports 12000 by 9000.
    int widthTwips() const override { return widthPx * 15; }
    int heightTwips() const override { return heightPx * 15; }
    QPoint origin;
    int widthPx = 800;
    int heightPx = 600;
};

// Builds n postures with IDs 1 to n, narrowed to qint16, and messages "Sentence 1" onward; n of 0
// or less gives an empty list.
inline PostureList makePostures(int n)
{
    PostureList list;
    for (int i = 1; i <= n; ++i) {
        auto p = std::make_shared<Posture>();
        p->setID(static_cast<qint16>(i));
        p->setMessage(QStringLiteral("Sentence %1").arg(i));
        list.append(p);
    }
    return list;
}

// Gives animation i the names Start i, End i, IdleA i and IdleB i, so the engine log shows which
// record was picked.
inline AnimationsList makeAnimations(int n)
{
    AnimationsList list;
    for (int i = 1; i <= n; ++i) {
        auto a = std::make_shared<Animations>();
        a->setID(static_cast<qint16>(i));
        a->setStartAni(QStringLiteral("Start%1").arg(i));
        a->setEndAni(QStringLiteral("End%1").arg(i));
        a->setIdleAni1(QStringLiteral("IdleA%1").arg(i));
        a->setIdleAni2(QStringLiteral("IdleB%1").arg(i));
        list.append(a);
    }
    return list;
}

// The presenter with everything it calls but the character engine, on an options file of
// its own in a temporary base folder.
struct PresenterSetup {
    // autoDisplay and randLocation are inserted into the option values as given, so the test
    // passes the option text itself, such as True or False.
    PresenterSetup(CharacterEngine& engine, const QString& autoDisplay, const QString& randLocation,
                   int postures, int animations)
        : store(dir.path(), fakes.messages)
        , agent(main, store, fakes.random, fakes.beeper, engine, timer, screen)
    {
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        QFile file(dir.filePath(QStringLiteral("data/options.xml")));
        if (file.open(QIODevice::WriteOnly))
            file.write(QStringLiteral("<Options><Option><OptionName>AutoDisplayInstructions"
                                      "</OptionName><OptionValue>%1</OptionValue></Option>"
                                      "<Option><OptionName>RandLocation</OptionName>"
                                      "<OptionValue>%2</OptionValue></Option></Options>")
                           .arg(autoDisplay, randLocation)
                           .toUtf8());
        main.postures = makePostures(postures);
        main.animations = makeAnimations(animations);
    }
    // Passes the main window's own lists, so the counts the presenter adds land on those same
    // records; true asks for an exercise visit, false for a posture visit.
    void show(bool exercise) { agent.ShowAgent(main.postures, main.animations, exercise); }

    // Members are built in declaration order, so dir, fakes, timer, screen and main exist before
    // the initializer list hands them to store and agent.
    QTemporaryDir dir;
    FakeServices fakes;
    RecordingTimer timer;
    FixedScreen screen;
    RecordingMain main;
    GetData store;
    frmAgent agent;
};
