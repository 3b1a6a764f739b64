// Feeds arbitrary bytes to the scripted ad clients as an ad script (the host's
// --ad-script file): whatever the text, loading answers and never throws, and a
// display unit named in it answers after one frame at the earliest.
#include "nxkit/platform/host/AdScripts.h"
#include "nxkit/platform/host/DisplayAdClient.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    loadAdScripts(text);
    if (DisplayAdClient::instance().scriptFor("/1/banner").frames < 1) {
        std::fprintf(stderr, "ad script invariant broken: an answer before the next frame\n");
        std::abort();
    }
    return 0;
}
