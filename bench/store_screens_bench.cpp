// Opening the store on its dress-up category (the catalogue read and its provider built, about thirty cards made)
// and one frame of the store over that category (update, the stencil clears of every store screen, draw, finished
// on the GPU), from the sample bundle, each against the 16.7 ms frame budget. The goal for each is at most the whole
// budget: the opening frame then takes no more than two.
#include "DrawStatsReport.h"
#include "RatioReporter.h"

#include "game/shell/Mok2Preferences.h"
#include "game/store/StoreF2pDefaultDataProvider.h"
#include "game/store/StoreF2pXmlParser.h"
#include "game/store/StoreHelper.h"
#include "game/store/screen/StoreF2pController.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/TransformStack.h"
#include "nxkit/ui/View.h"
#include "tests/app/SampleBundleResources.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// Times opening the store and drawing one of its frames, both on a single host view that main
// creates once the GL context, resources and catalogue are in place. Each opening goes through
// openOnDressUp, and the controller gets its products from readCatalogue, which main installs as a
// hook. Both benchmarks take the store off the host again, so the next opening starts from an
// empty one.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int32_t kStoreChild = 4;

View* host = nullptr;
// Filled once by main before the benchmarks run, so an opening is charged for parsing the text but
// not for reading it from disk.
std::string catalogue;

/// The catalogue parsed from its text, as the store reads it once verified.
std::shared_ptr<StoreF2pDataProvider> readCatalogue()
{
    auto* document = new XMLDocument();
    document->init();
    document->parseData(ZData::createWithBytes(reinterpret_cast<const uint8_t*>(catalogue.data()),
                                               static_cast<int32_t>(catalogue.size())));
    auto parser = std::make_shared<StoreF2pXmlParser>();
    // The root belongs to the document, so it has to be read before the document is released.
    parser->read(document->root);
    document->release();
    return std::make_shared<StoreF2pDefaultDataProvider>(parser);
}

// Includes the first update, so work the store leaves to that update counts towards the opening.
StoreF2pController* openOnDressUp()
{
    StoreF2pController* store = StoreHelper::showStore(host, kStoreChild, "bench", StoreHelper::Customization,
                                                       StoreHelper::None, StoreHelper::TutorialNone);
    host->update(kFrame);
    return store;
}

void BM_OpenStoreOnDressUp(benchmark::State& state)
{
    for (auto _ : state) {
        openOnDressUp();
        state.PauseTiming();
        // Teardown runs with the timer paused. The active child is cleared first, so the host does
        // not keep pointing at the view being removed, and the drain stops autoreleased objects
        // piling up across iterations.
        host->activeChildView = nullptr;
        host->removeChildView(kStoreChild);
        ZAutoreleasePool::drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenStoreOnDressUp)->Unit(benchmark::kMicrosecond)->UseRealTime();

// the last run's, printed with the goals
std::string storeDrawStats;

void BM_StoreFrame(benchmark::State& state)
{
    openOnDressUp();
    // 120 steps of 1/60 s let two seconds of store time pass, so the timed frames come well after
    // the opening.
    for (int i = 0; i < 120; ++i)
        host->update(kFrame);
    for (auto _ : state) {
        host->update(kFrame);
        glClear(GL_COLOR_BUFFER_BIT);
        // The transform stack is shared by all drawing, so it is reset before the host draws.
        TransformStack::instance.reset();
        host->draw();
        // Waits for the GPU to finish; without it the time would cover little more than issuing
        // the commands.
        glFinish();
    }
    // Taken after the timed loop, so gathering the statistics adds nothing to the frame time.
    storeDrawStats = drawStatsLine("A store frame", [] {
        glClear(GL_COLOR_BUFFER_BIT);
        TransformStack::instance.reset();
        host->draw();
    });
    host->activeChildView = nullptr;
    host->removeChildView(kStoreChild);
    ZAutoreleasePool::drain();
}
BENCHMARK(BM_StoreFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The process id keeps runs at the same time out of each other's folders.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("nxkit-store-screens-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    // The GL calls below need this context, and its owner lives until main returns, after the
    // views and resources are released.
    const std::unique_ptr<GLContext> context = createHeadlessGLContext(640, 960);
    if (!context) {
        std::fprintf(stderr, "no GL context\n");
        return 1;
    }
    GLES2State::install();
    ScreenSizeMgr::setScreenSize(640, 960);
    ScreenSizeMgr::setDrawableSize(640, 960);
    glViewport(0, 0, 640, 960);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Preferences go to a file in the run's own folder; the store is installed before
    // Mok2Preferences is initialised.
    NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>((home / "userdefaults.nxps").string()));
    Mok2Preferences* prefs = (new Mok2Preferences())->init();
    ResourceMgr* manager = openSampleBundle(NX_BUNDLE_DIR);
    // Loaded ahead of the benchmarks, so the first opening is not charged for these resources.
    for (int64_t resource : {IMG_STORE_F2P, IMG_STORE_F2P_RIBBONS, IMG_HUD, IMG_MENU_BUTTON_ROUND, IMG_MAP_COMMON,
                             IMG_NUMBERS, IMG_THANKS, IMG_VIEW_TRANSITION_APERTURE, STR_MENU, FNT_BIG_FONT,
                             FNT_SMALL_FONT, FL_STORE_F2P, FL_HUD, FL_MENU_BUTTON_ROUND, FL_NUMBERS_F2P, FL_THANKS,
                             FL_VIEW_TRANSITION_APERTURE})
        manager->loadResource(resource, true);
    std::ifstream file(std::string(NX_SOURCE_DIR) + "/assets/store.xml", std::ios::binary);
    catalogue.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    StoreF2pController::catalogue = readCatalogue;
    host = View::create();
    // The benchmarks drain the pool between runs, so the host needs a reference of its own to
    // outlast them.
    host->retain();
    host->setSize(640.0f, 960.0f);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printFrameGoal(reporter, "BM_OpenStoreOnDressUp", "Opening the store on dress-up", 1.0);
    printFrameGoal(reporter, "BM_StoreFrame", "A store frame", 1.0);
    // Stays an empty line when a filter leaves out BM_StoreFrame, which is what fills it.
    std::printf("%s\n", storeDrawStats.c_str());
    benchmark::Shutdown();

    StoreF2pController::catalogue = nullptr;
    host->release();
    // Drained while the bundle is still open, so leftover views go before the resources they may
    // use.
    ZAutoreleasePool::drain();
    closeSampleBundle(manager);
    prefs->release();
    // The property store is let go before the folder holding its file is deleted.
    NX3::PropertyStore::setStandard(nullptr);
    std::filesystem::remove_all(home);
    return 0;
}
