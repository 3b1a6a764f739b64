// Feeds arbitrary text to the headless run's script reader (`--script`): every
// event kept is at a frame that is not negative, has finite numbers, and a
// command, page or screenshot event carries its word; every answer likewise.
#include "nxkit/platform/host/HostScript.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void checkScript(bool condition)
{
    if (!condition)
        std::abort();
}

void checkEvent(const ScriptedEvent& event)
{
    checkScript(event.frame >= 0);
    checkScript(std::isfinite(event.x) && std::isfinite(event.y));
    checkScript(std::isfinite(event.seconds) && event.seconds >= 0.0);
    if (event.kind == ScriptedEvent::Kind::Command)
        checkScript(!event.command.empty());
    if (event.kind == ScriptedEvent::Kind::Page)
        checkScript(!event.message.empty());
    if (event.kind == ScriptedEvent::Kind::Screenshot)
        checkScript(!event.file.empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    scriptedAnswers().clear();
    for (const ScriptedEvent& event : parseHostScript(std::string(reinterpret_cast<const char*>(data), size)))
        checkEvent(event);
    for (const ScriptedAnswer& answer : scriptedAnswers())
        checkScript(answer.frame >= 0);
    scriptedAnswers().clear();
    return 0;
}
