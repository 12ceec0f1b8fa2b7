/*
 * Turns keyframes into poses and blends poses. Each track is walked from an implied key at time 0
 * that holds the channel's current value, and discrete channels never interpolate.
 */
#include "Timeline.h"

#include <algorithm>

double applyEase(Ease ease, double u)
{
    u = std::clamp(u, 0.0, 1.0);
    switch (ease) {
    case Ease::Linear:
        return u;
    case Ease::In:
        return u * u;
    case Ease::Out:
        return 1 - (1 - u) * (1 - u);
    case Ease::InOut:
        return u * u * (3 - 2 * u);
    case Ease::Step:
        return u < 1 ? 0 : 1;
    }
    return u;
}

namespace {

double sampleTrack(const ChannelTrack& track, double restValue, int t)
{
    int previousT = 0;
    double previous = restValue;
    for (const Key& key : track.keys) {
        // A discrete channel or a step key holds the previous value until its key time. Other
        // channels interpolate: from rest 0 to a key {t = 200, value = 10}, Linear at t = 50 gives
        // u = 0.25 and value 2.5.
        if (t < key.t) {
            if (isDiscrete(track.channel) || key.ease == Ease::Step)
                return previous;
            const double u = double(t - previousT) / double(key.t - previousT);
            return previous + (key.value - previous) * applyEase(key.ease, u);
        }
        previousT = key.t;
        previous = key.value;
    }
    // Past the last key, the channel keeps the last key's value.
    return previous;
}

} // namespace

void applyAnimation(Pose& pose, const Animation& animation, int t)
{
    for (const ChannelTrack& track : animation.tracks) {
        double& value = pose[size_t(track.part)][int(track.channel)];
        value = sampleTrack(track, value, t);
    }
}

Pose sampleAnimation(const CharacterModel& model, const Animation& animation, int t)
{
    Pose pose = model.restPose();
    applyAnimation(pose, animation, t);
    return pose;
}

Pose blendPoses(const Pose& from, const Pose& to, double u)
{
    const double w = applyEase(Ease::InOut, u);
    Pose pose = to;
    // Only parts present in both poses are blended. Extra parts of `to` stay as they are.
    for (size_t p = 0; p < pose.size() && p < from.size(); ++p)
        for (int c = 0; c < channelCount; ++c)
            if (!isDiscrete(static_cast<Channel>(c)))
                pose[p][c] = from[p][c] + (to[p][c] - from[p][c]) * w;
    return pose;
}
