#pragma once

#include "assistant/CharacterEngine.h"

#include "BalloonWindow.h"
#include "CharacterModel.h"
#include "CharacterWindow.h"
#include "EngineClock.h"
#include "SpeechOutput.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <random>

class CharacterRenderer;

// How an engine runs its characters. The defaults are those of the program; tests and the
// benchmark change the time source and the pace.
struct EngineOptions {
    std::shared_ptr<EngineClock> clock; // null: real time
    int msPerWord = 350;                // about 170 words a minute
    int balloonLingerMs = 2000;         // the balloon stays this long after the last word
    bool idle = true;                   // blink and fidget while nothing is queued
    enum class Windows { Automatic, Translucent, Shaped } windows = Windows::Automatic;
    unsigned seed = 0; // 0: from the clock
    // Makes the speech output of a character; null: silent speech at the reading pace.
    std::function<std::unique_ptr<SpeechOutput>(EngineClock&)> speech;
};

// One loaded character: its request queue, its window and balloon, and the player that
// turns animations into frames.
class AgentCharacter : public QObject, public Character {
    Q_OBJECT
public:
    AgentCharacter(QString name, std::shared_ptr<const CharacterModel> model,
                   const EngineOptions& options);
    ~AgentCharacter() override;

    void setLanguageID(int languageId) override;
    int LanguageID() const override { return m_languageId; }
    qint16 Width() const override;
    qint16 Height() const override;
    void MoveTo(int x, int y) override;
    void Show() override;
    void Play(const QString& animation) override;
    void Speak(const QString& text) override;
    void Hide() override;

    // Stops everything at once and removes the windows; later requests do nothing.
    void unload();

    const QString& name() const { return m_name; }
    const CharacterModel& model() const { return *m_model; }
    bool isUnloaded() const { return m_unloaded; }
    bool isShown() const { return m_visible; }
    bool isBusy() const { return m_busy || !m_queue.empty(); }
    QPoint position() const { return m_position; }
    CharacterWindow* window() const { return m_window; }
    BalloonWindow* balloon() const { return m_balloon; }
    int framesDrawn() const { return m_framesDrawn; }

signals:
    // For tests and the benchmark: "MoveTo 10,20", "Show", "Play Wave", "Speak text", "Hide".
    void requestStarted(const QString& request);
    void requestFinished(const QString& request);
    void clicked();
    // A new frame went to the window (for measuring the frame rate).
    void frameDrawn();

private:
    struct Request {
        enum class Kind { MoveTo, Show, Play, Speak, Hide } kind;
        QString text;
        QPoint point;
        QString describe() const;
    };
    struct Clip {
        enum class Kind { Animation, Blend, Hold } kind = Kind::Hold;
        const Animation* animation = nullptr;
        Pose from; // start of a blend
        int duration = 0;
        bool loop = false;
    };

    void enqueue(Request request);
    void runNext();
    void finish();
    void start(const Request& request);
    void startShow();
    void startHide();
    void startMove(QPoint target);
    void startSpeak(const QString& text);

    // How an animation ends: back to rest as the character file says, repeated until
    // stopped, or staying in its last pose (the hiding animation, after which the window goes).
    enum class Ending { ReturnToRest, Repeat, Stay };
    void appendAnimation(const Animation& animation, Ending ending = Ending::ReturnToRest);
    bool appendState(const QString& state, Ending ending = Ending::ReturnToRest);
    void playClips(std::function<void()> done);
    void interrupt(std::function<void()> done);
    void frame();
    Pose poseOf(const Clip& clip, int t) const;
    int mouthLook(qint64 now) const;
    void placeBalloon();
    void hideWindows();

    void scheduleIdle();
    void idleTick();
    int randomBetween(int low, int high);

    QString m_name;
    std::shared_ptr<const CharacterModel> m_model;
    EngineOptions m_options;
    std::shared_ptr<EngineClock> m_clock;
    std::unique_ptr<CharacterRenderer> m_renderer;
    QPointer<CharacterWindow> m_window;
    QPointer<BalloonWindow> m_balloon;
    std::unique_ptr<SpeechOutput> m_speech;
    std::unique_ptr<EngineTimer> m_kickTimer;
    std::unique_ptr<EngineTimer> m_frameTimer;
    std::unique_ptr<EngineTimer> m_idleTimer;
    std::unique_ptr<EngineTimer> m_lingerTimer;
    std::mt19937 m_random;

    int m_languageId = 1033;
    bool m_unloaded = false;
    bool m_visible = false;
    QPoint m_position;
    std::deque<Request> m_queue;
    bool m_busy = false;
    QString m_current;

    std::deque<Clip> m_clips;
    qint64 m_clipStart = 0;
    std::function<void()> m_clipsDone;
    Pose m_pose;
    int m_framesDrawn = 0;

    bool m_gliding = false;
    QPoint m_glideFrom;
    QPoint m_glideTo;
    qint64 m_glideStart = 0;
    int m_glideMs = 0;

    bool m_speaking = false;
    int m_wordIndex = -1;
    qint64 m_wordStart = 0;
    qint64 m_wordEnd = 0;

    bool m_idling = false;
    qint64 m_idleSince = -1;
    qint64 m_nextBlink = 0;
    qint64 m_nextIdle = 0;
};
