// Stored special-reward texts through the reader: anything reads as some reward, and what the reader returns
// writes back to a text that reads the same.
#include "game/features/dailyspin/SpinToWinRewards.h"
#include "nxkit/core/ZAutoreleasePool.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SpinToWinReward reward = readSpinToWinSpecialReward(text);
    if (reward.type < 1 || reward.type > 6)
        std::abort();
    // an item name holding the separator cannot come back whole; every other reward does
    if (reward.itemName.find('_') == std::string::npos &&
        !(readSpinToWinSpecialReward(writeSpinToWinSpecialReward(reward)) == reward))
        std::abort();
    ZAutoreleasePool::drain();
    return 0;
}
