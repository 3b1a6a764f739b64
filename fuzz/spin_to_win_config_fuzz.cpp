// Configuration documents through the spin-to-win section, rebuilt for every input: the interval draw and the
// sector draw must stay in range whatever the weights and chances say.
#include "game/features/dailyspin/SpinToWinConfig.h"
#include "game/shell/GameRandom.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > INT32_MAX)
        return 0;
    GameRandom::seed(static_cast<uint32_t>(size));
    auto* document = new XMLDocument();
    document->init();
    document->autorelease();
    document->parseData(ZData::createWithBytes(data, static_cast<int32_t>(size)));
    const SpinToWinConfig config = SpinToWinConfig::build(document->root);
    if (config.cumulativeChances.size() != SpinToWinConfig::kSectors)
        std::abort();
    for (int i = 0; i < 16; ++i) {
        const int32_t sector = config.pickSector();
        if (sector < 0 || sector >= SpinToWinConfig::kSectors)
            std::abort();
    }
    ZAutoreleasePool::drain();
    return 0;
}
