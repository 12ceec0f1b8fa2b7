/*
 * Runs one character's requests one at a time. Each public call queues a Request, and a zero-delay
 * kick timer calls runNext, which pops the front, marks the character busy and dispatches to a
 * start function. Each start function ends, at once or from the player's completion callback, in
 * finish, which clears busy and kicks the timer again. Between requests Idling asks for blinks and
 * idle movements; these play only when nothing is queued and are cut short when a request arrives.
 * The player delivers each pose to draw, which advances any glide and shows the rendered frame.
 */
#include "AgentCharacter.h"

#include "AnimationPlayer.h"
#include "BalloonWindow.h"
#include "CharacterRenderer.h"
#include "CharacterSpeech.h"
#include "CharacterWindow.h"
#include "Idling.h"

#include <QDebug>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// A glide lasts distance ÷ 500 px/s, clamped to 200..1000 ms: 300 px gives 600 ms, 50 px gives 100
// raised to 200, and 800 px gives 1600 cut to 1000.
constexpr double glidePixelsPerSecond = 500;
constexpr int glideMinMs = 200;
constexpr int glideMaxMs = 1000;

// Automatic chooses translucent windows only when a compositing manager is reported running;
// otherwise shaped windows with solid edges are used.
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

// A zero seed mixes the clock's time with the object's address, so characters made in the same
// millisecond still draw different random sequences.
AgentCharacter::AgentCharacter(QString name, std::shared_ptr<const CharacterModel> model,
                               const EngineOptions& options)
    : m_name(std::move(name))
    , m_model(std::move(model))
    , m_options(options)
    , m_clock(options.clock ? options.clock : std::make_shared<QtEngineClock>())
    , m_random(options.seed ? options.seed : unsigned(m_clock->nowMs() ^ quintptr(this)))
    , m_kickTimer(m_clock->createTimer())
{
    const bool translucent = useTranslucentWindows(options.windows);
    // Without a primary screen, frames are rendered at a device pixel ratio of 1.
    const qreal dpr = qGuiApp->primaryScreen() ? qGuiApp->primaryScreen()->devicePixelRatio() : 1;
    m_renderer = std::make_unique<CharacterRenderer>(
        m_model, dpr,
        translucent ? CharacterRenderer::Edges::Translucent : CharacterRenderer::Edges::Solid);
    m_window = new CharacterWindow(QSize(m_model->width, m_model->height), translucent);
    connect(m_window, &CharacterWindow::clicked, this, &AgentCharacter::clicked);
    // A drag moves the window directly, so the stored position and the balloon are brought after
    // it.
    connect(m_window, &CharacterWindow::dragged, this, [this] {
        m_position = m_window->pos();
        m_speech->follow(QRect(m_position, m_window->size()));
    });

    m_speech = std::make_unique<CharacterSpeech>(
        *m_clock,
        options.speech ? options.speech(*m_clock)
                       : std::make_unique<PacedSpeech>(*m_clock, options.msPerWord),
        translucent, options.balloonLingerMs, m_model->mouth);
    m_speech->setChoiceHandler([this] { emit choicePicked(); });
    m_player = std::make_unique<AnimationPlayer>(
        m_model, *m_clock, [this](const Pose& pose, qint64 now) { draw(pose, now); });
    Idling::Actions actions;
    // Blinks are offered to Idling only when the model has a Blinking state; otherwise
    // actions.blink stays empty.
    if (!m_model->stateAnimations(QStringLiteral("Blinking")).isEmpty())
        actions.blink = [this] {
            return blink();
        };
    actions.move = [this](int level) {
        idleMovement(level);
    };
    m_idling = std::make_unique<Idling>(*m_clock, m_random, std::move(actions));

    // The native window is made now, so that showing the character later does not stall
    // its first frames.
    m_window->winId();
}

AgentCharacter::~AgentCharacter()
{
    // Going through unload stops the timer, player, idling and speech and hides the window before
    // the members are destroyed.
    unload();
}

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
    // The model's size is narrowed to 16 bits for the Character interface.
    return qint16(m_model->width);
}
qint16 AgentCharacter::Height() const
{
    return qint16(m_model->height);
}

BalloonWindow* AgentCharacter::balloon() const
{
    return m_speech->balloon();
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
    // The current balloon choice is copied into the request, so a later setBalloonChoice does not
    // change Speak requests already queued.
    enqueue({Request::Kind::Speak, text, {}, m_choice});
}
void AgentCharacter::Hide()
{
    enqueue({Request::Kind::Hide, {}, {}});
}

void AgentCharacter::Stop()
{
    if (m_unloaded) {
        qWarning().noquote()
            << QStringLiteral("velk: character \"%1\" was unloaded; Stop ignored").arg(m_name);
        return;
    }
    // The queue is emptied before the running request is stopped, so the finish it leads to finds
    // nothing left to run.
    m_queue.clear();
    if (!m_busy)
        return;
    // The running request ends where it is: the words stop and the balloon closes, a glide
    // stays where it got to, an animation (showing and hiding too) blends back to rest.
    m_speech->stop();
    m_gliding = false;
    // The interrupt callback calls finish, which clears m_busy and kicks runNext; with the queue
    // empty, that returns the character to idling.
    m_player->interrupt([this] { finish(); });
}

void AgentCharacter::unload()
{
    if (m_unloaded)
        return;
    // The flag is set first, so anything reached from the stops below, and any later call, sees
    // the character as unloaded.
    m_unloaded = true;
    m_kickTimer->stop();
    m_player->stop();
    m_idling->hidden();
    m_speech->close();
    m_queue.clear();
    m_busy = false;
    m_cutting = false;
    m_moving = false;
    m_gliding = false;
    m_visible = false;
    // The window may be in the middle of its own event (a click handler that unloads), so
    // it goes away now from the screen and from memory when that event is over.
    if (m_window) {
        m_window->hide();
        m_window->deleteLater();
    }
    // The renderer goes last; draw returns early once m_unloaded is set, so it is not reached
    // again.
    m_renderer.reset();
}

void AgentCharacter::enqueue(Request request)
{
    if (m_unloaded) {
        qWarning().noquote() << QStringLiteral("velk: character \"%1\" was unloaded; %2 ignored")
                                    .arg(m_name, request.describe());
        return;
    }
    // Idling is told of the work at once, even while another request runs.
    m_queue.push_back(std::move(request));
    m_idling->busy();
    // While a request runs, its finish starts the next one. Otherwise the timer runs it from the
    // event loop rather than inside the caller.
    if (!m_busy)
        m_kickTimer->start(0, [this] { runNext(); });
}

void AgentCharacter::runNext()
{
    // While m_cutting is set, an interrupt is under way and its callback will call runNext itself.
    if (m_busy || m_cutting || m_unloaded)
        return;
    if (m_moving) {
        if (m_queue.empty())
            return; // the idle movement goes on, and asks for the next when it is over
        // A request cuts an idle movement short: back to rest quickly, then the request.
        m_moving = false;
        m_cutting = true;
        m_player->interrupt([this] {
            m_cutting = false;
            runNext();
        });
        return;
    }
    // With nothing queued, a shown character with idling enabled goes back to waiting for its next
    // idle action.
    if (m_queue.empty()) {
        if (m_options.idle && m_visible)
            m_idling->waiting();
        return;
    }
    // The request is copied because pop_front destroys the front element.
    const Request request = m_queue.front();
    m_queue.pop_front();
    m_busy = true;
    m_idling->busy();
    m_current = request.describe();
    emit requestStarted(m_current);
    start(request);
}

void AgentCharacter::finish()
{
    m_busy = false;
    emit requestFinished(m_current);
    // The next request starts from the timer rather than by recursion, so requests that finish at
    // once do not nest calls.
    if (!m_unloaded)
        m_kickTimer->start(0, [this] { runNext(); });
}

void AgentCharacter::start(const Request& request)
{
    // Other windows may have been raised over the character since its last request.
    if (m_visible) {
        m_window->raise();
        m_speech->raise();
    }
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
        startSpeak(request.text, request.choice);
        return;
    case Request::Kind::Play:
        startPlay(request.text);
        return;
    }
}

void AgentCharacter::startPlay(const QString& name)
{
    const Animation* animation = m_model->animation(name);
    if (!animation) {
        qWarning().noquote() << QStringLiteral(
                                    "velk: character \"%1\" has no animation \"%2\"; skipped")
                                    .arg(m_name, name);
        finish();
        return;
    }
    // A hidden character plays nothing that could be seen.
    if (!m_visible) {
        finish();
        return;
    }
    // A cycle goes round again until another request is waiting, so the queue never stalls.
    std::function<bool()> repeat;
    if (animation->loop)
        repeat = [this] {
            return m_queue.empty();
        };
    m_player->append(*animation, std::move(repeat));
    m_player->play([this] { finish(); });
}

void AgentCharacter::startShow()
{
    if (m_visible) {
        finish();
        return;
    }
    // m_visible is set before play because draw renders nothing while it is false.
    m_visible = true;
    // The window takes the position last stored, including moves made while hidden.
    m_window->move(m_position);
    if (const Animation* showing = stateAnimation(QStringLiteral("Showing")))
        m_player->append(*showing);
    else
        m_player->hold(0);
    // The first frame is drawn before the window appears, so no stale picture flashes.
    m_player->play([this] { finish(); });
    // play may run callbacks at once, and one of them may have unloaded the character; the deleted
    // window must then stay unshown.
    if (m_unloaded)
        return;
    m_window->show();
    m_window->raise();
    if (m_options.idle)
        m_idling->shown();
}

void AgentCharacter::startHide()
{
    if (!m_visible) {
        finish();
        return;
    }
    // The window goes at the end of the hiding animation, in its last pose.
    if (const Animation* hiding = stateAnimation(QStringLiteral("Hiding")))
        m_player->append(*hiding, {}, false);
    else
        m_player->hold(0);
    // The window is hidden only when the hiding animation completes, and speech, player and idling
    // are stopped with it.
    m_player->play([this] {
        m_visible = false;
        m_window->hide();
        m_speech->stop();
        m_player->stop();
        m_idling->hidden();
        finish();
    });
}

void AgentCharacter::startMove(QPoint target)
{
    // A hidden character jumps to the target and finishes at once; no glide and no frames.
    if (!m_visible) {
        m_position = target;
        m_window->move(target);
        finish();
        return;
    }
    const QPoint delta = target - m_position;
    const double distance = std::hypot(delta.x(), delta.y());
    // The distance is Euclidean: a move by (300, 400) is 500 px, giving 1000 ms.
    m_glideMs = std::clamp(int(distance / glidePixelsPerSecond * 1000), glideMinMs, glideMaxMs);
    m_glideFrom = m_position;
    m_glideTo = target;
    m_glideStart = m_clock->nowMs();
    m_gliding = true;
    // The player holds the pose for the glide's length; on each frame meanwhile, draw moves the
    // window.
    m_player->hold(m_glideMs);
    m_player->play([this] {
        m_gliding = false;
        // The end point is set exactly, since the last frame may come before the glide's end time.
        m_position = m_glideTo;
        moveWindow(m_position);
        finish();
    });
}

void AgentCharacter::startSpeak(const QString& text, const QString& choice)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // The text is split on any run of whitespace; whitespace-only text gives no words, and the
    // request finishes at once.
    const QStringList words = text.split(space, Qt::SkipEmptyParts);
    if (!m_visible || words.isEmpty()) {
        finish();
        return;
    }
    // The speaking movement repeats until the last word, whether or not it is a cycle.
    const auto always = [] {
        return true;
    };
    if (const Animation* speaking = stateAnimation(QStringLiteral("Speaking")))
        m_player->append(*speaking, always, false);
    else
        m_player->hold(1000, always);
    m_player->play({});
    // After the last word the speaking movement is interrupted back to rest and the balloon
    // lingers; only then does the request finish.
    m_speech->say(words, m_languageId, QRect(m_position, m_window->size()), choice, [this] {
        m_player->interrupt([this] { m_speech->linger([this] { finish(); }); });
    });
}

const Animation* AgentCharacter::stateAnimation(const QString& state)
{
    const QStringList names = m_model->stateAnimations(state);
    if (names.isEmpty())
        return nullptr;
    // The pick uses the character's own generator, so a fixed seed repeats the same choices.
    const int pick = std::uniform_int_distribution<int>(0, int(names.size()) - 1)(m_random);
    return m_model->animation(names[pick]);
}

void AgentCharacter::moveWindow(QPoint position)
{
    m_window->move(position);
    m_speech->follow(QRect(position, m_window->size()));
}

void AgentCharacter::draw(const Pose& pose, qint64 now)
{
    if (m_unloaded)
        return;
    if (m_gliding) {
        // u is the elapsed fraction of the glide, clamped to 0..1, and w = 3u² − 2u³ eases in and
        // out. At u = 0.25, w ≈ 0.156; at u = 0.5, w = 0.5.
        const double u = std::clamp(double(now - m_glideStart) / m_glideMs, 0.0, 1.0);
        const double w = u * u * (3 - 2 * u);
        // Multiplying a QPoint by a double rounds each coordinate to the nearest pixel.
        m_position = m_glideFrom + (m_glideTo - m_glideFrom) * w;
        moveWindow(m_position);
    }
    // The glide step above runs even for a hidden character; only the frame is skipped.
    if (!m_visible)
        return;
    m_window->showFrame(m_renderer->render(pose, m_speech->mouthLook(now)));
    m_shownPose = pose;
    ++m_framesDrawn;
    emit frameDrawn();
}

bool AgentCharacter::blink()
{
    // Returns true when hidden or when there is no Blinking animation; otherwise it returns what
    // the player's overlay reports.
    if (!m_visible)
        return true;
    const Animation* blinking = stateAnimation(QStringLiteral("Blinking"));
    return !blinking || m_player->overlay(*blinking);
}

void AgentCharacter::idleMovement(int level)
{
    // An idle movement starts only when no request runs, waits or is being cut, no other movement
    // plays, and the character is shown.
    if (m_busy || m_cutting || m_moving || !m_queue.empty() || !m_visible)
        return;
    // Levels are tried downwards from the one asked for. Asked for level 3 with only IdlingLevel1
    // defined, that one plays; with none defined, nothing does.
    for (int l = level; l >= 1; --l) {
        const Animation* movement = stateAnimation(QStringLiteral("IdlingLevel%1").arg(l));
        if (!movement)
            continue;
        // A cycle goes round until a request comes or the next movement falls due.
        std::function<bool()> repeat;
        if (movement->loop)
            repeat = [this] {
                return m_queue.empty() && m_clock->nowMs() < m_idling->nextMovementDue();
            };
        m_moving = true;
        m_player->append(*movement, std::move(repeat));
        m_player->play([this] {
            m_moving = false;
            // When the movement ends, runNext starts any request queued meanwhile or returns to
            // waiting.
            runNext();
        });
        return;
    }
}
