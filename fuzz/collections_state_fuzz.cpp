// "PREFS_COLLECTIONS_STATE" as the video screen reads it back: what is kept must write out and read back
// unchanged, and the written text is the canonical one (byte order, no duplicates, no empty pieces).
#include "game/video/CollectionsState.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::set<std::string> kept = CollectionsState::parse(text);
    const std::string written = CollectionsState::join(kept);
    if (CollectionsState::parse(written) != kept || CollectionsState::join(CollectionsState::parse(written)) != written)
        std::abort();
    for (const std::string& id : kept) {
        if (id.empty() || id.find(',') != std::string::npos)
            std::abort();
    }
    return 0;
}
