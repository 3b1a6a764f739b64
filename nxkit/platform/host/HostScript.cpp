/*
 * Turns a headless run's script text into two outputs: events returned to the caller, and alert
 * answers appended to a queue shared through scriptedAnswers. Each line loses its comment, is
 * tried as an answer and then as an event, and is logged if neither fits. Events keep script order
 * and are not sorted by frame. The answer queue is not emptied here, so parsing a second text adds
 * to what is left in it.
 */
#include "nxkit/platform/host/HostScript.h"

#include "nxkit/core/Log.h"

#include <map>
#include <sstream>

namespace {

const char kHostScriptTag[] = "HostScript";
/// A resized window's longest side, pixels: the size of a large texture.
constexpr int32_t kMaxWindowSide = 8192;

// Reads the frame and action, then just the arguments that kind needs; words after them are
// ignored. "12 down 0 40 60" gives frame 12, finger 0, x 40, y 60.
bool parseLine(std::istringstream& in, ScriptedEvent& event)
{
    static const std::map<std::string, ScriptedEvent::Kind> kinds = {
        {"down", ScriptedEvent::Kind::Down}, {"move", ScriptedEvent::Kind::Move},
        {"up", ScriptedEvent::Kind::Up}, {"back", ScriptedEvent::Kind::Back},
        {"suspend", ScriptedEvent::Kind::Suspend}, {"lose-context", ScriptedEvent::Kind::LoseContext},
        {"minimise", ScriptedEvent::Kind::Minimise}, {"restore", ScriptedEvent::Kind::Restore},
        {"command", ScriptedEvent::Kind::Command}, {"page", ScriptedEvent::Kind::Page},
        {"screenshot", ScriptedEvent::Kind::Screenshot}, {"volume-up", ScriptedEvent::Kind::VolumeUp},
        {"volume-down", ScriptedEvent::Kind::VolumeDown}, {"resize", ScriptedEvent::Kind::Resize},
    };
    std::string action;
    if (!(in >> event.frame >> action) || event.frame < 0)
        return false;
    const auto kind = kinds.find(action);
    if (kind == kinds.end())
        return false;
    event.kind = kind->second;
    switch (event.kind) {
    case ScriptedEvent::Kind::Down:
    case ScriptedEvent::Kind::Move:
    case ScriptedEvent::Kind::Up:
        return static_cast<bool>(in >> event.finger >> event.x >> event.y);
    case ScriptedEvent::Kind::Suspend:
        return (in >> event.seconds) && event.seconds >= 0.0;
    case ScriptedEvent::Kind::Command:
        return static_cast<bool>(in >> event.command);
    case ScriptedEvent::Kind::Page:
        return static_cast<bool>(in >> event.message);
    case ScriptedEvent::Kind::Screenshot:
        return static_cast<bool>(in >> event.file);
    case ScriptedEvent::Kind::Resize: {
        int32_t width = 0;
        int32_t height = 0;
        // Both sides must lie in 1 to 8192, checked as integers before they are stored in the
        // float x and y.
        if (!(in >> width >> height) || width < 1 || height < 1 || width > kMaxWindowSide || height > kMaxWindowSide)
            return false;
        event.x = static_cast<float>(width);
        event.y = static_cast<float>(height);
        return true;
    }
    default:
        return true;
    }
}

// "answer <button> [text]": the text is the rest of the line, spaces inside kept.
bool parseAnswer(const std::string& line, ScriptedAnswer& answer)
{
    std::istringstream in(line);
    std::string action;
    if (!(in >> answer.frame >> action) || action != "answer")
        return false;
    if (!(in >> answer.button) || answer.frame < 0)
        return false;
    std::getline(in, answer.text);
    const size_t start = answer.text.find_first_not_of(" \t");
    const size_t end = answer.text.find_last_not_of(" \t\r");
    // Trims both ends, including the carriage return of a Windows line ending. For "30 answer 1
    // Bob Lee " the rest is "  Bob Lee ", start is 2, end is 8, and 7 characters remain: "Bob
    // Lee". With no text, start is npos and the answer is empty.
    answer.text = start == std::string::npos ? std::string() : answer.text.substr(start, end - start + 1);
    return true;
}

} // namespace

std::function<void(const std::string&)>& scriptedCommandHandler()
{
    static std::function<void(const std::string&)> handler;
    return handler;
}

std::deque<ScriptedAnswer>& scriptedAnswers()
{
    static std::deque<ScriptedAnswer> answers;
    return answers;
}

std::vector<ScriptedEvent> parseHostScript(const std::string& text)
{
    std::vector<ScriptedEvent> events;
    std::istringstream lines(text);
    std::string line;
    // Counts blank and comment lines too, so a warning names the line's place in the text.
    int32_t number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Without a '#', find gives npos and the whole line stays. A '#' inside an argument or an
        // answer's text also cuts the line there.
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        ScriptedAnswer answer;
        // A malformed answer line falls through to parseLine, which has no "answer" action, so it
        // is logged as bad.
        if (parseAnswer(line, answer)) {
            scriptedAnswers().push_back(answer);
            continue;
        }
        std::istringstream in(line);
        ScriptedEvent event;
        if (parseLine(in, event))
            events.push_back(event);
        else
            NX3::log(NX3::LogLevel::Warning, kHostScriptTag, "Skipping bad script line %1: %2", number, line);
    }
    return events;
}
