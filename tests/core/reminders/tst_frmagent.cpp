/*
 * Drives the agent presenter through Fixture, which joins a RecordingEngine to PresenterSetup, and
 * checks what the presenter does for each reminder. Each show(exercise) call runs one reminder.
 * The engine logs every command as text, the timer logs its starts and stops, main records the
 * calls made back to it, and the fakes supply random draws and count beeps. The cases cover the
 * command sequence, where the character is placed, how posture sentences and animation sets are
 * chosen by least use, clicks and the Later choice, the unload on the timer, and an unreadable
 * option raising RuntimeError.
 */
#include "PresenterFixture.h"

#include "core/base/RuntimeError.h"

#include <QtTest>

namespace {

// The presenter on the recording engine.
struct RecordingEngineHolder {
    RecordingEngine engine;
};
// RecordingEngineHolder is listed before PresenterSetup because bases are built in declaration
// order. The other order would hand PresenterSetup an engine whose constructor has not yet run.
struct Fixture : RecordingEngineHolder, PresenterSetup {
    // Options are passed as text. By default there are three posture sentences and one animation
    // set.
    explicit Fixture(const QString& autoDisplay = QStringLiteral("False"),
                     const QString& randLocation = QStringLiteral("False"), int postures = 3,
                     int animations = 1)
        : PresenterSetup(engine, autoDisplay, randLocation, postures, animations)
    {}
};

// Every show sends these two commands first, even when nothing else follows.
const QStringList kLoad{"Load(Merlin,Merlin.acs)", "LanguageID=1033"};

} // namespace

class TestFrmAgent : public QObject {
    Q_OBJECT

private slots:
    void requestSequence_data();
    void requestSequence();
    void fixedPlaceOnAn800x600Screen();
    void placesStayInsideTheWorkArea_data();
    void placesStayInsideTheWorkArea();
    void randomPlaceStaysInside_data();
    void randomPlaceStaysInside();
    void postureChoiceAvoidsTheLast_data();
    void postureChoiceAvoidsTheLast();
    void postureTurnsOverALongRun();
    void animationSetsTakeTurns();
    void animationSetsTakeTurnsPastTenThousand();
    void clickDependsOnReminderKind();
    void secondShowRearmsTheTimer();
    void laterInTheInvitationsBalloon();
    void invitationLeftUnanswered_data();
    void invitationLeftUnanswered();
    void openCasesDoNotFail();
    void unreadableOptionIsAnError();
};

void TestFrmAgent::requestSequence_data()
{
    QTest::addColumn<bool>("exercise");
    QTest::addColumn<QString>("autoDisplay");
    QTest::addColumn<QString>("randLocation");
    QTest::addColumn<QStringList>("expected");
    const QString invitation =
        QStringLiteral("Speak(It's time to do your exercises. Click on me for assistance.)");
    // The fixed place on the default 800 x 600 screen is (800 - 128, 600 - 20 - 128) = (672, 452).
    // Option text is read regardless of case, and "0" acts as False.
    QTest::newRow("exercise at the fixed place")
        << true << "False"
        << "False"
        << kLoad + QStringList{"MoveTo(672,452)", "Show",         "Play(Start1)", invitation,
                               "Play(End1)",      "Play(IdleA1)", "Play(IdleB1)", "Hide"};
    QTest::newRow("exercise at a random place")
        << true << "false"
        << "TRUE"
        << kLoad + QStringList{"MoveTo(128,128)", "Show",         "Play(Start1)", invitation,
                               "Play(End1)",      "Play(IdleB1)", "Hide"};
    QTest::newRow("posture") << false << "0"
                             << "0" << kLoad + QStringList{"MoveTo(672,452)",
                                                           "Show",
                                                           "Play(Start1)",
                                                           "Speak(Sentence 1)",
                                                           "Play(End1)",
                                                           "Play(IdleB1)",
                                                           "Hide"};
    // With AutoDisplay True nothing is shown or said after loading; the test checks for a beep and
    // a StartRandom call instead.
    QTest::newRow("exercise shown at once") << true << "True"
                                            << "False" << kLoad;
}

void TestFrmAgent::requestSequence()
{
    QFETCH(bool, exercise);
    QFETCH(QString, autoDisplay);
    QFETCH(QString, randLocation);
    QFETCH(QStringList, expected);
    // One sentence, so the posture row speaks Sentence 1.
    Fixture f(autoDisplay, randLocation, 1);
    f.show(exercise);
    QCOMPARE(f.engine.log, expected);
    // Every row starts the 25-second timer once, whether shown at once or not.
    QCOMPARE(f.timer.log, QStringList{"start(25000)"});
    const bool shownAtOnce = autoDisplay == QLatin1String("True");
    QCOMPARE(f.fakes.beeper.beeps, shownAtOnce ? 1 : 0);
    QCOMPARE(f.main.calls.filter(u"StartRandom"),
             shownAtOnce ? QStringList{"StartRandom"} : QStringList{});
    // The animation set is counted whenever the character speaks.
    QCOMPARE(f.main.animations[1]->Count(), shownAtOnce ? 0 : 1);
}

void TestFrmAgent::fixedPlaceOnAn800x600Screen()
{
    Fixture f;
    f.show(false);
    QCOMPARE(f.agent.intLeft(), qint16(672));
    QCOMPARE(f.agent.intTop(), qint16(452));
}

void TestFrmAgent::placesStayInsideTheWorkArea_data()
{
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<bool>("random");
    QTest::addColumn<double>("r");
    QTest::addColumn<QPoint>("place");
    // A 1280 x 800 screen with a 48-pixel panel on one side, and a second screen to the right
    // of a 1920-pixel one; character 128 x 128, 20 pixels kept free above the area's bottom.
    const QSize besideBottom(1280, 752);
    const QSize besideRight(1232, 800);
    // Fixed places are origin + width - 128 and origin + height - 20 - 128; for the bottom panel
    // that gives 1280 - 128 = 1152 and 752 - 148 = 604. Random places fit low + floor(r x (fixed -
    // low)), where low is origin + 128. For the top panel at r = 0.9999, y = 176 + floor(0.9999 x
    // 476) = 651.
    QTest::newRow("bottom panel") << QPoint(0, 0) << besideBottom << false << 0.0
                                  << QPoint(1152, 604);
    QTest::newRow("right panel") << QPoint(0, 0) << besideRight << false << 0.0
                                 << QPoint(1104, 652);
    QTest::newRow("top panel") << QPoint(0, 48) << besideBottom << false << 0.0
                               << QPoint(1152, 652);
    QTest::newRow("left panel") << QPoint(48, 0) << besideRight << false << 0.0
                                << QPoint(1152, 652);
    QTest::newRow("second screen")
        << QPoint(1920, 0) << QSize(1280, 1024) << false << 0.0 << QPoint(3072, 876);
    QTest::newRow("top panel, random, lowest")
        << QPoint(0, 48) << besideBottom << true << 0.0 << QPoint(128, 176);
    QTest::newRow("top panel, random, highest")
        << QPoint(0, 48) << besideBottom << true << 0.9999 << QPoint(1151, 651);
    QTest::newRow("left panel, random, lowest")
        << QPoint(48, 0) << besideRight << true << 0.0 << QPoint(176, 128);
    QTest::newRow("right panel, random, highest")
        << QPoint(0, 0) << besideRight << true << 0.9999 << QPoint(1103, 651);
}

void TestFrmAgent::placesStayInsideTheWorkArea()
{
    QFETCH(QPoint, origin);
    QFETCH(QSize, area);
    QFETCH(bool, random);
    QFETCH(double, r);
    QFETCH(QPoint, place);
    Fixture f(QStringLiteral("False"), random ? QStringLiteral("True") : QStringLiteral("False"));
    f.screen.origin = origin;
    f.screen.widthPx = area.width();
    f.screen.heightPx = area.height();
    // The same draw is used for left and top.
    f.fakes.random.values = {r, r};
    f.show(false);
    QCOMPARE(QPoint(f.agent.intLeft(), f.agent.intTop()), place);
}

void TestFrmAgent::randomPlaceStaysInside_data()
{
    QTest::addColumn<double>("r1");
    QTest::addColumn<double>("r2");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    // Screen 800 x 600, 20 pixels kept free at the bottom, character 128 x 128.
    QTest::newRow("lowest draw") << 0.0 << 0.0 << 128 << 128;
    // 128 + floor(0.5 x 544) = 400 and 128 + floor(0.5 x 324) = 290.
    QTest::newRow("middle draw") << 0.5 << 0.5 << 400 << 290;
    QTest::newRow("highest draw") << 0.9999 << 0.9999 << 671 << 451;
}

void TestFrmAgent::randomPlaceStaysInside()
{
    QFETCH(double, r1);
    QFETCH(double, r2);
    QFETCH(int, left);
    QFETCH(int, top);
    Fixture f(QStringLiteral("False"), QStringLiteral("True"));
    f.fakes.random.values = {r1, r2};
    f.show(true);
    QCOMPARE(int(f.agent.intLeft()), left);
    QCOMPARE(int(f.agent.intTop()), top);
    // Choosing a random place reseeds the generator at least once.
    QVERIFY(f.fakes.random.reseeds >= 1);
}

void TestFrmAgent::postureChoiceAvoidsTheLast_data()
{
    // counts[i] is how often sentence i + 1 was shown, and last is the sentence shown last, 0 for
    // none. possible lists what the draw may give: the least shown sentences, leaving out the last
    // one.
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<int>("last");
    QTest::addColumn<QList<int>>("possible");
    QTest::newRow("all new") << QList<int>{0, 0, 0} << 0 << QList<int>{1, 2, 3};
    QTest::newRow("after the second") << QList<int>{0, 1, 0} << 2 << QList<int>{1, 3};
    QTest::newRow("new cycle") << QList<int>{1, 1, 1} << 3 << QList<int>{1, 2};
    // The only least-shown one was the last: the least shown of the others comes instead.
    QTest::newRow("only the last is least") << QList<int>{2, 0, 1} << 2 << QList<int>{3};
}

void TestFrmAgent::postureChoiceAvoidsTheLast()
{
    QFETCH(QList<int>, counts);
    QFETCH(int, last);
    QFETCH(QList<int>, possible);
    QSet<int> seen;
    // Five draws across [0, 1). Each pick must be allowed, and the set comparison needs every
    // allowed sentence to turn up, so the draw must choose among the candidates rather than one
    // always winning.
    for (double r : {0.0, 0.34, 0.5, 0.67, 0.99}) {
        Fixture f;
        for (int i = 0; i < counts.size(); ++i)
            for (int c = 0; c < counts[i]; ++c)
                f.main.postures[i + 1]->AddCount();
        f.main.lastPosReminder = static_cast<qint16>(last);
        f.fakes.random.values = {r};
        f.show(false);
        QVERIFY(possible.contains(f.main.lastPosReminder));
        seen << f.main.lastPosReminder;
    }
    QCOMPARE(seen, QSet<int>(possible.begin(), possible.end()));
}

void TestFrmAgent::postureTurnsOverALongRun()
{
    Fixture f;
    f.main.postures = makePostures(5);
    qint16 previous = 0;
    // Sixty shows of five sentences, with draws of i x 0.618 mod 1. No sentence may come twice in
    // a row, and no count may get more than one ahead of another.
    for (int i = 0; i < 60; ++i) {
        f.fakes.random.values = {std::fmod(i * 0.618, 1.0)};
        f.show(false);
        QVERIFY2(f.main.lastPosReminder != previous, "a sentence came twice in a row");
        previous = f.main.lastPosReminder;
        int low = 1000;
        int high = 0;
        for (const auto& p : f.main.postures) {
            low = std::min<int>(low, p->Count());
            high = std::max<int>(high, p->Count());
        }
        QVERIFY2(high - low <= 1, "a sentence came a second time ahead of another");
    }
}

void TestFrmAgent::animationSetsTakeTurns()
{
    // The same draw every time: only the least-used rule can spread the sets.
    Fixture f(QStringLiteral("False"), QStringLiteral("False"), 3, 4);
    for (int round = 1; round <= 3; ++round) {
        for (int i = 0; i < 4; ++i) {
            f.fakes.random.values = {0.99};
            f.show(false);
        }
        for (const auto& a : f.main.animations)
            QCOMPARE(int(a->Count()), round);
    }
}

void TestFrmAgent::animationSetsTakeTurnsPastTenThousand()
{
    // Every set shown 10,000 times, the number the search for the least used starts from:
    // the sets go on taking turns rather than none being found.
    Fixture f(QStringLiteral("False"), QStringLiteral("False"), 3, 3);
    for (const auto& a : f.main.animations) {
        for (int i = 0; i < 10000; ++i)
            a->AddCount();
    }
    // Set 2 now has 10001 shows; sets 1 and 3 have 10000.
    f.main.animations[2]->AddCount();
    // Exercise reminders, whose only draw is the animation's. The last draw takes the last of
    // the least used, set 3, not set 2.
    f.fakes.random.values = {0.99};
    f.show(true);
    QVERIFY2(f.engine.log.contains(QStringLiteral("Play(Start3)")),
             qPrintable(f.engine.log.join(u',')));
    // Set 3 is now at 10001, leaving set 1 the only least used, so a draw of 0.0 picks it.
    f.fakes.random.values = {0.0};
    f.show(true);
    QVERIFY(f.engine.log.contains(QStringLiteral("Play(Start1)")));
    // With all sets at 10001, the three 0.99 draws take sets 3, 2 and 1 in turn, each reaching
    // 10002.
    for (int i = 0; i < 3; ++i) {
        f.fakes.random.values = {0.99};
        f.show(true);
    }
    for (const auto& a : f.main.animations)
        QCOMPARE(int(a->Count()), 10002);
}

void TestFrmAgent::clickDependsOnReminderKind()
{
    Fixture f;
    // After a posture sentence a click does nothing. After an exercise invitation it stops, plays
    // both DoMagic animations, hides and asks main for StartRandom.
    f.show(false);
    f.engine.log.clear();
    f.engine.click(QStringLiteral("Merlin"));
    QCOMPARE(f.engine.log, QStringList{});
    QCOMPARE(f.main.calls.filter(u"StartRandom"), QStringList{});

    f.show(true);
    f.engine.log.clear();
    f.engine.click(QStringLiteral("Merlin"));
    QCOMPARE(f.engine.log, (QStringList{"Stop", "Play(DoMagic1)", "Play(DoMagic2)", "Hide"}));
    QCOMPARE(f.main.calls.filter(u"StartRandom"), QStringList{"StartRandom"});
}

void TestFrmAgent::laterInTheInvitationsBalloon()
{
    Fixture f;
    f.main.offerLater = true;
    f.show(true);
    // Only the invitation's words offer it.
    QCOMPARE(f.engine.log.filter(QRegularExpression(QStringLiteral("^(Choice|Speak)"))),
             (QStringList{"Choice(Later)",
                          "Speak(It's time to do your exercises. Click on me for assistance.)",
                          "Choice()"}));
    QVERIFY(f.agent.isInvitationShowing());

    // Picking the choice reaches main as LaterClicked; leaveForLater then says the minutes and
    // hides.
    f.engine.choice(QStringLiteral("Merlin"));
    QCOMPARE(f.main.calls.filter(u"Later"), QStringList{"LaterClicked"});
    f.engine.log.clear();
    f.agent.leaveForLater(10);
    QCOMPARE(f.engine.log,
             (QStringList{"Stop", "Speak(All right, I'll be back in 10 minutes.)", "Hide"}));
    // Answered: a second pick of the choice, still on its way, puts nothing off again.
    QVERIFY(!f.agent.isInvitationShowing());
    f.engine.choice(QStringLiteral("Merlin"));
    QCOMPARE(f.main.calls.filter(u"Later"), QStringList{"LaterClicked"});

    // A posture sentence offers nothing.
    f.engine.log.clear();
    f.show(false);
    QVERIFY(!f.engine.log.join(u' ').contains(QLatin1String("Choice")));
    QVERIFY(!f.agent.isInvitationShowing());
}

void TestFrmAgent::invitationLeftUnanswered_data()
{
    QTest::addColumn<bool>("exercise");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("unanswered");
    QTest::newRow("invitation let pass") << true << "" << true;
    QTest::newRow("invitation clicked") << true << "click" << false;
    QTest::newRow("invitation put off") << true << "later" << false;
    QTest::newRow("posture sentence") << false << "" << false;
}

void TestFrmAgent::invitationLeftUnanswered()
{
    QFETCH(bool, exercise);
    QFETCH(QString, answer);
    QFETCH(bool, unanswered);
    Fixture f;
    f.main.offerLater = true;
    f.show(exercise);
    if (answer == QLatin1String("click"))
        f.engine.click(QStringLiteral("Merlin"));
    if (answer == QLatin1String("later"))
        f.agent.leaveForLater(5);
    // Firing the timer by hand ends the reminder. main hears InvitationUnanswered only for an
    // exercise invitation that got neither a click nor a Later.
    f.agent.tmrAgent_Timer();
    QCOMPARE(f.main.calls.contains(QStringLiteral("InvitationUnanswered")), unanswered);
}

void TestFrmAgent::secondShowRearmsTheTimer()
{
    Fixture f;
    f.show(true);
    f.show(false);
    // Each show loads the character again and restarts the 25-second timer.
    QCOMPARE(f.engine.log.count(QStringLiteral("Load(Merlin,Merlin.acs)")), 2);
    QCOMPARE(f.timer.log, (QStringList{"start(25000)", "start(25000)"}));
    // One timer tick unloads the character and stops the timer.
    f.agent.tmrAgent_Timer();
    QCOMPARE(f.engine.log.last(), QStringLiteral("Unload(Merlin)"));
    QCOMPARE(f.timer.log.last(), QStringLiteral("stop"));
    QVERIFY(!f.agent.isLoaded());
    // A click that arrives after the unload finds no character and does nothing.
    f.engine.log.clear();
    f.engine.click(QStringLiteral("Merlin"));
    QCOMPARE(f.engine.log, QStringList{});
}

void TestFrmAgent::openCasesDoNotFail()
{
    // One sentence: it is said again rather than nothing.
    Fixture one(QStringLiteral("False"), QStringLiteral("False"), 1);
    one.show(false);
    one.show(false);
    QCOMPARE(one.engine.log.count(QStringLiteral("Speak(Sentence 1)")), 2);

    // No sentence: the reminder is skipped, the character stays hidden.
    Fixture none(QStringLiteral("False"), QStringLiteral("False"), 0);
    none.show(false);
    // Nothing follows the load: no move and no Show.
    QCOMPARE(none.engine.log, kLoad);

    // No animation set: the message comes without gestures.
    Fixture bare(QStringLiteral("False"), QStringLiteral("False"), 1, 0);
    bare.show(false);
    QCOMPARE(bare.engine.log,
             (kLoad + QStringList{"MoveTo(672,452)", "Show", "Speak(Sentence 1)", "Hide"}));
}

void TestFrmAgent::unreadableOptionIsAnError()
{
    Fixture f(QStringLiteral("sometimes"));
    try {
        f.show(true);
        QFAIL("an unreadable option was accepted");
    } catch (const RuntimeError& e) {
        // Error number 13, with where() naming the option that could not be read.
        QCOMPARE(e.number(), 13);
        QVERIFY2(e.where().contains(QLatin1String("AutoDisplayInstructions")),
                 qPrintable(e.report()));
    }
    // The option is read before anything is sent, so the log stays empty, without even a Load.
    QCOMPARE(f.engine.log, QStringList{});
}

QTEST_GUILESS_MAIN(TestFrmAgent)
#include "tst_frmagent.moc"
