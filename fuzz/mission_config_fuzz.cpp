// Missions documents through the configuration's section parse, then a rebuild of the
// missions with their queues and a claim from each reward list.
#include "game/progression/missions/MissionClock.h"
#include "game/progression/missions/MissionConfig.h"
#include "game/progression/missions/MissionManager.h"
#include "game/shell/GameRandom.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/platform/ios/ZNative.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

// Each input is parsed as XML into the one shared configuration, the manager rebuilds its missions
// from it, and every mission then gets one event and a claim. The manager is built once, after the
// property store, preferences and clock are in place, and lives on across inputs. An active
// mission with no time left after the rebuild aborts the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MissionManager* manager = [] {
        std::filesystem::create_directories(ZNative::getCachesDirectoryString());
        NX3::PropertyStore::setStandard(
            std::make_shared<NX3::PropertyStore>(ZNative::getCachesDirectoryString() + "/fuzz-prefs.nxps"));
        (new Preferences())->init();
        Missions::setClock([] { return int64_t(1728036000); });
        return new MissionManager();
    }();
    if (size > INT32_MAX)
        return 0;
    // Seeding from the size makes the random choices repeat when the same input is run again.
    GameRandom::seed(static_cast<uint32_t>(size));
    auto* document = new XMLDocument();
    document->init();
    document->parseData(ZData::createWithBytes(data, static_cast<int32_t>(size)));
    MissionConfig::instance().parse(document->root);
    // The same root is also read as a section itself, so an input can reach that parse directly.
    MissionConfig::instance().parseSection(document->root);
    manager->onMissionsConfigUpdated();
    for (const auto& mission : manager->getMissions()) {
        if (mission->isActive() && mission->getRemainingTime() <= 0)
            std::abort();
        // A mission without event codes is sent code 0, since the first element of an empty set
        // must not be read.
        manager->onGameEvent(mission->getData().eventCodes.empty() ? 0 : *mission->getData().eventCodes.begin(),
                             Missions::EventArgInt(1, 1));
        manager->claimMissionReward(mission->getData().id);
    }
    manager->getNearestTimeout();
    document->release();
    ZAutoreleasePool::drain();
    return 0;
}
