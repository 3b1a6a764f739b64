#include "nxkit/platform/host/HostScript.h"

#include "nxkit/core/Log.h"

#include <map>
#include <sstream>

namespace {

const char kTag[] = "HostScript";

bool parseLine(std::istringstream& in, ScriptedEvent& event)
{
    static const std::map<std::string, ScriptedEvent::Kind> kinds = {
        {"down", ScriptedEvent::Kind::Down}, {"move", ScriptedEvent::Kind::Move},
        {"up", ScriptedEvent::Kind::Up}, {"back", ScriptedEvent::Kind::Back},
        {"suspend", ScriptedEvent::Kind::Suspend}, {"lose-context", ScriptedEvent::Kind::LoseContext},
        {"minimise", ScriptedEvent::Kind::Minimise}, {"restore", ScriptedEvent::Kind::Restore},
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
    default:
        return true;
    }
}

} // namespace

std::vector<ScriptedEvent> parseHostScript(const std::string& text)
{
    std::vector<ScriptedEvent> events;
    std::istringstream lines(text);
    std::string line;
    int32_t number = 0;
    while (std::getline(lines, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        std::istringstream in(line);
        ScriptedEvent event;
        if (parseLine(in, event))
            events.push_back(event);
        else
            NX3::log(NX3::LogLevel::Warning, kTag, "Skipping bad script line %1: %2", number, line);
    }
    return events;
}
