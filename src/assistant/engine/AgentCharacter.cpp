/*
 * Runs one character's requests in order. enqueue queues them and runNext starts one at a time,
 * with the character busy until finish schedules the next. Each request becomes a queue of clips
 * (animations, blends to rest, timed holds) that frame advances on the clock, drawing the pose and
 * moving the window during a glide. With nothing queued, scheduleIdle and idleTick play blinks and
 * fidgets, which interrupt cuts short when a request arrives. After unload, every request only
 * logs a warning.
 */
#include "AgentCharacter.h"

#include "BalloonWindow.h"
#include "CharacterRenderer.h"
#include "CharacterWindow.h"
#include "Timeline.h"

#include <QDebug>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// Length of the blend to rest when an idle movement or speech is cut short.
constexpr int interruptMs = 120;
// Idle time after which idleTick tries the higher idling levels first.
constexpr int idleLevel2AfterMs = 30000;
constexpr int idleLevel3AfterMs = 120000;
constexpr int mouthFlapMs = 110;
// Glide speed. The glide's length is clamped to between 200 and 1000 ms.
constexpr double glidePixelsPerSecond = 500;

// Automatic follows whether a compositing manager runs; the other two settings force the choice.
bool useTranslucentWindows(EngineOptions::Windows windows)
{
    switch (windows) {
    case EngineOptions::Windows::Translucent:
        return true;
    case EngineOptions::Windows::Shaped:
        return false;
    case EngineOptions::Windows::Automatic:
        break;
    }
    return compositingManagerRuns();
}

} // namespace

QString AgentCharacter::Request::describe() const
{
    switch (kind) {
    case Kind::MoveTo:
        return QStringLiteral("MoveTo %1,%2").arg(point.x()).arg(point.y());
    case Kind::Show:
        return QStringLiteral("Show");
    case Kind::Play:
        return QStringLiteral("Play ") + text;
    case Kind::Speak:
        return QStringLiteral("Speak ") + text;
    case Kind::Hide:
        return QStringLiteral("Hide");
    }
    return {};
}

// The clock defaults to a QtEngineClock. A zero seed mixes the time with this object's address, so
// two characters get different random draws, while a nonzero seed repeats the same blinks and
// fidgets.
AgentCharacter::AgentCharacter(QString name, std::shared_ptr<const CharacterModel> model,
                               const EngineOptions& options)
    : m_name(std::move(name))
    , m_model(std::move(model))
    , m_options(options)
    , m_clock(options.clock ? options.clock : std::make_shared<QtEngineClock>())
    , m_kickTimer(m_clock->createTimer())
    , m_frameTimer(m_clock->createTimer())
    , m_idleTimer(m_clock->createTimer())
    , m_lingerTimer(m_clock->createTimer())
    , m_random(options.seed ? options.seed : unsigned(m_clock->nowMs() ^ quintptr(this)))
{
    const bool translucent = useTranslucentWindows(options.windows);
    const qreal dpr = qGuiApp->primaryScreen() ? qGuiApp->primaryScreen()->devicePixelRatio() : 1;
    m_renderer = std::make_unique<CharacterRenderer>(
        m_model, dpr,
        translucent ? CharacterRenderer::Edges::Translucent : CharacterRenderer::Edges::Solid);
    m_window = new CharacterWindow(QSize(m_model->width, m_model->height), translucent);
    m_balloon = new BalloonWindow(translucent);
    connect(m_window, &CharacterWindow::clicked, this, &AgentCharacter::clicked);
    // A drag moves the window directly, so the stored position follows it and the balloon follows
    // the character.
    connect(m_window, &CharacterWindow::dragged, this, [this] {
        m_position = m_window->pos();
        if (m_balloon->isVisible())
            placeBalloon();
    });
    m_speech = options.speech ? options.speech(*m_clock)
                              : std::make_unique<PacedSpeech>(*m_clock, options.msPerWord);
    m_pose = m_model->restPose();
    // The native windows are made now, so that showing the character later does not stall
    // its first frames.
    m_window->winId();
    m_balloon->winId();
}

AgentCharacter::~AgentCharacter()
{
    unload();
}

// The language reaches only speech started later, because startSpeak hands it to say.
void AgentCharacter::setLanguageID(int languageId)
{
    if (m_unloaded)
        qWarning().noquote() << QStringLiteral(
                                    "velk: character \"%1\" was unloaded; LanguageID ignored")
                                    .arg(m_name);
    else
        m_languageId = languageId;
}

qint16 AgentCharacter::Width() const
{
    return qint16(m_model->width);
}
qint16 AgentCharacter::Height() const
{
    return qint16(m_model->height);
}

void AgentCharacter::MoveTo(int x, int y)
{
    enqueue({Request::Kind::MoveTo, {}, QPoint(x, y)});
}
void AgentCharacter::Show()
{
    enqueue({Request::Kind::Show, {}, {}});
}
void AgentCharacter::Play(const QString& animation)
{
    enqueue({Request::Kind::Play, animation, {}});
}
void AgentCharacter::Speak(const QString& text)
{
    enqueue({Request::Kind::Speak, text, {}});
}
void AgentCharacter::Hide()
{
    enqueue({Request::Kind::Hide, {}, {}});
}

void AgentCharacter::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Every timer is stopped first, so no pending kick, frame, idle or linger callback runs on the
    // cleared state.
    for (auto* timer :
         {m_kickTimer.get(), m_frameTimer.get(), m_idleTimer.get(), m_lingerTimer.get()})
        timer->stop();
    m_speech->stop();
    m_queue.clear();
    m_clips.clear();
    m_clipsDone = {};
    m_busy = false;
    m_visible = false;
    // The windows may be in the middle of their own event (a click handler that unloads),
    // so they go away now from the screen and from memory when that event is over.
    for (QWidget* window : {static_cast<QWidget*>(m_window), static_cast<QWidget*>(m_balloon)})
        if (window) {
            window->hide();
            window->deleteLater();
        }
    m_renderer.reset();
}

// A new request stops the idle timer. When nothing runs, a zero timer starts the request from the
// event loop rather than inside the caller.
void AgentCharacter::enqueue(Request request)
{
    if (m_unloaded) {
        qWarning().noquote() << QStringLiteral("velk: character \"%1\" was unloaded; %2 ignored")
                                    .arg(m_name, request.describe());
        return;
    }
    m_queue.push_back(std::move(request));
    m_idleTimer->stop();
    if (!m_busy)
        m_kickTimer->start(0, [this] { runNext(); });
}

void AgentCharacter::runNext()
{
    if (m_busy || m_unloaded)
        return;
    if (m_idling) {
        // A request cuts an idle movement short: back to rest quickly, then the request.
        m_idling = false;
        m_busy = true;
        interrupt([this] {
            m_busy = false;
            runNext();
        });
        return;
    }
    if (m_queue.empty()) {
        scheduleIdle();
        return;
    }
    const Request request = m_queue.front();
    m_queue.pop_front();
    m_busy = true;
    // The next idle period counts its levels from the moment it begins again.
    m_idleSince = -1;
    m_current = request.describe();
    emit requestStarted(m_current);
    start(request);
}

// Called once per request. Because the next request starts from a zero timer, a finish called
// inside start does not recurse into runNext.
void AgentCharacter::finish()
{
    m_busy = false;
    emit requestFinished(m_current);
    if (!m_unloaded)
        m_kickTimer->start(0, [this] { runNext(); });
}

void AgentCharacter::start(const Request& request)
{
    // Other windows may have been raised over the character since its last request.
    if (m_visible) {
        m_window->raise();
        if (m_balloon->isVisible())
            m_balloon->raise();
    }
    // Every branch ends in finish, either at once or from the done callback of its clips.
    switch (request.kind) {
    case Request::Kind::MoveTo:
        startMove(request.point);
        return;
    case Request::Kind::Show:
        startShow();
        return;
    case Request::Kind::Hide:
        startHide();
        return;
    case Request::Kind::Speak:
        startSpeak(request.text);
        return;
    case Request::Kind::Play:
        break;
    }
    const Animation* animation = m_model->animation(request.text);
    if (!animation) {
        qWarning().noquote() << QStringLiteral(
                                    "velk: character \"%1\" has no animation \"%2\"; skipped")
                                    .arg(m_name, request.text);
        finish();
        return;
    }
    // A hidden character plays nothing that could be seen.
    if (!m_visible) {
        finish();
        return;
    }
    appendAnimation(*animation);
    playClips([this] { finish(); });
}

void AgentCharacter::startShow()
{
    if (m_visible) {
        finish();
        return;
    }
    m_visible = true;
    m_window->move(m_position);
    // Without a Showing animation, a zero-length hold ends on the first frame. playClips then
    // calls finish before the window is shown, and the next request still waits for its zero
    // timer.
    if (!appendState(QStringLiteral("Showing")))
        m_clips.push_back({Clip::Kind::Hold, nullptr, {}, 0, false});
    // The first frame is drawn before the window appears, so no stale picture flashes.
    playClips([this] { finish(); });
    // finish emits requestFinished, and its receiver may have unloaded the character.
    if (!m_unloaded) {
        m_window->show();
        m_window->raise();
    }
}

void AgentCharacter::startHide()
{
    if (!m_visible) {
        finish();
        return;
    }
    // Stay keeps the last Hiding frame until the windows are hidden, instead of returning to rest
    // first.
    if (!appendState(QStringLiteral("Hiding"), Ending::Stay))
        m_clips.push_back({Clip::Kind::Hold, nullptr, {}, 0, false});
    playClips([this] {
        hideWindows();
        finish();
    });
}

void AgentCharacter::hideWindows()
{
    m_visible = false;
    m_window->hide();
    m_balloon->hide();
    m_pose = m_model->restPose();
}

void AgentCharacter::startMove(QPoint target)
{
    if (!m_visible) {
        m_position = target;
        m_window->move(target);
        finish();
        return;
    }
    const QPoint delta = target - m_position;
    const double distance = std::hypot(delta.x(), delta.y());
    // For example, from (0,0) to (150,200) is 250 pixels, which gives 500 ms. A 50-pixel move
    // still takes 200 ms.
    m_glideMs = std::clamp(int(distance / glidePixelsPerSecond * 1000), 200, 1000);
    m_glideFrom = m_position;
    m_glideTo = target;
    m_glideStart = m_clock->nowMs();
    m_gliding = true;
    // A hold clip of the glide's length drives the glide. frame moves the window while m_gliding
    // is set, and the done callback lands exactly on the target.
    m_clips.push_back({Clip::Kind::Hold, nullptr, {}, m_glideMs, false});
    playClips([this] {
        m_gliding = false;
        m_position = m_glideTo;
        m_window->move(m_position);
        if (m_balloon->isVisible())
            placeBalloon();
        finish();
    });
}

void AgentCharacter::startSpeak(const QString& text)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const QStringList words = text.split(space, Qt::SkipEmptyParts);
    // Text made only of white space gives no words, so it finishes at once, as speaking while
    // hidden does.
    if (!m_visible || words.isEmpty()) {
        finish();
        return;
    }
    m_balloon->setWords(words);
    placeBalloon();
    m_balloon->show();
    m_balloon->raise();
    m_speaking = true;
    m_wordIndex = -1;
    // Speaking repeats until speech is done. Without such an animation, a looping one-second hold
    // keeps frames coming so the mouth keeps moving.
    if (!appendState(QStringLiteral("Speaking"), Ending::Repeat))
        m_clips.push_back({Clip::Kind::Hold, nullptr, {}, 1000, true});
    // There is no done callback, because the loop never ends by itself; the speech's done event
    // ends the request.
    playClips({});

    SpeechOutput::Events events;
    // Each word bounds the time in which mouthLook moves the mouth.
    events.word = [this](int index, int durationMs) {
        m_wordIndex = index;
        m_wordStart = m_clock->nowMs();
        m_wordEnd = m_wordStart + durationMs;
        m_balloon->revealWords(index + 1);
    };
    events.done = [this] {
        m_speaking = false;
        m_balloon->revealWords(int(m_balloon->revealedWords()) + 1000);
        // The loop gives way to a quick blend to rest. The balloon then stays for balloonLingerMs
        // before it hides and the request finishes.
        interrupt([this] {
            m_lingerTimer->start(m_options.balloonLingerMs, [this] {
                m_balloon->hide();
                finish();
            });
        });
    };
    m_speech->say(words, m_languageId, std::move(events));
}

void AgentCharacter::placeBalloon()
{
    const QRect character(m_position, QSize(m_model->width, m_model->height));
    // The balloon goes on the screen that holds the character's centre, else on the primary
    // screen, else within an 800 by 600 area.
    QScreen* screen = QGuiApplication::screenAt(character.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    m_balloon->placeBeside(character, screen ? screen->geometry() : QRect(0, 0, 800, 600));
}

// Repeat marks the clip as a loop. ReturnToRest adds what brings the pose back to rest: the named
// return animation through a further call, or a blend from the last pose over returnMs.
void AgentCharacter::appendAnimation(const Animation& animation, Ending ending)
{
    const bool repeat = ending == Ending::Repeat;
    m_clips.push_back({Clip::Kind::Animation, &animation, {}, animation.duration, repeat});
    // A repeated animation returns to rest when it is stopped.
    if (ending != Ending::ReturnToRest)
        return;
    switch (animation.returnKind) {
    case Animation::Return::Animation:
        if (const Animation* back = m_model->animation(animation.returnAnimation))
            appendAnimation(*back);
        break;
    case Animation::Return::Blend:
        if (animation.returnMs > 0)
            m_clips.push_back({Clip::Kind::Blend, nullptr,
                               sampleAnimation(*m_model, animation, animation.duration),
                               animation.returnMs, false});
        break;
    case Animation::Return::None:
        break;
    }
}

bool AgentCharacter::appendState(const QString& state, Ending ending)
{
    const QStringList names = m_model->stateAnimations(state);
    if (names.isEmpty())
        return false;
    // A state with several animations varies each time. A listed name that the model lacks fails
    // just like a missing state.
    const Animation* animation = m_model->animation(names[randomBetween(0, int(names.size()) - 1)]);
    if (!animation)
        return false;
    appendAnimation(*animation, ending);
    return true;
}

void AgentCharacter::playClips(std::function<void()> done)
{
    // Only one set of clips plays at a time. This replaces the done callback, and frame draws the
    // first frame at once.
    m_clipsDone = std::move(done);
    m_clipStart = m_clock->nowMs();
    frame();
}

void AgentCharacter::interrupt(std::function<void()> done)
{
    m_clips.clear();
    m_clips.push_back({Clip::Kind::Blend, nullptr, m_pose, interruptMs, false});
    playClips(std::move(done));
}

Pose AgentCharacter::poseOf(const Clip& clip, int t) const
{
    switch (clip.kind) {
    case Clip::Kind::Animation:
        return sampleAnimation(*m_model, *clip.animation, t);
    case Clip::Kind::Blend:
        // The weight runs from 0 to 1 over the clip, and a zero duration gives weight 1 at once.
        return blendPoses(clip.from, m_model->restPose(),
                          clip.duration > 0 ? double(t) / clip.duration : 1.0);
    case Clip::Kind::Hold:
        break;
    }
    return m_model->restPose();
}

int AgentCharacter::mouthLook(qint64 now) const
{
    const MouthShapes& mouth = m_model->mouth;
    // -1 leaves the mouth to the pose: when not speaking, when there is no mouth part or shape,
    // before the first word, or after the word's time.
    if (!m_speaking || mouth.part < 0 || mouth.open.empty() || m_wordIndex < 0 || now >= m_wordEnd)
        return -1;
    // Open and closed in turns through the word, with a different open shape each time.
    const qint64 flap = (now - m_wordStart) / mouthFlapMs;
    // For example, 250 ms into word 2 with three open shapes gives flap 2, which is even, so
    // open[(2+1)%3] is open[0]. At 150 ms, flap 1 is closed.
    if (flap % 2 == 1)
        return mouth.closed;
    return mouth.open[size_t((m_wordIndex + flap / 2) % qint64(mouth.open.size()))];
}

void AgentCharacter::frame()
{
    if (m_unloaded)
        return;
    const qint64 now = m_clock->nowMs();
    const int frameMs = 1000 / m_model->fps;
    bool ended = false;
    // Expired clips end on their last pose, and the start moves to the end of each clip's own time
    // rather than to now, so a late frame does not stretch the next clip.
    while (!m_clips.empty()) {
        const Clip& clip = m_clips.front();
        if (clip.loop && clip.duration > 0) {
            // A loop stays at the front, and its start jumps by whole periods: 2500 ms into a 1000
            // ms loop moves the start 2000 ms forward.
            m_clipStart += (now - m_clipStart) / clip.duration * clip.duration;
            break;
        }
        if (now - m_clipStart < clip.duration)
            break;
        m_pose = poseOf(clip, clip.duration);
        m_clipStart += clip.duration;
        m_clips.pop_front();
        ended = m_clips.empty();
    }
    if (!m_clips.empty()) {
        // Sampled on the frame grid, so that repeated movements meet the frame cache.
        const int t = int(now - m_clipStart) / frameMs * frameMs;
        m_pose = poseOf(m_clips.front(), t);
    }
    if (m_gliding) {
        const double u = std::clamp(double(now - m_glideStart) / m_glideMs, 0.0, 1.0);
        // Smoothstep easing: the glide starts and ends slowly, and halfway in time is halfway in
        // distance.
        const double w = u * u * (3 - 2 * u);
        m_position = m_glideFrom + (m_glideTo - m_glideFrom) * w;
        m_window->move(m_position);
        if (m_balloon->isVisible())
            placeBalloon();
    }
    if (m_visible) {
        m_window->showFrame(m_renderer->render(m_pose, mouthLook(now)));
        ++m_framesDrawn;
        emit frameDrawn();
    }
    if (!m_clips.empty()) {
        // The wait is to the next grid point, so 30 ms into a 100 ms frame waits 70 ms.
        const int untilNext = frameMs - int(now - m_clipStart) % frameMs;
        m_frameTimer->start(untilNext, [this] { frame(); });
    } else if (ended || m_clipsDone) {
        auto done = std::move(m_clipsDone);
        m_clipsDone = {};
        if (done)
            done();
    }
}

int AgentCharacter::randomBetween(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

void AgentCharacter::scheduleIdle()
{
    // The idle period starts on the first call after a request.
    if (!m_options.idle || !m_visible || m_unloaded || m_busy || !m_queue.empty() || m_idling)
        return;
    const qint64 now = m_clock->nowMs();
    if (m_idleSince < 0) {
        m_idleSince = now;
        m_nextBlink = now + randomBetween(3000, 7000);
        m_nextIdle = now + randomBetween(10000, 20000);
    }
    const bool blinks = !m_model->stateAnimations(QStringLiteral("Blinking")).isEmpty();
    const bool fidgets = !m_model->stateAnimations(QStringLiteral("IdlingLevel1")).isEmpty() ||
                         !m_model->stateAnimations(QStringLiteral("IdlingLevel2")).isEmpty() ||
                         !m_model->stateAnimations(QStringLiteral("IdlingLevel3")).isEmpty();
    if (!blinks && !fidgets)
        return;
    // The timer waits for the sooner of the next blink and the next fidget, or only for the kind
    // the model has.
    const qint64 due = !blinks    ? m_nextIdle
                       : !fidgets ? m_nextBlink
                                  : std::min(m_nextBlink, m_nextIdle);
    m_idleTimer->start(int(std::max<qint64>(0, due - now)), [this] { idleTick(); });
}

void AgentCharacter::idleTick()
{
    // A request that arrived meanwhile takes over; its end schedules idling again.
    if (m_busy || !m_queue.empty() || !m_visible)
        return;
    const qint64 now = m_clock->nowMs();
    bool started = false;
    if (now >= m_nextBlink) {
        m_nextBlink = now + randomBetween(3000, 7000);
        started = appendState(QStringLiteral("Blinking"));
    }
    if (!started && now >= m_nextIdle) {
        m_nextIdle = now + randomBetween(10000, 20000);
        // Longer idling moves to the higher levels, when the character has them.
        const qint64 idle = now - m_idleSince;
        // For example, after 45 s of idling, level 2 is tried first and then level 1.
        const int level = idle >= idleLevel3AfterMs ? 3 : idle >= idleLevel2AfterMs ? 2 : 1;
        for (int l = level; l >= 1 && !started; --l)
            started = appendState(QStringLiteral("IdlingLevel%1").arg(l));
    }
    // The due times have already moved on, so scheduleIdle waits for them instead of firing again
    // at once.
    if (!started) {
        scheduleIdle();
        return;
    }
    m_idling = true;
    playClips([this] {
        m_idling = false;
        if (m_queue.empty())
            scheduleIdle();
        else
            runNext();
    });
}
