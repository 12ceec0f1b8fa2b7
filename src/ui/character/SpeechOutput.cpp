/*
 * Paces silent words with one timer. say stores the words and schedules next, which reports each
 * word with its length and re-arms for it, then calls done once the list runs out.
 */
#include "SpeechOutput.h"

#include <algorithm>

PacedSpeech::PacedSpeech(EngineClock& clock, int msPerWord)
    : m_timer(clock.createTimer())
    , m_msPerWord(msPerWord)
{}

int PacedSpeech::wordDuration(const QString& word, int msPerWord)
{
    // Long words take longer; a sentence mark adds a short pause.
    int ms = msPerWord * std::clamp(int(word.size()) + 4, 6, 16) / 9;
    // At 300 ms per word, "cat" lasts 300*7/9 = 233 ms, and "word." lasts 300 + 150 = 450 ms.
    if (!word.isEmpty() && QStringLiteral(".,;:!?").contains(word.back()))
        ms += msPerWord / 2;
    return ms;
}

void PacedSpeech::say(const QStringList& words, int, Events events)
{
    m_words = words;
    m_index = 0;
    m_events = std::move(events);
    m_timer->start(0, [this] { next(); });
}

void PacedSpeech::stop()
{
    m_timer->stop();
    m_events = {};
}

void PacedSpeech::next()
{
    if (m_index >= m_words.size()) {
        // The events are cleared before done runs, so a done that starts a new say keeps its new
        // events.
        const auto done = m_events.done;
        m_events = {};
        if (done)
            done();
        return;
    }
    const int index = m_index++;
    const int ms = wordDuration(m_words[index], m_msPerWord);
    // The timer is armed before the word event runs, so a stop called from inside that event still
    // cancels it.
    m_timer->start(ms, [this] { next(); });
    if (m_events.word)
        m_events.word(index, ms);
}
