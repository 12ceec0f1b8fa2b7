/*
 * Plays a queue of clips on the engine clock. `append` and `hold` only queue clips, and `play`
 * stamps the start time and draws the first frame. After that, each `frame` retires every clip
 * whose time has run out, samples the front clip on the frame grid, lays the overlay over the
 * result, hands it to `draw` and sets the timer for the next grid point. `m_clipStart` is shared
 * by all clips: each finished clip moves it on by exactly its duration, so a late frame does not
 * shift the timing of the clips after it.
 */
#include "AnimationPlayer.h"

#include "Timeline.h"

#include <algorithm>

namespace {

// True when any track of the animation drives this part, on any channel.
bool movesPart(const Animation& animation, int part)
{
    return std::any_of(animation.tracks.begin(), animation.tracks.end(),
                       [part](const ChannelTrack& track) { return track.part == part; });
}

} // namespace

AnimationPlayer::AnimationPlayer(std::shared_ptr<const CharacterModel> model, EngineClock& clock,
                                 Draw draw)
    : m_model(std::move(model))
    , m_clock(clock)
    , m_draw(std::move(draw))
    , m_frameTimer(clock.createTimer())
    , m_pose(m_model->restPose())
{}

void AnimationPlayer::append(const Animation& animation, std::function<bool()> repeatWhile,
                             bool returnToRest)
{
    m_clips.push_back(
        {Clip::Kind::Animation, &animation, {}, animation.duration, std::move(repeatWhile)});
    if (!returnToRest)
        return;
    switch (animation.returnKind) {
    case Animation::Return::Animation:
        // Appended with the defaults, so the return animation plays once and its own return is
        // queued after it. A name the model does not know queues nothing.
        if (const Animation* back = m_model->animation(animation.returnAnimation))
            append(*back);
        break;
    case Animation::Return::Blend:
        // The blend starts from the animation's final sample and eases to rest over `returnMs`. A
        // zero or negative time adds no clip.
        if (animation.returnMs > 0)
            m_clips.push_back({Clip::Kind::Blend,
                               nullptr,
                               sampleAnimation(*m_model, animation, animation.duration),
                               animation.returnMs,
                               {}});
        break;
    case Animation::Return::None:
        break;
    }
}

void AnimationPlayer::hold(int ms, std::function<bool()> repeatWhile)
{
    m_clips.push_back({Clip::Kind::Hold, nullptr, {}, ms, std::move(repeatWhile)});
}

void AnimationPlayer::play(std::function<void()> done)
{
    m_done = std::move(done);
    // Every queued clip is timed from this stamp, so clips appended long before `play` still start
    // now.
    m_clipStart = m_clock.nowMs();
    frame();
}

void AnimationPlayer::interrupt(std::function<void()> done)
{
    m_clips.clear();
    // Starts from the pose last drawn, so the cut shows no jump. Blend clips never clash, so a
    // running overlay carries on.
    m_clips.push_back({Clip::Kind::Blend, nullptr, m_pose, interruptMs, {}});
    play(std::move(done));
}

void AnimationPlayer::stop()
{
    // The timer is stopped first so that no pending frame runs on the cleared state.
    m_frameTimer->stop();
    m_clips.clear();
    m_done = {};
    m_overlay = nullptr;
    m_pose = m_model->restPose();
}

bool AnimationPlayer::overlay(const Animation& animation)
{
    if (m_overlay)
        return false;
    // Set before the test because `clashesWithOverlay` reads `m_overlay`, and cleared again on a
    // clash.
    m_overlay = &animation;
    if (!m_clips.empty() && clashesWithOverlay(m_clips.front())) {
        m_overlay = nullptr;
        return false;
    }
    m_overlayStart = m_clock.nowMs();
    // Running clips draw it with their next frame; a still character starts drawing now.
    if (m_clips.empty())
        frame();
    return true;
}

bool AnimationPlayer::clashesWithOverlay(const Clip& clip) const
{
    if (!m_overlay || clip.kind != Clip::Kind::Animation)
        return false;
    return std::any_of(
        m_overlay->tracks.begin(), m_overlay->tracks.end(),
        [&clip](const ChannelTrack& track) { return movesPart(*clip.animation, track.part); });
}

Pose AnimationPlayer::poseOf(const Clip& clip, int t) const
{
    switch (clip.kind) {
    case Clip::Kind::Animation:
        return sampleAnimation(*m_model, *clip.animation, t);
    case Clip::Kind::Blend:
        // The fraction is the share of the blend that has passed. For example, 60 ms into a 120 ms
        // blend gives 0.5. A zero-length blend goes straight to rest.
        return blendPoses(clip.from, m_model->restPose(),
                          clip.duration > 0 ? double(t) / clip.duration : 1.0);
    case Clip::Kind::Hold:
        break;
    }
    return m_model->restPose();
}

void AnimationPlayer::frame()
{
    const qint64 now = m_clock.nowMs();
    // For example, 25 fps gives 40 ms frames. This is integer division, so 30 fps gives 33 ms.
    const int frameMs = 1000 / m_model->fps;
    while (!m_clips.empty()) {
        const Clip& clip = m_clips.front();
        if (now - m_clipStart < clip.duration)
            break;
        // Whole rounds are skipped at once. With a 500 ms clip and 1230 ms elapsed, the start
        // moves on by 1000 ms, leaving the clip 230 ms into its third round. A zero-length clip is
        // never repeated.
        if (clip.repeatWhile && clip.duration > 0 && clip.repeatWhile()) {
            m_clipStart += (now - m_clipStart) / clip.duration * clip.duration;
            break;
        }
        // A finished clip leaves its last pose behind, which is the rest pose for a hold.
        m_pose = poseOf(clip, clip.duration);
        m_clipStart += clip.duration;
        m_clips.pop_front();
    }
    if (!m_clips.empty()) {
        // Sampled on the frame grid, so that repeated movements meet the frame cache.
        const int t = int(now - m_clipStart) / frameMs * frameMs;
        m_pose = poseOf(m_clips.front(), t);
    }

    // The overlay ends when its own time is up or when a new front clip moves one of its parts.
    if (m_overlay && (now - m_overlayStart >= m_overlay->duration ||
                      (!m_clips.empty() && clashesWithOverlay(m_clips.front()))))
        m_overlay = nullptr;
    if (m_overlay) {
        Pose shown = m_pose;
        applyAnimation(shown, *m_overlay, int(now - m_overlayStart) / frameMs * frameMs);
        m_draw(shown, now);
    } else {
        m_draw(m_pose, now);
    }

    const qint64 grid = !m_clips.empty() ? m_clipStart : m_overlayStart;
    if (!m_clips.empty() || m_overlay)
        m_frameTimer->start(frameMs - int((now - grid) % frameMs), [this] { frame(); });
    if (m_clips.empty() && m_done) {
        // The callback may append and play again, which draws its first frame at once.
        auto done = std::move(m_done);
        m_done = {};
        done();
    }
}
