#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

/// One scripted input or life-cycle change of a headless run, at a frame.
struct ScriptedEvent {
    enum class Kind {
        Down, Move, Up, Back, Suspend, LoseContext, Minimise, Restore, Command, Page, Screenshot, VolumeUp, VolumeDown,
        Resize
    };
    int32_t frame = 0;
    Kind kind = Kind::Down;
    int64_t finger = 0;
    /// Drawable pixels; a resize's new size.
    float x = 0.0f;
    float y = 0.0f;
    /// Suspend: seconds away.
    double seconds = 0.0;
    /// Command: the word handed to the program's command handler.
    std::string command;
    /// Page: the message the newest web view's page posts.
    std::string message;
    /// Screenshot: the PNG file the frame is written to once drawn.
    std::string file;
};

/// A scripted answer to a native alert of a headless run: the button index and,
/// for a text-input alert, the text typed.
struct ScriptedAnswer {
    /// The answer is not given before this frame.
    int32_t frame = 0;
    int32_t button = 0;
    std::string text;
};

/// Lines of "<frame> <action> [arguments]"; actions: "down|move|up <finger> <x> <y>",
/// "back", "suspend <seconds>", "lose-context", "minimise", "restore", "command <word>",
/// "page <message>" (the newest web view's page posts the message), "screenshot <file>" (the
/// frame, once drawn, is written to the PNG file); "#" starts
/// a comment. A bad line is logged and skipped. "answer <button> [text]" lines go
/// to `scriptedAnswers` instead of the events.
std::vector<ScriptedEvent> parseHostScript(const std::string& text);

/// Runs a scripted "command <word>" in the frame loop; a program that offers commands installs it
/// before the loop starts. Without one a command is logged and skipped.
std::function<void(const std::string&)>& scriptedCommandHandler();

/// The answers scripted so far, in script order; native alerts of a headless run take them.
std::deque<ScriptedAnswer>& scriptedAnswers();
