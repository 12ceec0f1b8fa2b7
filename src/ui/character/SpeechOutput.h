#pragma once

#include "EngineClock.h"

#include <QStringList>

#include <functional>
#include <memory>

// How the words of a Speak request come out. The balloon and the mouth follow the word
// events, so a spoken voice only needs another implementation of this interface: the
// character's queue does not change.
class SpeechOutput {
public:
    struct Events {
        // Word `index` starts now and lasts about `durationMs`.
        std::function<void(int index, int durationMs)> word;
        // The last word has ended.
        std::function<void()> done;
    };
    virtual ~SpeechOutput() = default;
    virtual void say(const QStringList& words, int languageId, Events events) = 0;
    // Stops at once; no further events.
    virtual void stop() = 0;
};

// Silent speech at a reading pace: a word every `msPerWord` or so, a little longer for long
// words and after punctuation.
class PacedSpeech : public SpeechOutput {
public:
    PacedSpeech(EngineClock& clock, int msPerWord);
    void say(const QStringList& words, int languageId, Events events) override;
    void stop() override;

    // How long a word stays the current word.
    static int wordDuration(const QString& word, int msPerWord);

private:
    void next();

    std::unique_ptr<EngineTimer> m_timer;
    int m_msPerWord;
    QStringList m_words;
    int m_index = 0;
    Events m_events;
};
