#include "FakeEngineClock.h"
#include "PresenterFixture.h"

#include "character/CharacterFile.h"
#include "ui/character/AgentEngine.h"
#include "ui/character/BalloonWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace {

// The real engine on simulated time, with the sample character packed as Merlin.acs.
struct EngineHolder {
    EngineHolder()
    {
        packCharacter(QStringLiteral(VELK_TEST_DATA "/sample"), dir.filePath("Merlin.acs"));
        EngineOptions options;
        options.clock = clock;
        options.msPerWord = 100;
        options.balloonLingerMs = 1000;
        options.idle = false;
        options.seed = 1;
        options.windows = EngineOptions::Windows::Shaped;
        engine = std::make_unique<AgentEngine>(dir.path(), options);
    }
    QTemporaryDir dir;
    std::shared_ptr<FakeEngineClock> clock = std::make_shared<FakeEngineClock>();
    std::unique_ptr<AgentEngine> engine;
};

// The presenter on that engine, with one animation set the sample character has.
struct Fixture : EngineHolder, PresenterSetup {
    Fixture()
        : PresenterSetup(*engine, QStringLiteral("False"), QStringLiteral("False"), 1, 1)
    {
        Animations& set = *main.animations[1];
        set.setStartAni(QStringLiteral("Greet"));
        set.setEndAni(QStringLiteral("Wave"));
        set.setIdleAni1(QStringLiteral("Idle1_1"));
        set.setIdleAni2(QStringLiteral("Greet"));
    }
    // Loads and presents, and from then on notes each request as it starts, with whether
    // the character could be seen, and the frames drawn while it ran.
    void present(bool exercise)
    {
        show(exercise);
        character = engine->character(frmAgent::kCharacterName).get();
        QObject::connect(character, &AgentCharacter::requestStarted, [this](const QString& r) {
            started << r + (character->isShown() ? QStringLiteral(" (shown)") : QString());
            frames << 0;
        });
        QObject::connect(character, &AgentCharacter::frameDrawn, [this] {
            if (!frames.isEmpty())
                ++frames.last();
        });
    }
    void click()
    {
        CharacterWindow* window = character->window();
        const QPoint body(32, 50); // on the sample's robe
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(
                type, QPointF(body), QPointF(window->mapToGlobal(body)), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(window, &event);
        }
    }
    // Runs until the character has gone, or the limit.
    qint64 runUntilHidden(int limitMs)
    {
        const qint64 start = clock->nowMs();
        while (clock->nowMs() - start < limitMs && (character->isShown() || character->isBusy()))
            clock->advance(10);
        return clock->nowMs() - start;
    }

    AgentCharacter* character = nullptr;
    QStringList started;
    QList<int> frames;
};

} // namespace

class TestPresenterOnEngine : public QObject {
    Q_OBJECT
private slots:
    void clickDuringTheInvitationShowsTheMagic();
    void clickDuringAPostureReminderChangesNothing();
};

void TestPresenterOnEngine::clickDuringTheInvitationShowsTheMagic()
{
    Fixture f;
    f.present(true);
    f.clock->advance(1500); // shown, greeted, and a few words into the invitation
    BalloonWindow* balloon = f.character->balloon();
    QVERIFY(balloon->isVisible());
    QVERIFY(!balloon->shownText().isEmpty());
    f.started.clear();
    f.frames.clear();

    f.click();
    QCOMPARE(f.main.calls.filter(u"StartRandom"),
             QStringList{"StartRandom"}); // the exercises open at once
    const qint64 gone = f.runUntilHidden(10000);

    // Nothing more of the invitation: the magic, where he stands, and then he goes.
    QCOMPARE(f.started,
             (QStringList{"Play DoMagic1 (shown)", "Play DoMagic2 (shown)", "Hide (shown)"}));
    QVERIFY2(f.frames[0] >= 10 && f.frames[1] >= 10, "the magic is drawn");
    QVERIFY(!balloon->isVisible());
    QVERIFY(!f.character->window()->isVisible());
    QVERIFY2(gone < 3000, qPrintable(QString::number(gone)));
}

void TestPresenterOnEngine::clickDuringAPostureReminderChangesNothing()
{
    Fixture f;
    f.present(false);
    f.clock->advance(1500);
    QVERIFY(f.character->balloon()->isVisible());
    const QString saying = f.character->balloon()->shownText();
    f.started.clear();

    f.click();
    f.clock->advance(10);
    QCOMPARE(f.main.calls.filter(u"StartRandom"), QStringList{});
    QVERIFY(f.character->balloon()->isVisible()); // the sentence goes on
    QVERIFY(f.character->balloon()->shownText().startsWith(saying));
    f.runUntilHidden(20000);
    QCOMPARE(f.started, (QStringList{"Play Wave (shown)", "Play Greet (shown)", "Hide (shown)"}));
}

QTEST_MAIN(TestPresenterOnEngine)
#include "tst_presenter_on_engine.moc"
