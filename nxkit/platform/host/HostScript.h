#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// One scripted input or life-cycle change of a headless run, at a frame.
struct ScriptedEvent {
    enum class Kind { Down, Move, Up, Back, Suspend, LoseContext, Minimise, Restore };
    int32_t frame = 0;
    Kind kind = Kind::Down;
    int64_t finger = 0;
    /// Drawable pixels.
    float x = 0.0f;
    float y = 0.0f;
    /// Suspend: seconds away.
    double seconds = 0.0;
};

/// Lines of "<frame> <action> [arguments]"; actions: "down|move|up <finger> <x> <y>",
/// "back", "suspend <seconds>", "lose-context", "minimise", "restore"; "#" starts
/// a comment. A bad line is logged and skipped.
std::vector<ScriptedEvent> parseHostScript(const std::string& text);
