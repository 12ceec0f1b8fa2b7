#pragma once

// The character file targets: a GUI application on the offscreen platform (SVG pictures are
// checked by loading them), and a check that whatever loads is a model the engine can use.

#include "FuzzSupport.h"
#include "character/CharacterValidator.h"

#include <QGuiApplication>

#include <cmath>

namespace fuzz {

inline void startGuiApplication(char* program)
{
    silenceQt();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int count = 1;
    static char* arguments[] = {program, nullptr};
    static QGuiApplication app(count, arguments);
}

// A loaded model must be one the engine can play without a second look.
inline void checkModel(const CharacterReadResult& result)
{
    if (!result.model) {
        if (result.problems.empty())
            std::abort();
        return;
    }
    const CharacterModel& m = *result.model;
    if (m.width < 1 || m.width > 1024 || m.height < 1 || m.height > 1024 || m.fps < 1 ||
        m.fps > 60 || m.parts.empty() || m.drawOrder.size() != m.parts.size())
        std::abort();
    for (size_t p = 0; p < m.parts.size(); ++p) {
        const Part& part = m.parts[p];
        if (part.parent >= int(p) || !std::isfinite(part.x) || !std::isfinite(part.y))
            std::abort();
        for (double value : part.rest)
            if (!std::isfinite(value))
                std::abort();
    }
    for (const Animation& animation : m.animations)
        for (const ChannelTrack& track : animation.tracks)
            for (const Key& key : track.keys)
                if (!std::isfinite(key.value) || key.t < 0 || key.t > animation.duration)
                    std::abort();
}

} // namespace fuzz
