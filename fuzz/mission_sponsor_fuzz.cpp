// Banner-feeder documents through the missions' sponsor system: the sponsor it picks,
// its texts and its pack state, with no feeder address (nothing is requested).
#include "game/progression/missions/MissionBannerSystem.h"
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

// Each input is parsed as XML and cached in a banner system that is set up once, after the store
// and preferences, and kept for later inputs. If a sponsor comes out of it, its pack state is
// compared with the disk and its texts are looked up. The document is released only after the
// sponsor's last use.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MissionBannerSystem* system = [] {
        std::filesystem::create_directories(ZNative::getCachesDirectoryString());
        NX3::PropertyStore::setStandard(
            std::make_shared<NX3::PropertyStore>(ZNative::getCachesDirectoryString() + "/fuzz-prefs.nxps"));
        (new Preferences())->init();
        auto* made = new MissionBannerSystem();
        made->initWithId(MissionBannerSystem::kTypeId, MissionBannerSystem::kPlacement);
        return made;
    }();
    if (size > INT32_MAX)
        return 0;
    auto* document = new XMLDocument();
    document->init();
    document->parseData(ZData::createWithBytes(data, static_cast<int32_t>(size)));
    system->cacheWithXMLNode(document->root);
    if (MissionSponsor* sponsor = system->getSponsor()) {
        // A pack may be reported ready only if its file or folder really exists.
        if (sponsor->isPackReady() && !std::filesystem::exists(MissionSponsor::packPath()))
            std::abort();
        // A sponsor with id 7 is asked for "7_challenges"; the empty name tries a lookup with no
        // key.
        sponsor->getText(std::to_string(sponsor->id) + "_challenges");
        sponsor->getText("");
    }
    document->release();
    ZAutoreleasePool::drain();
    return 0;
}
