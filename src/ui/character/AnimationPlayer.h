#pragma once

#include "EngineClock.h"
#include "character/CharacterModel.h"

#include <deque>
#include <functional>
#include <memory>

// Plays a character's movements on the engine clock, frame by frame: a row of clips
// (animations, blends back to rest, the rest pose held still) sampled on the frame grid, with
// at most one short animation laid over them (a blink). Every frame's pose goes to `draw`.
class AnimationPlayer {
public:
    using Draw = std::function<void(const Pose& pose, qint64 now)>;

    AnimationPlayer(std::shared_ptr<const CharacterModel> model, EngineClock& clock, Draw draw);

    // Appends an animation. `repeatWhile`, when given, is asked at the end of every round
    // whether to go round again. `returnToRest` appends what brings the character back to
    // rest afterwards, as the character file says (a return animation or a blend).
    void append(const Animation& animation, std::function<bool()> repeatWhile = {},
                bool returnToRest = true);
    // Appends the rest pose held still for `ms`, repeated while `repeatWhile` says so.
    void hold(int ms, std::function<bool()> repeatWhile = {});
    // Starts the appended clips; `done` runs once the last has ended (at once without any).
    void play(std::function<void()> done);
    // Cuts the clips short with a quick blend from the current pose to rest, then `done`.
    void interrupt(std::function<void()> done);
    // Stops at once, without calling back; the pose is the rest pose again.
    void stop();

    // Lays `animation` over the clips, once. False, and nothing happens, while another
    // animation is laid over or the running clip moves any part that `animation` moves: the
    // character's own animation keeps its parts.
    bool overlay(const Animation& animation);

    bool isPlaying() const { return !m_clips.empty(); }
    const Pose& pose() const { return m_pose; }

    // How long the cut-short blend of `interrupt` takes.
    static constexpr int interruptMs = 120;

private:
    struct Clip {
        enum class Kind { Animation, Blend, Hold } kind = Kind::Hold;
        const Animation* animation = nullptr;
        Pose from; // start of a blend
        int duration = 0;
        std::function<bool()> repeatWhile;
    };

    void frame();
    Pose poseOf(const Clip& clip, int t) const;
    bool clashesWithOverlay(const Clip& clip) const;

    std::shared_ptr<const CharacterModel> m_model;
    EngineClock& m_clock;
    Draw m_draw;
    std::unique_ptr<EngineTimer> m_frameTimer;
    std::deque<Clip> m_clips;
    qint64 m_clipStart = 0;
    std::function<void()> m_done;
    Pose m_pose;
    const Animation* m_overlay = nullptr;
    qint64 m_overlayStart = 0;
};
