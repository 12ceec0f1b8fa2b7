#pragma once

#include <QByteArray>
#include <QHash>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// A loaded character: parts in a hierarchy, keyframed animations and the states the engine
// plays by itself. Immutable once loaded; every frame is computed from it.

enum class Ease { Linear, In, Out, InOut, Step };

// Everything a keyframe can change on one part.
enum class Channel { Dx, Dy, Rotate, Sx, Sy, Opacity, Visible, Look };
inline constexpr int channelCount = 8;

// The value of every channel of one part at one moment. `look` is an index into the part's
// looks; `visible` is 0 or 1.
using PartState = std::array<double, channelCount>;

inline double channelValue(const PartState& s, Channel c)
{
    return s[static_cast<int>(c)];
}
inline bool isDiscrete(Channel c)
{
    return c == Channel::Visible || c == Channel::Look;
}

// A pose: one state per part, in the order of CharacterModel::parts.
using Pose = std::vector<PartState>;

struct Look {
    QString name;
    QString file;   // path relative to the description's folder
    QByteArray svg; // the file's contents
    QSizeF size;    // intrinsic size in units
};

struct Part {
    QString id;
    int parent = -1; // index into CharacterModel::parts, -1 for the frame
    double x = 0;
    double y = 0;
    double pivotX = 0;
    double pivotY = 0;
    int z = 0;
    PartState rest{};
    std::vector<Look> looks;
    int line = 0;
};

struct Key {
    int t = 0;
    double value = 0;
    Ease ease = Ease::Linear;
};

// The keys of one channel of one part, sorted by time.
struct ChannelTrack {
    int part = 0;
    Channel channel = Channel::Dx;
    std::vector<Key> keys;
};

struct SoundCue {
    int t = 0;
    QString file;
};

struct Animation {
    QString name;
    int duration = 0;
    // What brings the character back to rest afterwards.
    enum class Return { Blend, Animation, None } returnKind = Return::Blend;
    QString returnAnimation;
    int returnMs = 150;
    bool loop = false;
    std::vector<ChannelTrack> tracks;
    std::vector<SoundCue> sounds;
    int line = 0;
};

struct MouthShapes {
    int part = -1; // -1: the character does not move its mouth
    int closed = 0;
    std::vector<int> open;
};

struct CharacterModel {
    QString name;
    QString file; // where it was loaded from, for messages
    int width = 0;
    int height = 0;
    int fps = 30;
    std::vector<Part> parts;    // parents before their children
    std::vector<int> drawOrder; // part indices, back to front
    std::vector<Animation> animations;
    QHash<QString, int> animationIndex;
    QHash<QString, QStringList> states; // state name -> animation names
    MouthShapes mouth;

    const Animation* animation(const QString& name) const;
    Pose restPose() const;
    // The animations of a state; empty when the character does not have the state.
    QStringList stateAnimations(const QString& state) const { return states.value(state); }
};
