// Feeds arbitrary bytes to the build settings reader and applies what it read:
// every address must stay an https address of a plain host, or stay off.
#include "game/shell/BuildSettings.h"
#include "game/shell/BuildTable.h"
#include "game/shell/ServiceAddresses.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "build settings invariant broken: %s\n", what);
        std::abort();
    }
}

// empty (off), or "https://" + a host of letters, digits, dots, dashes and a port
void checkAddress(const std::string& address)
{
    if (address.empty())
        return;
    check(address.rfind("https://", 0) == 0, "address without https");
    const size_t hostEnd = address.find('/', 8);
    check(hostEnd != std::string::npos && hostEnd > 8, "address without a host");
    for (size_t i = 8; i < hostEnd; ++i) {
        const char c = address[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
            || c == '-' || c == ':';
        check(plain, "host with a character that could redirect");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BuildSettings settings;
    parseBuildSettings(std::string(reinterpret_cast<const char*>(data), size), settings);
    applyBuildSettings(settings);
    for (int index : {BT_FEEDER_PACKS_URL, BT_FEEDER_IMAGES_URL, BT_STORE_PAGE_TEMPLATE})
        checkAddress(buildTable[index]);
    for (ZString* address : {CONFIG_CLIENT_ID_URL, CONFIG_URL, F2P_REGISTRATION_URL, F2P_EXPERIENCE_URL, SALES_IMAGES_URL})
        checkAddress(address->getUtf8String());
    checkAddress(getForceUpdateLinkTemplate());
    const std::string unit = buildTable[BT_PHONE_INTERSTITIAL_UNIT];
    check(unit.empty() || unit.find_first_not_of("0123456789", 1) == unit.find('/', 1), "ad unit with a bad code");
    ZAutoreleasePool::drain();
    return 0;
}
