// Feeder replies through the banner-feeder client's XML step and every registered
// banner system: once as the cached file loaded at start-up, once as a fresh reply.
// Every counting system is fed exactly once for each reply that carries the change mark; the
// product's daily, more-games, sponsorship and sibling-game systems read every reply too.
#include "game/banners/BannerSystemManager.h"
#include "game/banners/BaseBannerSystem.h"
#include "game/banners/DailyBannerSystem.h"
#include "game/banners/IronfrayBannerSystem.h"
#include "game/banners/MoreGamesBannerSystem.h"
#include "game/banners/SponsorshipSystem.h"
#include "nxkit/bms/DefaultConfiguration.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNative.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

class CountingSystem : public BaseBannerSystem {
public:
    void cacheWithXMLNode(XMLNode* root) override
    {
        if (!root)
            std::abort();
        ++fed;
    }
    int fed = 0;
};

struct Harness {
    Harness()
    {
        std::filesystem::create_directories(ZNative::getCachesDirectoryString());
        NX3::PropertyStore::setStandard(
            std::make_shared<NX3::PropertyStore>(ZNative::getCachesDirectoryString() + "/fuzz-prefs.nxps"));
        preferences = (new Preferences())->init();
        const std::shared_ptr<NX3::Services> services = NX3::Services::instance();
        NX3::registerEventBus(services);
        services->set<NX3::Bms::IConfiguration>(std::make_shared<NX3::Bms::DefaultConfiguration>(services));
        manager = new BannerSystemManager();
        for (int32_t type = 0; type <= 9; ++type) {
            auto* system = new CountingSystem();
            // locations no product system uses, so the product's systems below take their own keys
            system->initWithId(type, 10 + type % 3);
            manager->registerBannerSystem(system);
            systems.push_back(system);
            system->release();
        }
        registerProductSystems();
    }

    void registerProductSystems()
    {
        auto* daily = (new DailyBannerSystem())->init();
        auto* moreGames = new MoreGamesBannerSystem();
        moreGames->initWithId(2, 0);
        auto* withPacks = new MoreGamesBannerSystem();
        withPacks->initWithId(8, 4);
        auto* sponsorship = (new SponsorshipSystem())->initWithLocation(5);
        auto* ironfray = (new IronfrayBannerSystem())->init();
        for (BaseBannerSystem* system : std::initializer_list<BaseBannerSystem*> {daily, moreGames, withPacks, sponsorship, ironfray}) {
            manager->registerBannerSystem(system);
            system->release();
        }
    }

    void expectFedOnce(const std::vector<int>& before, const char* where)
    {
        for (size_t i = 0; i < systems.size(); ++i) {
            if (systems[i]->fed != before[i] + 1) {
                std::fprintf(stderr, "%s: system %zu fed %d times\n", where, i, systems[i]->fed - before[i]);
                std::abort();
            }
        }
    }

    std::vector<int> counts() const
    {
        std::vector<int> fed;
        for (const CountingSystem* system : systems)
            fed.push_back(system->fed);
        return fed;
    }

    Preferences* preferences = nullptr;
    BannerSystemManager* manager = nullptr;
    std::vector<CountingSystem*> systems;
};

bool hasChangeMark(XMLNode* root)
{
    XMLNode* response = root ? root->findChild(ZString::createWithCString("response"), false) : nullptr;
    return response && response->text && response->text->getUtf8String() == "change";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Harness harness;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto* document = new XMLDocument();
    document->init();
    document->parseData(ZData::createWithBytes(data, static_cast<int32_t>(size)));
    const bool changed = hasChangeMark(document->root);

    // the cached file, read by the client's own loader
    const std::string cached = ZNative::getCachesDirectoryString() + "/banner_config.xml";
    std::ofstream(cached, std::ios::binary) << text;
    std::vector<int> before = harness.counts();
    harness.manager->loadCachedConfiguration(ZString::createWithCString("store"));
    if (changed && size > 0)
        harness.expectFedOnce(before, "cached");

    // a fresh reply: no feeder address, so every image fails at once and the cycle ends here
    before = harness.counts();
    harness.manager->xmlLoaded(document->root, ZString::createWithCString("https://feeder.invalid/feeder/csp?"), true);
    if (changed)
        harness.expectFedOnce(before, "fresh");
    document->release();
    ZAutoreleasePool::drain();
    return 0;
}
