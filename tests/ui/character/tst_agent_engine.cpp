/*
 * Tests AgentEngine on simulated time. Each Fixture packs the sample character into a temporary
 * folder, builds an engine on a FakeEngineClock with idle movements off and a fixed seed, loads
 * the character as "Sample" and logs every request as it starts and ends. A test issues requests
 * through the Character interface, advances the clock or calls runQueue, and then checks the log,
 * the balloon's text and the window's position and visibility. Requests start only when the clock
 * is advanced, never inside the caller, so every check comes after an advance.
 */
#include "FakeEngineClock.h"

#include "character/CharacterFile.h"
#include "core/base/RuntimeError.h"
#include "ui/character/AgentEngine.h"
#include "ui/character/BalloonWindow.h"
#include "ui/character/CharacterWindow.h"
#include "ui/character/SpeechOutput.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The pacing base passed to the engine; expected word times come from PacedSpeech::wordDuration
// with this same value.
constexpr int msPerWord = 100;

// An engine on simulated time with the sample character loaded as "Sample", and a log of
// the requests as they start and finish.
struct Fixture {
    // adjust runs after the defaults are set and before the engine is built, so a test can turn
    // idle on or supply a speech output.
    explicit Fixture(const std::function<void(EngineOptions&)>& adjust = {})
    {
        packCharacter(QStringLiteral(VELK_TEST_DATA "/sample"), dir.filePath("Sample.acs"));
        EngineOptions options;
        options.clock = clock;
        options.msPerWord = msPerWord;
        // With idle movements off, frames and log entries come only from requests.
        options.idle = false;
        options.seed = 1;
        options.windows = EngineOptions::Windows::Shaped;
        if (adjust)
            adjust(options);
        engine = std::make_unique<AgentEngine>(dir.path(), options);
        engine->setClickHandler([this](const QString& name) { clicks << name; });
        engine->Load("Sample", "Sample.acs");
        character = engine->character("Sample");
        // The start and end signals are logged with their prefixes, so a test can compare the full
        // sequence.
        QObject::connect(character.get(), &AgentCharacter::requestStarted,
                         [this](const QString& r) { log << "start " + r; });
        QObject::connect(character.get(), &AgentCharacter::requestFinished,
                         [this](const QString& r) { log << "end " + r; });
    }
    // Runs the queue until it is empty (or a time limit passes).
    void runQueue(int limitMs = 60000)
    {
        // Steps in 10 ms slices while the character is busy, always at least one slice so that
        // requests just issued can start. It stops at limitMs even if still busy; a limit of 1000
        // allows at most 100 slices.
        for (int t = 0; t < limitMs && (character->isBusy() || t == 0); t += 10)
            clock->advance(10);
    }
    // The started requests in order, with the six-character "start " prefix removed.
    QStringList started() const
    {
        QStringList result;
        for (const QString& entry : log)
            if (entry.startsWith("start "))
                result << entry.mid(6);
        return result;
    }

    QTemporaryDir dir;
    std::shared_ptr<FakeEngineClock> clock = std::make_shared<FakeEngineClock>();
    std::unique_ptr<AgentEngine> engine;
    std::shared_ptr<AgentCharacter> character;
    QStringList log;
    QStringList clicks;
};

// A stand-in for a spoken voice: the test says when each word starts and when it is done.
class ScriptedVoice : public SpeechOutput {
public:
    // Keeps the words, the language and the event callbacks; the test later calls events.word and
    // events.done to act as the voice.
    void say(const QStringList& words, int languageId, Events e) override
    {
        said = words;
        language = languageId;
        events = std::move(e);
    }
    void stop() override { events = {}; }
    QStringList said;
    int language = 0;
    Events events;
};

// Builds a mouse event at a window-local point with its global position and delivers it with
// sendEvent, so the engine has handled it by the time this returns.
void sendMouse(QWidget* window, QEvent::Type type, QPoint local, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(local), QPointF(window->mapToGlobal(local)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(window, &event);
}

} // namespace

class TestAgentEngine : public QObject {
    Q_OBJECT
private slots:
    void requestsRunInOrderAfterTheCallerReturns();
    void unknownAnimationIsSkipped();
    void speechPacingAndBalloonLifetime();
    void aVoiceDrivesTheWordsWithoutChangingTheQueue();
    void balloonOffersAChoice();
    void balloonSide_data();
    void balloonSide();
    void hideWaitsForTheQueue();
    void unloadStopsAtOnce();
    void loadTwiceReusesAndMissingFileRaises();
    void moveToHiddenJumpsVisibleGlides();
    void clickAndDrag_data();
    void clickAndDrag();
    void idlesWhenNothingIsQueued();
    void stopEndsTheRunningRequest_data();
    void stopEndsTheRunningRequest();
    void blinksWhileShownAndSpeaking();
    void cycleRepeatsUntilAnotherRequestWaits();
    void idleCycleGoesRoundUntilTheNextMovement();
};

// Six requests issued back to back run in issue order, each ending before the next starts.
void TestAgentEngine::requestsRunInOrderAfterTheCallerReturns()
{
    Fixture f;
    Character& c = *f.engine->Item("Sample");
    c.MoveTo(10, 20);
    c.Show();
    c.Play("Wave");
    c.Speak("Hello there");
    c.Play("Greet");
    c.Hide();
    QVERIFY(f.log.isEmpty()); // nothing runs inside the caller's code
    f.runQueue();
    QCOMPARE(f.log, (QStringList{"start MoveTo 10,20", "end MoveTo 10,20", "start Show", "end Show",
                                 "start Play Wave", "end Play Wave", "start Speak Hello there",
                                 "end Speak Hello there", "start Play Greet", "end Play Greet",
                                 "start Hide", "end Hide"}));
    QVERIFY(!f.character->window()->isVisible());
    // More than 30 frames over the run show that the animations actually drew.
    QVERIFY(f.character->framesDrawn() > 30);
}

void TestAgentEngine::unknownAnimationIsSkipped()
{
    Fixture f;
    Character& c = *f.engine->Item("Sample");
    c.Show();
    c.Play("Nope");
    c.Play("Wave");
    // Registered before runQueue, where the skip happens; a missing or different warning fails the
    // test.
    QTest::ignoreMessage(QtWarningMsg,
                         "velk: character \"Sample\" has no animation \"Nope\"; skipped");
    f.runQueue();
    // Play Nope still reports a start; it plays nothing, and Wave follows it.
    QCOMPARE(f.started(), (QStringList{"Show", "Play Nope", "Play Wave"}));
    QVERIFY(!f.character->isBusy());
}

void TestAgentEngine::speechPacingAndBalloonLifetime()
{
    Fixture f;
    Character& c = *f.engine->Item("Sample");
    c.MoveTo(300, 300);
    c.Show();
    f.runQueue();
    c.Speak("One two three.");
    BalloonWindow* balloon = f.character->balloon();
    // advance(0) lets the Speak request start without moving time, which shows the first word.
    f.clock->advance(0);
    QVERIFY(balloon->isVisible());
    QCOMPARE(balloon->shownText(), QString("One"));

    // Word times come from the engine's own pacing function, so these checks follow whatever it
    // yields.
    const int one = PacedSpeech::wordDuration("One", msPerWord);
    const int two = PacedSpeech::wordDuration("two", msPerWord);
    const int three = PacedSpeech::wordDuration("three.", msPerWord);
    QVERIFY(three > two); // a sentence mark lingers
    // One ms short of the first word's time the balloon still shows one word; the next ms adds
    // "two".
    f.clock->advance(one - 1);
    QCOMPARE(balloon->shownText(), QString("One"));
    f.clock->advance(1);
    QCOMPARE(balloon->shownText(), QString("One two"));
    f.clock->advance(two);
    QCOMPARE(balloon->shownText(), QString("One two three."));
    // After the last word the balloon stays about two seconds, then the request ends.
    f.clock->advance(three + 1900);
    QVERIFY(balloon->isVisible());
    QVERIFY(f.character->isBusy());
    // Another 300 ms later the balloon has closed and Speak has ended.
    f.clock->advance(300);
    QVERIFY(!balloon->isVisible());
    QVERIFY(!f.character->isBusy());
    QCOMPARE(f.log.last(), QString("end Speak One two three."));
    // The balloon was sized for the whole text from the start, never wider than the wrap.
    QVERIFY(balloon->width() <= BalloonWindow::maximumTextWidth + 30);
}

void TestAgentEngine::balloonOffersAChoice()
{
    Fixture f;
    QStringList picked;
    // The handler records the name of the character whose choice was taken.
    f.engine->setChoiceHandler([&picked](const QString& name) { picked << name; });
    Character& c = *f.engine->Item("Sample");
    c.MoveTo(300, 300);
    c.Show();
    f.runQueue();
    // The choice belongs to the Speak requests issued while it is set, not to later ones.
    c.setBalloonChoice("Later");
    c.Speak("Time for a stretch.");
    // An empty label clears the choice for the Speak requests that follow.
    c.setBalloonChoice({});
    c.Speak("Plain words.");
    BalloonWindow* balloon = f.character->balloon();
    f.clock->advance(0);
    QCOMPARE(balloon->choice(), QString("Later"));
    // Offered from the first word, inside the balloon, under the words.
    const QRect choice = balloon->choiceRect();
    QVERIFY(!choice.isEmpty());
    QVERIFY(balloon->rect().contains(choice));
    // The shape is in device pixels, so the centre is scaled by the device pixel ratio before
    // testing.
    QVERIFY(balloon->deviceShape().contains(choice.center() * balloon->devicePixelRatioF()));
    // The words of the balloon are no choice; the choice is.
    QTest::mouseClick(balloon, Qt::LeftButton, {}, QPoint(12, 14));
    // A click on the words reaches neither the choice handler nor the click handler.
    QCOMPARE(picked, QStringList{});
    QTest::mouseClick(balloon, Qt::LeftButton, {}, choice.center());
    QCOMPARE(picked, QStringList{"Sample"});
    // Taking the choice does not count as a click on the character.
    QCOMPARE(f.clicks, QStringList{});
    // A balloon with a choice stays long enough to take it; the next one offers none.
    f.clock->advance(5000);
    QVERIFY(balloon->isVisible());
    QCOMPARE(balloon->shownText(), QString("Time for a stretch."));
    f.runQueue();
    QCOMPARE(f.log.filter("start Speak"),
             (QStringList{"start Speak Time for a stretch.", "start Speak Plain words."}));
    // The second balloon, from the Speak issued after the choice was cleared, has no choice and no
    // choice area.
    QVERIFY(balloon->choice().isEmpty());
    QVERIFY(balloon->choiceRect().isEmpty());
}

void TestAgentEngine::aVoiceDrivesTheWordsWithoutChangingTheQueue()
{
    ScriptedVoice* voice = nullptr;
    // The engine calls the speech factory with its clock and owns the voice it returns; the test
    // keeps a raw pointer to drive it.
    Fixture f([&](EngineOptions& options) {
        options.speech = [&](EngineClock&) {
            auto v = std::make_unique<ScriptedVoice>();
            voice = v.get();
            return v;
        };
    });
    Character& c = *f.engine->Item("Sample");
    c.setLanguageID(1031);
    c.Show();
    c.Speak("Guten Tag");
    c.Play("Wave");
    // The 1000 ms limit runs out while Speak is still waiting, because the voice has not reported
    // done.
    f.runQueue(1000);
    QCOMPARE(voice->said, (QStringList{"Guten", "Tag"}));
    QCOMPARE(voice->language, 1031);
    // No words appear until the voice reports one.
    QCOMPARE(f.character->balloon()->shownText(), QString());
    voice->events.word(0, 400);
    QCOMPARE(f.character->balloon()->shownText(), QString("Guten"));
    f.clock->advance(5000); // a slow voice: the queue waits for it
    QCOMPARE(f.started(), (QStringList{"Show", "Speak Guten Tag"}));
    voice->events.word(1, 400);
    QCOMPARE(f.character->balloon()->shownText(), QString("Guten Tag"));
    // done ends Speak, so the queued Play Wave can start on the next advance.
    voice->events.done();
    f.runQueue();
    QCOMPARE(f.started(), (QStringList{"Show", "Speak Guten Tag", "Play Wave"}));
}

void TestAgentEngine::balloonSide_data()
{
    // Each row places the character and says whether the balloon should sit above it; only the top
    // edge leaves no room above.
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<bool>("above");
    QTest::newRow("middle") << QPoint(300, 300) << true;
    QTest::newRow("top edge") << QPoint(300, 0) << false;
    QTest::newRow("left edge") << QPoint(0, 300) << true;
    QTest::newRow("right edge") << QPoint(10000, 300) << true;
}

void TestAgentEngine::balloonSide()
{
    QFETCH(QPoint, position);
    QFETCH(bool, above);
    Fixture f;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QPoint place = position;
    // Clamps x so that the character window, taken as 64 pixels wide, ends at the screen's right
    // edge; this is what brings the 10000 row on screen.
    place.setX(std::min(place.x(), screen.right() + 1 - 64));
    Character& c = *f.engine->Item("Sample");
    c.MoveTo(place.x(), place.y());
    c.Show();
    c.Speak("A sentence long enough to be wrapped onto more than one line of the balloon.");
    // 1000 ms is enough for Show to run and for Speak to open the balloon.
    f.clock->advance(1000);
    BalloonWindow* balloon = f.character->balloon();
    QVERIFY(balloon->isVisible());
    QCOMPARE(balloon->isAbove(), above);
    QVERIFY(screen.contains(balloon->geometry()));
    // The balloon must not cover the character's 64 by 64 area; the check shrinks that area by 5
    // pixels at top and bottom, so a small overlap at those edges passes.
    QVERIFY(!balloon->geometry().intersects(QRect(place, QSize(64, 64)).adjusted(0, 5, 0, -5)));
}

void TestAgentEngine::hideWaitsForTheQueue()
{
    Fixture f;
    Character& c = *f.engine->Item("Sample");
    c.Show();
    c.Speak("Words before hiding");
    f.clock->advance(500);
    c.Hide(); // issued while speaking: it waits its turn
    // 10 ms after Hide was issued, the window and balloon are still showing because Speak has not
    // finished.
    f.clock->advance(10);
    QVERIFY(f.character->window()->isVisible());
    QVERIFY(f.character->balloon()->isVisible());
    f.runQueue();
    QCOMPARE(f.started(), (QStringList{"Show", "Speak Words before hiding", "Hide"}));
    QVERIFY(!f.character->window()->isVisible());
    QVERIFY(!f.character->balloon()->isVisible());
}

void TestAgentEngine::unloadStopsAtOnce()
{
    Fixture f;
    // Held as a shared_ptr so the reference outlives Unload, as the presenter's would.
    std::shared_ptr<Character> c = f.engine->Item("Sample");
    c->Show();
    c->Speak("This will not be finished");
    c->Play("Wave");
    f.clock->advance(600);
    QPointer<CharacterWindow> window = f.character->window();
    QVERIFY(window->isVisible());
    f.engine->Unload("Sample");
    // Unload hides the window at once, without waiting for the queue.
    QVERIFY(!window->isVisible());
    QVERIFY(!f.character->balloon() || !f.character->balloon()->isVisible());
    const QStringList before = f.log;
    // 10 s later no request has started or ended.
    f.clock->advance(10000);
    QCOMPARE(f.log, before);
    // The window is deleted by deferred deletion; flushing those events lets the QPointer become
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());

    // The presenter's reference stays usable but does nothing.
    QTest::ignoreMessage(QtWarningMsg, "velk: character \"Sample\" was unloaded; Show ignored");
    c->Show();
    f.clock->advance(1000);
    QCOMPARE(f.log, before);
    // The name is gone after Unload, so Item raises a RuntimeError.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, f.engine->Item("Sample"));
    f.engine->Unload("Sample"); // unloading twice is harmless
}

void TestAgentEngine::loadTwiceReusesAndMissingFileRaises()
{
    Fixture f;
    const auto first = f.engine->Item("Sample");
    first->Show();
    f.engine->Load("Sample", "Other.acs"); // kept, whatever the file
    QCOMPARE(f.engine->Item("Sample"), first);
    f.runQueue();
    QCOMPARE(f.started(), QStringList{"Show"}); // its queue went on untouched
    // Loading a new name from a missing file raises FileNotFound naming that file, and no
    // character is left behind.
    try {
        f.engine->Load("Other", "Other.acs");
        QFAIL("no error");
    } catch (const RuntimeError& e) {
        QCOMPARE(e.code(), ErrorCode::FileNotFound);
        QCOMPARE(e.where(), QString("Other.acs"));
    }
    QVERIFY(!f.engine->character("Other"));
}

void TestAgentEngine::moveToHiddenJumpsVisibleGlides()
{
    Fixture f;
    Character& c = *f.engine->Item("Sample");
    c.MoveTo(100, 100);
    // While hidden, MoveTo takes effect at once, at advance(0).
    f.clock->advance(0);
    QCOMPARE(f.character->window()->pos(), QPoint(100, 100));
    c.Show();
    f.runQueue();
    c.MoveTo(500, 100);
    // Once shown, the move glides: after 200 ms x lies strictly between the start and the target.
    f.clock->advance(200);
    const int x = f.character->window()->pos().x();
    QVERIFY2(x > 100 && x < 500, qPrintable(QString::number(x)));
    f.runQueue();
    QCOMPARE(f.character->window()->pos(), QPoint(500, 100));
    QCOMPARE(f.character->position(), QPoint(500, 100));
}

void TestAgentEngine::clickAndDrag_data()
{
    // at is the window-local press point, moveBy is the pointer's travel before release, and
    // windowMoves is how far the window should end up moved.
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("moveBy");
    QTest::addColumn<bool>("clicked");
    QTest::addColumn<QPoint>("windowMoves");
    QTest::newRow("left click on the body")
        << QPoint(32, 50) << int(Qt::LeftButton) << QPoint() << true << QPoint();
    QTest::newRow("right click counts")
        << QPoint(32, 50) << int(Qt::RightButton) << QPoint() << true << QPoint();
    QTest::newRow("jitter is still a click")
        << QPoint(32, 50) << int(Qt::LeftButton) << QPoint(1, 1) << true << QPoint();
    QTest::newRow("drag is not a click")
        << QPoint(32, 50) << int(Qt::LeftButton) << QPoint(40, -30) << false << QPoint(40, -30);
    QTest::newRow("right drag does not move")
        << QPoint(32, 50) << int(Qt::RightButton) << QPoint(40, 0) << true << QPoint();
    // A press at (1,1) counts neither as a click nor as a drag.
    QTest::newRow("outside the shape")
        << QPoint(1, 1) << int(Qt::LeftButton) << QPoint() << false << QPoint();
}

void TestAgentEngine::clickAndDrag()
{
    QFETCH(QPoint, at);
    QFETCH(int, button);
    QFETCH(QPoint, moveBy);
    QFETCH(bool, clicked);
    QFETCH(QPoint, windowMoves);
    Fixture f;
    Character& c = *f.engine->Item("Sample");
    c.MoveTo(200, 200);
    c.Show();
    f.runQueue();
    CharacterWindow* window = f.character->window();
    const auto b = Qt::MouseButton(button);
    sendMouse(window, QEvent::MouseButtonPress, at, b, b);
    // The move is sent only for rows with travel; the release goes to the final point either way.
    if (!moveBy.isNull())
        sendMouse(window, QEvent::MouseMove, at + moveBy, Qt::NoButton, b);
    sendMouse(window, QEvent::MouseButtonRelease, at + moveBy, b, Qt::NoButton);
    QCOMPARE(f.clicks, clicked ? QStringList{"Sample"} : QStringList{});
    // The window and the reported position both shift by windowMoves.
    QCOMPARE(window->pos(), QPoint(200, 200) + windowMoves);
    QCOMPARE(f.character->position(), QPoint(200, 200) + windowMoves);
}

// Built without the Fixture, so options.idle keeps its default and only the seed is fixed.
void TestAgentEngine::idlesWhenNothingIsQueued()
{
    QTemporaryDir dir;
    packCharacter(QStringLiteral(VELK_TEST_DATA "/sample"), dir.filePath("Sample.acs"));
    auto clock = std::make_shared<FakeEngineClock>();
    EngineOptions options;
    options.clock = clock;
    options.seed = 7;
    AgentEngine engine(dir.path(), options);
    engine.Load("Sample", "Sample.acs");
    auto character = engine.character("Sample");
    character->Show();
    clock->advance(1000);
    // Idle movements draw frames now and then; between them nothing is drawn.
    const int shown = character->framesDrawn();
    clock->advance(2000);
    QCOMPARE(character->framesDrawn(), shown); // no blink before 3 s
    clock->advance(60000);
    const int idled = character->framesDrawn() - shown;
    // Over the next 60 s, idle movements must draw between 21 and 449 frames.
    QVERIFY2(idled > 20 && idled < 60 * 30 / 4, qPrintable(QString::number(idled)));
    // A request cuts an idle movement short and runs promptly.
    QStringList started;
    QObject::connect(character.get(), &AgentCharacter::requestStarted,
                     [&](const QString& r) { started << r; });
    character->Play("Wave");
    // Wave starts within 200 ms of being issued.
    clock->advance(200);
    QCOMPARE(started, QStringList{"Play Wave"});
}

void TestAgentEngine::stopEndsTheRunningRequest_data()
{
    // running is the request's log text; after is how many ms it runs before Stop.
    QTest::addColumn<QString>("running");
    QTest::addColumn<int>("after");
    QTest::newRow("speaking") << "Speak Words that will not all be said" << 200;
    QTest::newRow("lingering balloon") << "Speak Short." << 800;
    QTest::newRow("playing") << "Play Wave" << 200;
    QTest::newRow("gliding") << "MoveTo 500,100" << 200;
    QTest::newRow("hiding") << "Hide" << 100;
}

void TestAgentEngine::stopEndsTheRunningRequest()
{
    QFETCH(QString, running);
    QFETCH(int, after);
    Fixture f;
    Character& c = *f.engine->Item("Sample");
    c.MoveTo(100, 100);
    c.Show();
    f.runQueue();
    // kind is the first word of running; argument is the rest, used for Speak and Play.
    const QString kind = running.section(' ', 0, 0);
    const QString argument = running.section(' ', 1);
    if (kind == "Speak")
        c.Speak(argument);
    else if (kind == "Play")
        c.Play(argument);
    else if (kind == "MoveTo")
        c.MoveTo(500, 100);
    else
        c.Hide();
    c.Play("Greet"); // queued behind: dropped
    c.Speak("Never said");
    f.clock->advance(after);
    // The chosen request is still running when Stop comes.
    QVERIFY(f.character->isBusy());
    const QPoint where = f.character->window()->pos();
    // The log is cleared so only what follows Stop is compared.
    f.log.clear();

    c.Stop();
    c.Play("Wave"); // issued after the stop: runs as usual
    f.runQueue(5000);
    // Stop ends the running request and drops Greet and Never said, while the Play Wave issued
    // after it runs normally.
    QCOMPARE(f.log, (QStringList{"end " + running, "start Play Wave", "end Play Wave"}));
    // The balloon has closed, he stands where the stop found him, and he is still shown.
    QVERIFY(!f.character->balloon()->isVisible());
    QCOMPARE(f.character->window()->pos(), where);
    QCOMPARE(f.character->position(), where);
    QVERIFY(f.character->isShown());
    QVERIFY(f.character->window()->isVisible());
    // Once it has ended, Stop has nothing to stop.
    c.Stop();
    f.runQueue(1000);
    // Still three entries, so the second Stop added nothing.
    QCOMPARE(f.log.size(), 3);
}

void TestAgentEngine::blinksWhileShownAndSpeaking()
{
    // Idle is turned on for this test, and blinks are expected while he speaks.
    Fixture f([](EngineOptions& options) { options.idle = true; });
    const int lids = 3; // the sample's eyelids, hidden at rest
    // Confirms that index 3 is the lids part before counting.
    QCOMPARE(f.character->model().parts[lids].id, QString("lids"));
    int blinkFrames = 0;
    bool speaking = false;
    // Counts the frames drawn during speech with the lids visible.
    QObject::connect(f.character.get(), &AgentCharacter::frameDrawn, [&] {
        if (speaking && channelValue(f.character->shownPose()[lids], Channel::Visible) > 0.5)
            ++blinkFrames;
    });
    Character& c = *f.engine->Item("Sample");
    c.MoveTo(300, 300);
    c.Show();
    f.runQueue();
    QStringList words;
    for (int i = 0; i < 150; ++i)
        words << QString("word%1").arg(i);
    c.Speak(words.join(' ')); // about 20 s of words
    // 10 ms lets Speak start before counting begins.
    f.clock->advance(10);
    speaking = true;
    f.clock->advance(15000);
    QVERIFY(f.character->balloon()->isVisible());
    // A blink every 3 to 7 s while he talks, each a few frames long.
    QVERIFY2(blinkFrames >= 2 * 3 && blinkFrames <= 6 * 6,
             qPrintable(QString::number(blinkFrames)));
}

void TestAgentEngine::cycleRepeatsUntilAnotherRequestWaits()
{
    Fixture f;
    Character& c = *f.engine->Item("Sample");
    c.Show();
    f.runQueue();
    c.Play("Bob"); // a cycle
    f.clock->advance(2000);
    // After 2 s Bob is still the last request started, because a cycle does not end on its own.
    QCOMPARE(f.log.last(), QString("start Play Bob"));
    const int frames = f.character->framesDrawn();
    f.clock->advance(1000);
    QVERIFY(f.character->framesDrawn() > frames + 20); // still moving
    c.Play("Wave");
    f.clock->advance(500); // the round in progress ends first, then the blend to rest
    QCOMPARE(f.started(), (QStringList{"Show", "Play Bob", "Play Wave"}));
    f.runQueue();
    // A cycle with other requests already waiting plays one round.
    c.Play("Bob");
    c.Play("Greet");
    // mid(3) skips the three earlier starts; within 600 ms Bob has played one round and Greet has
    // started.
    f.clock->advance(600);
    QCOMPARE(f.started().mid(3), (QStringList{"Play Bob", "Play Greet"}));
}

void TestAgentEngine::idleCycleGoesRoundUntilTheNextMovement()
{
    // The sample with its cycle "Bob" as the only idle movement.
    QTemporaryDir dir;
    // Copies the sample's parts and its character file with the idle animation Idle1_1 changed to
    // Bob, then packs them; packCharacter must return an empty result.
    QDir(dir.path()).mkpath("bob/parts");
    for (const QFileInfo& svg : QDir(VELK_TEST_DATA "/sample/parts").entryInfoList(QDir::Files))
        QFile::copy(svg.filePath(), dir.filePath("bob/parts/" + svg.fileName()));
    QFile source(VELK_TEST_DATA "/sample/character.xml");
    QVERIFY(source.open(QIODevice::ReadOnly));
    QFile target(dir.filePath("bob/character.xml"));
    QVERIFY(target.open(QIODevice::WriteOnly));
    target.write(source.readAll().replace("animation=\"Idle1_1\"", "animation=\"Bob\""));
    target.close();
    QVERIFY(packCharacter(dir.filePath("bob"), dir.filePath("Bob.acs")).empty());

    auto clock = std::make_shared<FakeEngineClock>();
    EngineOptions options;
    options.clock = clock;
    options.seed = 3;
    AgentEngine engine(dir.path(), options);
    engine.Load("Bob", "Bob.acs");
    auto character = engine.character("Bob");
    // Collects the times of frames in which part 0 is shifted vertically.
    QList<qint64> bobbing; // when a frame showed the body off its rest place
    QObject::connect(character.get(), &AgentCharacter::frameDrawn, [&] {
        if (channelValue(character->shownPose()[0], Channel::Dy) != 0)
            bobbing << clock->nowMs();
    });
    character->Show();
    // Advances until the first bobbing frame, for at most 25 s.
    for (int t = 0; t < 25000 && bobbing.isEmpty(); t += 10)
        clock->advance(10);
    QVERIFY(!bobbing.isEmpty());
    // Round after round until the next idle movement falls due, 10 to 20 s on.
    clock->advance(9000);
    // Bobbing spanned more than 8.5 s, so the cycle kept going round rather than playing once.
    QVERIFY2(bobbing.last() - bobbing.first() > 8500,
             qPrintable(QString::number(bobbing.last() - bobbing.first())));
    // A request cuts it short at once.
    QStringList started;
    QObject::connect(character.get(), &AgentCharacter::requestStarted,
                     [&](const QString& r) { started << r; });
    character->Play("Wave");
    clock->advance(200);
    // Wave starts within 200 ms.
    QCOMPARE(started, QStringList{"Play Wave"});
}

// QTEST_MAIN creates the QApplication that the character and balloon windows need.
QTEST_MAIN(TestAgentEngine)
#include "tst_agent_engine.moc"
