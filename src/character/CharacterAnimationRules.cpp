// The animations: their names, tracks of keys per part, sounds and where each returns to.

#include "CharacterValidation.h"

#include "CharacterLimits.h"
#include "CharacterXml.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

// Reads the animations in two passes. The first gives every <animation> an entry, even one with a
// bad or duplicate name, so the entries follow the elements in order; only valid, new names enter
// animationIndex. The second pass reads each element into its entry, pairing them by that order.
void CharacterValidation::readAnimations(const XmlElement& e)
{
    checkAttributes(e, {});
    static const QRegularExpression namePattern(QStringLiteral("^\\S+$"));
    for (const XmlElement& child : e.children) {
        if (child.name != QLatin1String("animation")) {
            problem(child.line,
                    QStringLiteral("unexpected <%1> in the animations").arg(child.name));
            continue;
        }
        if (m_model.animations.size() >= size_t(CharacterLimits::animations)) {
            problem(child.line,
                    QStringLiteral("more than %1 animations").arg(CharacterLimits::animations));
            // The elements after this one get no entry, and the bound on i in the second pass
            // skips them.
            break;
        }
        const QString name = child.value(QStringLiteral("name"));
        if (!namePattern.match(name).hasMatch())
            problem(child.line,
                    QStringLiteral("<animation>: missing or invalid name \"%1\"").arg(name));
        else if (m_model.animationIndex.contains(name))
            problem(child.line, QStringLiteral("duplicate animation \"%1\"").arg(name));
        else
            m_model.animationIndex.insert(name, static_cast<int>(m_model.animations.size()));
        Animation animation;
        animation.name = name;
        animation.line = child.line;
        m_model.animations.push_back(std::move(animation));
    }
    // Names first, so that a return may name an animation further down.
    size_t i = 0;
    for (const XmlElement& child : e.children)
        if (child.name == QLatin1String("animation") && i < m_model.animations.size())
            readAnimation(child, m_model.animations[i++]);
}

// Keys from all tracks are gathered by (part, channel), so two tracks for one part merge into one
// channel. One track per pair then comes out in the map's order. lastKey is the latest key time
// over all tracks; sound times do not count.
void CharacterValidation::readAnimation(const XmlElement& e, Animation& animation)
{
    checkAttributes(e, {"name", "duration", "return", "return-ms", "loop"});
    constexpr int longest = 600000;
    std::map<std::pair<int, Channel>, std::vector<Key>> channels;
    int lastKey = 0;
    for (const XmlElement& child : e.children) {
        if (child.name == QLatin1String("sound")) {
            checkAttributes(child, {"t", "src"});
            SoundCue cue;
            cue.t = whole(child, QStringLiteral("t"), 0, longest, {}).value_or(0);
            cue.file = child.value(QStringLiteral("src"));
            // A sound is kept only when fileData accepts its file.
            if (fileData(cue.file, child.line))
                animation.sounds.push_back(cue);
            continue;
        }
        if (child.name != QLatin1String("track")) {
            problem(child.line, QStringLiteral("unexpected <%1> in animation \"%2\"")
                                    .arg(child.name, animation.name));
            continue;
        }
        checkAttributes(child, {"part"});
        const int part = partIndex(child.value(QStringLiteral("part")));
        if (part < 0) {
            problem(child.line, QStringLiteral("animation \"%1\": unknown part \"%2\"")
                                    .arg(animation.name, child.value(QStringLiteral("part"))));
            continue;
        }
        // previous is per track, so keys from different tracks are never compared. A key that goes
        // back in time is reported yet kept, and the later sort puts it in place.
        int previous = -1;
        for (const XmlElement& key : child.children) {
            if (key.name != QLatin1String("key")) {
                problem(key.line, QStringLiteral("unexpected <%1> in a track").arg(key.name));
                continue;
            }
            checkAttributes(key, {"t", "dx", "dy", "rotate", "sx", "sy", "scale", "opacity",
                                  "visible", "look", "ease"});
            const auto t = whole(key, QStringLiteral("t"), 0, longest, {});
            const auto curve = ease(key);
            // A key whose time or ease cannot be read is dropped with all its values.
            if (!t || !curve)
                continue;
            const int ms = *t;
            if (ms < previous)
                problem(key.line, QStringLiteral("animation \"%1\": key at t=%2 goes back in time")
                                      .arg(animation.name)
                                      .arg(ms));
            previous = ms;
            lastKey = std::max(lastKey, ms);
            auto set = [&](Channel c, double value) {
                channels[{part, c}].push_back({ms, value, *curve});
            };
            constexpr double far = 100000;
            const std::pair<const char*, Channel> numeric[] = {{"dx", Channel::Dx},
                                                               {"dy", Channel::Dy},
                                                               {"rotate", Channel::Rotate},
                                                               {"sx", Channel::Sx},
                                                               {"sy", Channel::Sy}};
            for (const auto& [attribute, channel] : numeric)
                if (key.has(QLatin1String(attribute)))
                    if (auto v = number(key, QLatin1String(attribute), -far, far, {}))
                        set(channel, *v);
            // With both sx and scale on one key, both Sx entries stay, sx's first, because the
            // later sort is stable.
            if (key.has(QStringLiteral("scale")))
                if (auto v = number(key, QStringLiteral("scale"), -100, 100, {})) {
                    set(Channel::Sx, *v);
                    set(Channel::Sy, *v);
                }
            if (key.has(QStringLiteral("opacity")))
                if (auto v = number(key, QStringLiteral("opacity"), 0, 1, {}))
                    set(Channel::Opacity, *v);
            if (key.has(QStringLiteral("visible")))
                if (auto v = boolean(key, QStringLiteral("visible"), true))
                    set(Channel::Visible, *v ? 1 : 0);
            if (key.has(QStringLiteral("look"))) {
                const QString name = key.value(QStringLiteral("look"));
                const int look = lookIndex(m_model.parts[size_t(part)], name);
                if (look < 0)
                    problem(key.line,
                            QStringLiteral("part \"%1\": unknown look \"%2\" in key at t=%3")
                                .arg(m_model.parts[size_t(part)].id, name)
                                .arg(ms));
                else
                    set(Channel::Look, look);
            }
        }
    }
    for (auto& [where, keys] : channels) {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Key& a, const Key& b) { return a.t < b.t; });
        animation.tracks.push_back({where.first, where.second, std::move(keys)});
    }

    // A missing duration takes the last key time. A shorter one is reported but kept: keys up to
    // 1200 with duration="1000" give 1000 and a problem.
    const auto duration = whole(e, QStringLiteral("duration"), 0, longest, lastKey);
    animation.duration = duration.value_or(lastKey);
    if (duration && animation.duration < lastKey)
        problem(e.line,
                QStringLiteral("animation \"%1\": duration %2 is shorter than its last key at %3")
                    .arg(animation.name)
                    .arg(animation.duration)
                    .arg(lastKey));
    // The time to return defaults to 150 ms and must lie in 0 to 10000.
    animation.returnMs = whole(e, QStringLiteral("return-ms"), 0, 10000, 150).value_or(150);
    animation.loop = boolean(e, QStringLiteral("loop"), false).value_or(false);
    const QString back = e.value(QStringLiteral("return"));
    // An absent or empty attribute leaves returnKind at its default. Any value other than "none"
    // names the animation to return to, checked against the names from the first pass.
    if (back == QLatin1String("none")) {
        animation.returnKind = Animation::Return::None;
    } else if (!back.isEmpty()) {
        animation.returnKind = Animation::Return::Animation;
        animation.returnAnimation = back;
        if (!m_model.animationIndex.contains(back))
            problem(e.line, QStringLiteral("animation \"%1\": unknown return animation \"%2\"")
                                .arg(animation.name, back));
    }
}

// Follows each animation's chain of returns until it ends or a lookup gives no animation. With A→B
// and B→A, starting from A the chain goes to B and then back to A, which is reported. A chain
// longer than the number of animations loops elsewhere and is also reported. With A→B→C→B, A is
// reported once its steps pass 3.
void CharacterValidation::checkReturns()
{
    for (const Animation& start : m_model.animations) {
        const Animation* a = &start;
        for (size_t steps = 0; a && a->returnKind == Animation::Return::Animation; ++steps) {
            a = m_model.animation(a->returnAnimation);
            if (a == &start || steps > m_model.animations.size()) {
                problem(start.line, QStringLiteral("animation \"%1\": its returns come back to "
                                                   "it")
                                        .arg(start.name));
                break;
            }
        }
    }
}
