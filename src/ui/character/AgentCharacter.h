#pragma once

#include "core/reminders/CharacterEngine.h"

#include "CharacterWindow.h"
#include "EngineClock.h"
#include "SpeechOutput.h"
#include "character/CharacterModel.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <random>

class AnimationPlayer;
class BalloonWindow;
class CharacterRenderer;
class CharacterSpeech;
class Idling;

// How an engine runs its characters. The defaults are those of the program; tests and the
// benchmark change the time source and the pace.
struct EngineOptions {
    std::shared_ptr<EngineClock> clock; // null: real time
    int msPerWord = 350;                // about 170 words a minute
    int balloonLingerMs = 2000;         // the balloon stays this long after the last word
    bool idle = true;                   // blink and fidget by itself
    enum class Windows { Automatic, Translucent, Shaped } windows = Windows::Automatic;
    unsigned seed = 0; // 0: from the clock
    // Makes the speech output of a character; null: silent speech at the reading pace.
    std::function<std::unique_ptr<SpeechOutput>(EngineClock&)> speech;
};

// One loaded character: its request queue, which runs the presenter's requests one after
// another on the character's window, with its speech, its player and its idling.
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
    void setBalloonChoice(const QString& label) override { m_choice = label; }
    void Hide() override;
    void Stop() override;

    // Stops everything at once and removes the windows; later requests do nothing.
    void unload();

    const QString& name() const { return m_name; }
    const CharacterModel& model() const { return *m_model; }
    bool isUnloaded() const { return m_unloaded; }
    bool isShown() const { return m_visible; }
    bool isBusy() const { return m_busy || m_cutting || !m_queue.empty(); }
    QPoint position() const { return m_position; }
    CharacterWindow* window() const { return m_window; }
    BalloonWindow* balloon() const;
    int framesDrawn() const { return m_framesDrawn; }
    // The pose of the last frame drawn.
    const Pose& shownPose() const { return m_shownPose; }

signals:
    // For tests and the benchmark: "MoveTo 10,20", "Show", "Play Wave", "Speak text", "Hide".
    void requestStarted(const QString& request);
    void requestFinished(const QString& request);
    void clicked();
    // The choice in the balloon was picked.
    void choicePicked();
    // A new frame went to the window (for measuring the frame rate).
    void frameDrawn();

private:
    struct Request {
        enum class Kind { MoveTo, Show, Play, Speak, Hide } kind;
        QString text;
        QPoint point;
        QString choice; // a Speak request's balloon choice
        QString describe() const;
    };

    void enqueue(Request request);
    void runNext();
    void finish();
    void start(const Request& request);
    void startShow();
    void startHide();
    void startMove(QPoint target);
    void startSpeak(const QString& text, const QString& choice);
    void startPlay(const QString& name);

    // One of a state's animations, picked at random; null when the character lacks the state.
    const Animation* stateAnimation(const QString& state);
    void draw(const Pose& pose, qint64 now);
    void moveWindow(QPoint position);
    bool blink();
    void idleMovement(int level);

    QString m_name;
    std::shared_ptr<const CharacterModel> m_model;
    EngineOptions m_options;
    std::shared_ptr<EngineClock> m_clock;
    std::mt19937 m_random;
    std::unique_ptr<CharacterRenderer> m_renderer;
    QPointer<CharacterWindow> m_window;
    std::unique_ptr<CharacterSpeech> m_speech;
    std::unique_ptr<AnimationPlayer> m_player;
    std::unique_ptr<Idling> m_idling;
    std::unique_ptr<EngineTimer> m_kickTimer;

    int m_languageId = 1033;
    bool m_unloaded = false;
    bool m_visible = false;
    QPoint m_position;
    std::deque<Request> m_queue;
    bool m_busy = false;    // a request runs
    bool m_cutting = false; // an idle movement is cut short for the next request
    bool m_moving = false;  // an idle movement plays
    QString m_current;
    QString m_choice;
    int m_framesDrawn = 0;
    Pose m_shownPose;

    bool m_gliding = false;
    QPoint m_glideFrom;
    QPoint m_glideTo;
    qint64 m_glideStart = 0;
    int m_glideMs = 0;
};
