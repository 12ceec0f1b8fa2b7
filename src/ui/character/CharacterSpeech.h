#pragma once

#include "EngineClock.h"
#include "SpeechOutput.h"
#include "character/CharacterModel.h"

#include <QPointer>
#include <QRect>
#include <QStringList>

#include <functional>
#include <memory>

class BalloonWindow;

// What a character says, one Speak request at a time: the balloon opens beside the character
// sized for the whole text, fills as the speech output gives the words, the mouth follows the
// current word, and the balloon stays a moment after the last word.
class CharacterSpeech {
public:
    CharacterSpeech(EngineClock& clock, std::unique_ptr<SpeechOutput> output, bool translucent,
                    int lingerMs, MouthShapes mouth);
    ~CharacterSpeech();

    // Opens the balloon beside `character` (screen pixels) and says `words`, offering
    // `choice` under them when it is not empty; `wordsDone` runs when the last word has ended.
    void say(const QStringList& words, int languageId, const QRect& character,
             const QString& choice, std::function<void()> wordsDone);
    // Runs when the person picks the choice of an open balloon.
    void setChoiceHandler(std::function<void()> handler) { m_choiceHandler = std::move(handler); }
    // Keeps the balloon open for the linger time, then closes it and calls `closed`.
    void linger(std::function<void()> closed);
    // Moves an open balloon along with the character.
    void follow(const QRect& character);
    // Brings an open balloon back above other windows.
    void raise();
    // Stops the words and closes the balloon at once, without calling back.
    void stop();
    // Stops, and lets the balloon window go (the character is unloaded).
    void close();

    bool isSpeaking() const { return m_speaking; }
    // The look the mouth has at `now` while a word is said, or -1 to leave it to the pose.
    int mouthLook(qint64 now) const;
    BalloonWindow* balloon() const { return m_balloon; }

private:
    void place(const QRect& character);

    EngineClock& m_clock;
    std::unique_ptr<SpeechOutput> m_output;
    QPointer<BalloonWindow> m_balloon;
    std::unique_ptr<EngineTimer> m_lingerTimer;
    int m_lingerMs;
    std::function<void()> m_choiceHandler;
    MouthShapes m_mouth;

    bool m_speaking = false;
    int m_wordIndex = -1;
    qint64 m_wordStart = 0;
    qint64 m_wordEnd = 0;
};
