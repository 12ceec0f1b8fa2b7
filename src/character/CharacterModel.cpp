/*
 * Lookups over a loaded model: an animation by name through animationIndex, and each part's rest
 * state in part order.
 */
#include "CharacterModel.h"

const Animation* CharacterModel::animation(const QString& name) const
{
    const auto it = animationIndex.constFind(name);
    return it == animationIndex.constEnd() ? nullptr : &animations[static_cast<size_t>(*it)];
}

Pose CharacterModel::restPose() const
{
    Pose pose;
    pose.reserve(parts.size());
    for (const Part& part : parts)
        pose.push_back(part.rest);
    return pose;
}
