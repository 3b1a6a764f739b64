// Configuration replies through the client's apply step to every section the
// product registers (this subsystem's, the missions', the achievements' and the
// feature modules'), and the spin wheel's section, then through the readers
// that draw rewards from what they kept.
#include "game/features/coinfruits/Configuration.h"
#include "game/online/Config.h"
#include "game/features/rateme/Config.h"
#include "game/online/ChestConfig.h"
#include "game/online/DailySpinConfig.h"
#include "game/online/DailySpinFtpConfig.h"
#include "game/online/GatesConfig.h"
#include "game/online/HardLevelsConfig.h"
#include "game/online/OnlineStartup.h"
#include "game/online/RemoteStoreConfig.h"
#include "game/online/ServerConfigManager.h"
#include "game/progression/achievements/Mok2AchievementsConfig.h"
#include "game/progression/missions/MissionConfig.h"
#include "game/shell/GameRandom.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"

#include <cstdint>
#include <cstdlib>

// Only two outcomes are checked here: each chest draw must name a product, and a spin must yield
// four entries. The other calls drop their results and just have to return.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built once per process and kept, so the same manager and sections receive every input.
    // Registering again on each run would add the delegates over and over.
    static ServerConfigManager* manager = [] {
        ServerConfigManager* made = (new ServerConfigManager())->init();
        OnlineStartup::registerSections(made);
        made->addDelegate(DailySpinConfig::instance());
        made->addDelegate(&MissionConfig::instance());
        made->addDelegate(&Mok2AchievementsConfig::instance());
        made->addDelegate(new mok2::rateme::Config());
        made->addDelegate(new mok2::coinfruits::Configuration());
        made->addDelegate(new mok2::personaloffer::Config());
        return made;
    }();
    // The size is cast to int32_t below, and a larger one would not fit.
    if (size > INT32_MAX)
        return 0;
    // Seeding from the input's length repeats the same seed whenever an input is run again,
    // whatever ran before it.
    GameRandom::seed(static_cast<uint32_t>(size));
    manager->applyConfig(ZData::createWithBytes(data, static_cast<int32_t>(size)), true);
    for (int32_t day = 0; day <= 4; ++day)
        DailySpinFtpConfig::instance()->rollForDay(day);
    // Walks the chest sizes as consecutive integers, both ends included. A draw must give a
    // product even when the reply just applied left a table poor or odd.
    for (int32_t chest = ChestConfig::Small; chest <= ChestConfig::Large; ++chest) {
        const Rewards::Result reward = pickRandomChestItem(ChestConfig::instance()->getTable(chest));
        if (reward.type == Rewards::NoProduct)
            std::abort();
    }
    // An empty wheel is skipped, since the && stops before spin() is called.
    if (!DailySpinConfig::instance()->sectors.empty() && DailySpinConfig::instance()->spin().size() != 4)
        std::abort();
    GatesConfig::instance()->getMedals("gate_1", 3);
    HardLevelsConfig::instance()->isHardLevel(0, 0);
    RemoteStoreConfig::instance()->findItemForProduct("mok2.hat3");
    // Frees this input's autoreleased objects, which would otherwise pile up from run to run.
    ZAutoreleasePool::drain();
    return 0;
}
