// Arbitrary sponsorship texts (a banner server's "additional_info") read as a store reward:
// never fails, a found reward names its power-up, and no reward comes without a word.
#include "game/store/StoreF2pProducts.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SponsorshipReward reward = parseSponsorshipReward(text);
    if ((reward.kind == 0) != reward.itemName.empty() || (reward.kind == 0 && reward.count != 0)
        || (reward.kind != 0 && text.find(reward.itemName) == std::string::npos)) {
        std::fprintf(stderr, "sponsorship reward invariant broken\n");
        std::abort();
    }
    return 0;
}
