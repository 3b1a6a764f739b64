// Web player scripts through their reader: whatever the text, every step kept has a
// time that is finite and not negative, and a message step names its handler.
#include "nxkit/platform/host/WebPlayerScript.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const NX3::Host::WebPlayerScript script
        = NX3::Host::parseWebPlayerScript(std::string(reinterpret_cast<const char*>(data), size));
    if (!std::isfinite(script.systemVersion))
        std::abort();
    for (const auto& step : script.steps) {
        if (!std::isfinite(step.seconds) || step.seconds < 0.0)
            std::abort();
        if (step.kind == NX3::Host::WebPlayerScript::Step::Kind::Message && step.name.empty())
            std::abort();
    }
    return 0;
}
