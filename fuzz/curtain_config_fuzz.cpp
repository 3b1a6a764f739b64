// Configuration documents through the banner selection and the curtain's
// forced-banner and rotation rules. Banners 1 to 3 have pictures.
#include "game/banners/BannerSystemManager.h"
#include "game/banners/BaseBanner.h"
#include "game/banners/CurtainBannerSystem.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/platform/ios/ZNative.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// Aborts rather than returning an error, so the fuzzer records the input as a crash.
void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// Preferences and curtain systems shared by all inputs; building them once keeps file writing out
// of each run.
struct Harness {
    Harness()
    {
        std::filesystem::create_directories(ZNative::getCachesDirectoryString());
        // The standard store is replaced before Preferences is initialised, and its file lies in
        // the caches folder created just above.
        NX3::PropertyStore::setStandard(
            std::make_shared<NX3::PropertyStore>(ZNative::getCachesDirectoryString() + "/fuzz-prefs.nxps"));
        preferences = (new Preferences())->init();
        // Each picture is 2 by 2 pixels of four bytes, hence the 16 bytes.
        for (int32_t id = 1; id <= 3; ++id)
            writePng(bannerImagePath(id), 2, 2, std::vector<uint8_t>(16, 90));
        for (int32_t location : {0, 1, 4, 8})
            curtains.push_back((new CurtainBannerSystem())->initWithLocation(location));
    }
    // released at exit, before the leak check looks
    ~Harness()
    {
        for (CurtainBannerSystem* system : curtains)
            system->release();
        preferences->release();
    }

    Preferences* preferences = nullptr;
    std::vector<CurtainBannerSystem*> curtains;
};

// Takes one system through a session: select banners, force one if the rules allow it, then
// rotate. The session number has to be stored before reset().
void exercise(CurtainBannerSystem* system, int32_t session, Preferences* preferences)
{
    preferences->setIntForKey(session, ZString::createWithCString("PREFS__SESSION_HELPER__CURRENT_SESSION_NUMBER"),
                              false);
    system->reset();
    for (int32_t i = 0; i < system->banners->count(); ++i)
        check(system->banners->objectAtIndex(i)->url != nullptr, "a selected banner without url");
    // The answer is not compared with anything; the call is made only to run the rule on this
    // configuration.
    system->shouldForceShow();
    if (BaseBanner* forced = system->forcedBanner()) {
        check(forced->id == system->forcedBannerId, "forced banner of another id");
        check(system->currentBanner() == forced, "forced banner not current");
        // Once marked, the same session must offer no forced banner again, which the next check
        // confirms.
        system->markForceShown();
        check(system->forcedBanner() == nullptr, "forced twice in a session");
    }
    // These also run on an empty selection, where moving must do no harm.
    system->next();
    system->previous();
    system->switchToNextWeighted();
    // With a current banner the index must lie inside the list; without one, the list must be
    // empty.
    if (system->currentBanner())
        check(system->index >= 0 && system->index < system->banners->count(), "index out of range");
    else
        check(system->banners->count() == 0, "no current banner in a filled list");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Harness harness;
    auto* document = new XMLDocument();
    document->init();
    // The result is ignored on purpose: after a failed parse the systems still receive whatever
    // root the document has.
    document->parseData(ZData::createWithBytes(data, static_cast<int32_t>(size)));
    // The first byte also picks a session from 0 to 11: "<" (60) gives 0, a leading space (32)
    // gives 8.
    const int32_t session = size > 0 ? data[0] % 12 : 0;
    for (CurtainBannerSystem* system : harness.curtains) {
        system->cacheWithXMLNode(document->root);
        exercise(system, session, harness.preferences);
    }
    // Released only after the loop, since each system reads the document's root there.
    document->release();
    ZAutoreleasePool::drain();
    return 0;
}
