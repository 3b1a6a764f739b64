#pragma once

// The map screen's pieces over the generated sample bundle on the 64 × 64 headless area: the status bar's fixture,
// the map's atlas and the aperture loaded, and a small test map of its own (positions doubled by the map):
//   1-1 → p_1 → p_2 → 1-2 → chest_1 → 1-3 → cartoon_1 → cartoon_2 → 1-4 → 1-5 → gates_1 → 1-6
// (1-5 wears the second locked look, mirrored)

#include "game/ads/InterstitialAdLogic.h"
#include "game/features/coinfruits/ScreenHooks.h"
#include "game/features/dailyspin/Module.h"
#include "game/features/extralevels/Manager.h"
#include "game/features/extralevels/Module.h"
#include "game/features/personaloffer/State.h"
#include "game/features/personaloffer/popup/MapEntry.h"
#include "game/map/GatesNode.h"
#include "game/map/MapStructure.h"
#include "game/map/ProcessingQueue.h"
#include "game/map/screen/MapButtons.h"
#include "game/map/screen/MapSelectController.h"
#include "game/online/Config.h"
#include "game/online/Product.h"
#include "game/shell/GameProgress.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Services.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/game/map/MapTestSupport.h"
#include "tests/game/map/statusbar/StatusBarFixture.h"
#include "tests/nxad/FakeAds.h"

#include "nxad/InterstitialSystem.h"

#include <memory>
#include <string>
#include <vector>

inline const std::string kTestMap = mapDocument(
    "<level id=\"1-1\" x=\"2\" y=\"20\" children=\"p_1\"/>"
    "<point id=\"p_1\" x=\"6\" y=\"20\" children=\"p_2\"/>"
    "<point id=\"p_2\" x=\"10\" y=\"20\" children=\"1-2\"/>"
    "<level id=\"1-2\" x=\"14\" y=\"10\" children=\"chest_1\"/>"
    "<chest id=\"chest_1\" x=\"16\" y=\"10\" size=\"small\" children=\"1-3\"/>"
    "<level id=\"1-3\" x=\"18\" y=\"10\" children=\"cartoon_1\"/>"
    "<cartoon id=\"cartoon_1\" x=\"20\" y=\"10\" type=\"type_1\" children=\"cartoon_2\"/>"
    "<cartoon id=\"cartoon_2\" x=\"22\" y=\"10\" type=\"type_7\" children=\"1-4\"/>"
    "<level id=\"1-4\" x=\"24\" y=\"10\" children=\"1-5\"/>"
    "<level id=\"1-5\" x=\"26\" y=\"20\" wrapper=\"skin2_inverted\" children=\"gates_1\"/>"
    "<gates id=\"gates_1\" x=\"28\" y=\"20\" medals=\"3\" cost=\"100\" children=\"1-6\"/>"
    "<level id=\"1-6\" x=\"30\" y=\"20\"/>");

/// A running, active offer (no art of its own) whose first popup is due once a level is won.
inline void runTestPersonalOffer()
{
    auto config = std::make_shared<mok2::personaloffer::Config>();
    mok2::personaloffer::OfferConfig active;
    active.active = true;
    config->replace({{"spring", active}});
    NX3::Services::instance()->set<mok2::personaloffer::Config>(config);
    NX3::Services::instance()->set<mok2::personaloffer::State>(std::make_shared<mok2::personaloffer::State>(
        [] { return 5000.0; }, [](ZString*, const std::function<void(ZDictionary*)>&) {}));
    NX3::Services::instance()->set<MapEntryOffer>(std::make_shared<mok2::personaloffer::MapEntry>());
    mok2::personaloffer::setCurrentProduct(std::make_shared<mok2::personaloffer::Product>(
        "spring", "SPRING OFFER", mok2::personaloffer::OfferItems{"hat1", "candyskin1", "fingertrace1"},
        mok2::personaloffer::noPopupQuads()));
    setLevelCompleted(0, 0, true);
}

inline void endTestPersonalOffer()
{
    mok2::personaloffer::setCurrentProduct(nullptr);
    NX3::Services::instance()->set<MapEntryOffer>(nullptr);
    NX3::Services::instance()->set<mok2::personaloffer::State>(nullptr);
    NX3::Services::instance()->set<mok2::personaloffer::Config>(nullptr);
}

/// The map's rewarded videos from a provider the test answers: installed while it lives.
struct ScriptedVideos {
    ScriptedVideos()
    {
        auto owned = std::make_unique<ManualProvider<nxad::Interstitial>>(journal);
        provider = owned.get();
        system = std::make_unique<nxad::InterstitialSystem>(std::move(owned));
        GatesNode::videoSystem = [this] { return system.get(); };
    }
    ~ScriptedVideos() { GatesNode::videoSystem = nullptr; }

    /// A video ready to show.
    FakeInterstitial* deliver()
    {
        system->preload();
        auto delivered = std::make_unique<FakeInterstitial>(journal, std::string("video"));
        FakeInterstitial* video = delivered.get();
        provider->deliver(std::move(delivered));
        return video;
    }

    Journal journal;
    ManualProvider<nxad::Interstitial>* provider = nullptr;
    std::unique_ptr<nxad::InterstitialSystem> system;
};

/// Every sound played and every stop of all sounds, in order.
class RecordingSounds : public SoundMgr {
public:
    using SoundMgr::play;
    void play(int64_t number, int32_t, float) override { log.push_back(number); }
    void stopAllSounds() override { log.push_back(kAllStopped); }
    static constexpr int64_t kAllStopped = -1;
    std::vector<int64_t> log;
};

class MapScreenTest : public StatusBarTest {
protected:
    void SetUp() override
    {
        StatusBarTest::SetUp();
        sounds = new RecordingSounds();
        sounds->init();
        NX3::Services::instance()->set<SoundMgr>(std::shared_ptr<SoundMgr>(sounds, [](SoundMgr* m) { m->release(); }));
        for (int64_t resource : {IMG_MAP_ASSETS, IMG_TUTORIAL_MASK, FL_VIEW_TRANSITION_APERTURE, FL_MAP_GATES, FL_MAP_CHESTS,
                                   FL_MAP_LEVEL, FL_MAP_SOLO_ELEMENTS})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
        ProcessingQueue::instance()->stop();
        loadMapDocument(kTestMap);
        // the features the map shows, as the product registers them
        mok2::extralevels::registerModule(NX3::Services::instance());
        mok2::dailyspin::registerModule(NX3::Services::instance());
        NX3::Services::instance()->set<CoinFruitsEvent>(std::make_shared<mok2::coinfruits::ScreenHooks>());
    }

    void TearDown() override
    {
        ProcessingQueue::instance()->stop();
        ProcessingQueue::instance()->setDelegate(nullptr);
        ZAutoreleasePool::drain();
        loadEmptyMap();
        NX3::Services::instance()->set<MapButtons>(nullptr);
        NX3::Services::instance()->set<mok2::extralevels::Manager>(nullptr);
        NX3::Services::instance()->set<CoinFruitsEvent>(nullptr);
        NX3::Services::instance()->set<SoundMgr>(nullptr);
        // the next test is a run of its own
        MapSelectController::bundleOfferShownThisRun = false;
        InterstitialAdLogic::instance().restart();
        StatusBarTest::TearDown();
    }

    /// A new map screen, built and entered as the root builds it; retained for the caller to release.
    static MapSelectController* enterNewMap()
    {
        MapSelectController* screen = MapSelectController::create();
        screen->retain();
        screen->initWithParent(nullptr);
        screen->onActivated();
        return screen;
    }

    static MapStructure* map() { return MapStructure::instance(); }
    static GraphNode* node(const std::string& id) { return MapStructure::instance()->getNode(id); }

    /// Mode 0 is done with all three stars, the others by their flags.
    static void setModesDone(int32_t pack, int32_t level, const std::vector<int32_t>& modes)
    {
        setLevelStars(pack, level, 0);
        for (int32_t mode = 1; mode < 3; ++mode)
            setLevelModeDone(pack, level, mode, false);
        for (int32_t mode : modes) {
            if (mode == 0)
                setLevelStars(pack, level, 3);
            else
                setLevelModeDone(pack, level, mode, true);
        }
    }

    /// Seconds of updates of the element in 1/60 s steps.
    static void run(BaseElement* element, float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
            element->update(1.0f / 60.0f);
    }

    RecordingLogObserver log;
    RecordingSounds* sounds = nullptr;
};
