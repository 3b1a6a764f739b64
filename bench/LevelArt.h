#pragma once

// The sample bundle's art that the game loads before any level, for the benchmarks that build scenes without the
// whole game.
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "tests/app/SampleBundleResources.h"

#include <cstdint>
#include <vector>

/// Loaded as the level screen loads it, for as long as the object lives: the scene's portal, stars, fireflies and
/// backgrounds find their files as in play. Made once the GL layer has set the texture limits (some atlases are
/// taller than the default cap), and let go before the context; texture pixels wait for a first draw.
class LevelArt {
public:
    LevelArt() : manager(openSampleBundle(NX_BUNDLE_DIR))
    {
        manager->resetQueue();
        for (const std::vector<int64_t>* group :
             {&GROUP_common, &GROUP_game, &GROUP_level_element, &GROUP_pack_forest, &GROUP_pack_canyon,
              &GROUP_pack_junkyard, &GROUP_pack_city, &GROUP_pack_ventilation, &GROUP_pack_candy_shop,
              &GROUP_pack_bakery})
            manager->loadResources(*group);
        manager->loadQueued(false);
    }
    ~LevelArt()
    {
        closeSampleBundle(manager);
        ZAutoreleasePool::drain();
    }
    LevelArt(const LevelArt&) = delete;
    LevelArt& operator=(const LevelArt&) = delete;

    ResourceMgr* const manager;
};
