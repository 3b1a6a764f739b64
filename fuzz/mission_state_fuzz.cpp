// Saved mission states through the creation of every kind of mission and a round of
// game events: whatever the preference holds, the mission is built, counts and saves.
#include "game/progression/missions/MissionClock.h"
#include "game/progression/missions/MissionManager.h"
#include "game/progression/missions/MissionTypes.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNative.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The mission types the input is tried with; each one gets the same saved text, and its event
// codes are looked up by this name.
const char* const kTypes[] = {"rope_cut", "collect_star", "level_3_star_in_a_row", "complete_pack_no_stars",
                              "level_in_three_hats", "eat_hypno_candy", "cut_with_trace", "gubbo_swim"};

void setUp()
{
    std::filesystem::create_directories(ZNative::getCachesDirectoryString());
    NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(ZNative::getCachesDirectoryString() + "/fuzz-prefs.nxps"));
    (new Preferences())->init();
    Missions::setClock([] { return int64_t(1728036000); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The comma expression runs setUp once, on the first input, and stores true; the static exists
    // only for that effect.
    static const bool ready = (setUp(), true);
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    ZString* key = ZString::createWithUtf8("MISSION_5");
    for (const char* type : kTypes) {
        // Written again for every type, so that what the previous mission saved does not replace
        // the input. The 5 in the key matches entry.id.
        Preferences::instance->setStringForKey(ZString::createWithStdString(text), key, false);
        MissionEntry entry;
        entry.id = 5;
        entry.type = type;
        entry.eventCodes = getEventCodesForType(type);
        entry.count = 3;
        entry.timeout = 600;
        // Input of even length makes the mission unique and odd length does not, so both kinds are
        // covered.
        entry.unique = size % 2 == 0;
        entry.queueIndex = 1;
        std::unique_ptr<MissionInstance> mission = MissionManager::createMission(entry);
        mission->getProgress();
        for (int32_t code : {5, 1, 0, 11, 14, 16, 18, 4, 8}) {
            // Code 8 carries a float and the others an integer. The shift binds before the or, so
            // the size fills the upper half and the code the lower: size 2 with code 5 gives
            // 8589934597. Code 16 passes 3 as its second argument instead of 1.
            if (code == 8)
                mission->onEvent(code, Missions::EventArgFloat(0, 0.5f));
            else
                mission->onEvent(code, Missions::EventArgInt(int64_t(size) << 32 | code, code == 16 ? 3 : 1));
        }
        mission->serialize();
        // Claimed whether or not the events completed the mission.
        mission->claimReward(Rewards::Result {Rewards::Balloons, 1, ""});
    }
    ZAutoreleasePool::drain();
    return 0;
}
