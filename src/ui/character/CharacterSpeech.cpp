#include "CharacterSpeech.h"

#include "BalloonWindow.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int mouthFlapMs = 110;
// A balloon that offers a choice stays long enough to read the words and take it.
constexpr int choiceLingerMs = 10000;

} // namespace

CharacterSpeech::CharacterSpeech(EngineClock& clock, std::unique_ptr<SpeechOutput> output,
                                 bool translucent, int lingerMs, MouthShapes mouth)
    : m_clock(clock)
    , m_output(std::move(output))
    , m_balloon(new BalloonWindow(translucent))
    , m_lingerTimer(clock.createTimer())
    , m_lingerMs(lingerMs)
    , m_mouth(std::move(mouth))
{
    // The native window is made now, so that the first balloon does not stall the frames.
    m_balloon->winId();
    QObject::connect(m_balloon, &BalloonWindow::choiceClicked, m_balloon, [this] {
        if (m_choiceHandler)
            m_choiceHandler();
    });
}

CharacterSpeech::~CharacterSpeech()
{
    close();
}

void CharacterSpeech::say(const QStringList& words, int languageId, const QRect& character,
                          const QString& choice, std::function<void()> wordsDone)
{
    m_balloon->setChoice(choice);
    m_balloon->setWords(words);
    place(character);
    m_balloon->show();
    m_balloon->raise();
    m_speaking = true;
    m_wordIndex = -1;

    SpeechOutput::Events events;
    events.word = [this](int index, int durationMs) {
        m_wordIndex = index;
        m_wordStart = m_clock.nowMs();
        m_wordEnd = m_wordStart + durationMs;
        m_balloon->revealWords(index + 1);
    };
    events.done = [this, wordsDone = std::move(wordsDone)] {
        m_speaking = false;
        m_balloon->revealWords(int(m_balloon->revealedWords()) + 1000);
        wordsDone();
    };
    m_output->say(words, languageId, std::move(events));
}

void CharacterSpeech::linger(std::function<void()> closed)
{
    const int ms =
        m_balloon->choice().isEmpty() ? m_lingerMs : std::max(m_lingerMs, choiceLingerMs);
    m_lingerTimer->start(ms, [this, closed = std::move(closed)] {
        m_balloon->hide();
        closed();
    });
}

void CharacterSpeech::follow(const QRect& character)
{
    if (m_balloon && m_balloon->isVisible())
        place(character);
}

void CharacterSpeech::place(const QRect& character)
{
    QScreen* screen = QGuiApplication::screenAt(character.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Inside the work area, so that no panel covers the balloon.
    m_balloon->placeBeside(character, screen ? screen->availableGeometry() : QRect(0, 0, 800, 600));
}

void CharacterSpeech::raise()
{
    if (m_balloon && m_balloon->isVisible())
        m_balloon->raise();
}

void CharacterSpeech::stop()
{
    m_output->stop();
    m_lingerTimer->stop();
    m_speaking = false;
    if (m_balloon)
        m_balloon->hide();
}

void CharacterSpeech::close()
{
    stop();
    // The balloon may be in the middle of its own event: it goes when that is over.
    if (m_balloon)
        m_balloon->deleteLater();
}

int CharacterSpeech::mouthLook(qint64 now) const
{
    if (!m_speaking || m_mouth.part < 0 || m_mouth.open.empty() || m_wordIndex < 0 ||
        now >= m_wordEnd)
        return -1;
    // Open and closed in turns through the word, with a different open shape each time.
    const qint64 flap = (now - m_wordStart) / mouthFlapMs;
    if (flap % 2 == 1)
        return m_mouth.closed;
    return m_mouth.open[size_t((m_wordIndex + flap / 2) % qint64(m_mouth.open.size()))];
}
