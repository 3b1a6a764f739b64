// Configuration documents from the server through every feature module's section:
// any document, whatever its nodes and attributes, leaves each module with values
// it can use (a coin-level interval that never divides by zero, a rate-me list of
// positive levels).
#include "game/features/coinfruits/Configuration.h"
#include "game/features/extralevels/Configuration.h"
#include "game/online/Config.h"
#include "game/features/rateme/Config.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static auto* rateMe = new mok2::rateme::Config();
    static auto* coinFruits = new mok2::coinfruits::Configuration();
    static auto* offers = new mok2::personaloffer::Config();
    static auto* school = new mok2::extralevels::Configuration("back_to_school_event");
    auto* document = new XMLDocument();
    document->init();
    document->parseData(ZData::createWithBytes(data, static_cast<int32_t>(size)));
    XMLNode* root = document->root;
    rateMe->parse(root);
    coinFruits->parse(root);
    offers->parse(root);
    school->parse(root);
    for (const int32_t level : rateMe->getLevels()) {
        if (level <= 0)
            std::abort();
    }
    if (rateMe->getDelayInHours() <= 0 || school->getMinCompletedLevels() < 0 || school->getCoins() < 0)
        std::abort();
    coinFruits->isCoinLevel(INT32_MAX, 6);
    coinFruits->isCoinLevel(INT32_MIN, INT32_MIN);
    document->release();
    ZAutoreleasePool::drain();
    return 0;
}
