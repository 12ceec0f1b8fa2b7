#pragma once

#include "core/content/ContentLists.h"

#include <QPoint>
#include <QString>
#include <memory>

class Beeper;
class Character;
class CharacterEngine;
class GetData;
class PresenterOperations;
class RandomSource;

// The presenter's one-shot timer tmrAgent; the shell drives it with a QTimer, tests by hand.
class AgentTimer {
public:
    virtual ~AgentTimer() = default;
    // Arms the timer; counting starts again from now when it already runs.
    virtual void start(int milliseconds) = 0;
    virtual void stop() = 0;
};

// The work area of the screen where the person works: the part that panels and docks leave
// free. Its top-left corner in pixels of the desktop, its size in twips (1/1440 inch).
class ScreenMetrics {
public:
    virtual ~ScreenMetrics() = default;
    virtual QPoint originPixels() const = 0;
    virtual int widthTwips() const = 0;
    virtual int heightTwips() const = 0;
};

// Makes a reminder visible: loads the character, places it, and has it speak the exercise
// invitation or the least-shown posture sentence around the least-used animation set.
// The engine carries out the requests after ShowAgent has returned; 25 seconds later the
// timer unloads the character, whatever it is doing.
class frmAgent {
public:
    frmAgent(PresenterOperations& main, GetData& store, RandomSource& random, Beeper& beeper,
             CharacterEngine& engine, AgentTimer& tmrAgent, const ScreenMetrics& screen);

    void ShowAgent(const PostureList& inPosture, const AnimationsList& inAnimations, bool blnFlag);
    void agtControl_Click();
    // "Later" in the invitation's balloon.
    void agtControl_Choice();
    // Whether the exercise invitation is on show and has not been answered yet.
    bool isInvitationShowing() const { return m_objCharacter && m_blnExercise && !m_answered; }
    // The invitation put off: he says when he will be back and leaves.
    void leaveForLater(int minutes);
    void tmrAgent_Timer();
    // Drops the character reference; the program's exit unloads the presenter this way.
    void Form_Unload();

    bool isLoaded() const { return m_objCharacter != nullptr; }
    qint16 intLeft() const { return m_intLeft; }
    qint16 intTop() const { return m_intTop; }

    static const QString kCharacterName;
    static const QString kCharacterFile;
    // The exercise reminder's sentence, in the language VELK speaks.
    static QString exerciseInvitation();
    // The choice the invitation's balloon offers, and his answer when it is picked.
    static QString laterChoice();
    static QString laterReply(int minutes);
    static constexpr int kLifetimeMs = 25000;

private:
    void LoadCharacter();
    void PlaceCharacter();
    void PresentMessage(const QString& text);
    void ExerciseReminder();
    void PostureReminder();
    std::shared_ptr<Animations> ChooseAnimation();
    bool readBooleanOption(const QString& name);

    PresenterOperations& m_main;
    GetData& m_store;
    RandomSource& m_random;
    Beeper& m_beeper;
    CharacterEngine& m_engine;
    AgentTimer& m_tmrAgent;
    const ScreenMetrics& m_screen;

    PostureList m_arrPosture;
    AnimationsList m_arrAnimations;
    bool m_blnExercise = false;
    bool m_blnAutoDisplay = false;
    bool m_blnRandLocation = false;
    // The invitation was clicked or put off.
    bool m_answered = false;
    std::shared_ptr<Character> m_objCharacter;
    qint16 m_intLeft = 0;
    qint16 m_intTop = 0;
};
