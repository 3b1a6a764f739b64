/*
 * Answers the game's questions about the event from the configuration, the saved properties and
 * the map. The configuration is fetched from the services on each call, and while it is not
 * registered the event counts as off. Comparing the configured switch with the saved active flag
 * tells which popup is due.
 */
#include "game/features/coinfruits/Queries.h"

#include "game/features/coinfruits/Configuration.h"
#include "game/features/coinfruits/State.h"
#include "game/map/LevelNode.h"
#include "game/map/MapStructure.h"
#include "game/shell/GameProgress.h"
#include "nxkit/core/Services.h"

namespace mok2::coinfruits {

namespace {

std::shared_ptr<Configuration> configuration()
{
    return NX3::Services::instance()->get<Configuration>();
}

bool isCoinLevelNode(const LevelNode* node)
{
    const auto settings = configuration();
    // Looks at the level number alone, not at whether the event is on; callers that care test
    // isEnabled themselves. A null node gives false, so map lookups can be passed in unchecked.
    return node && settings && settings->isCoinLevel(node->getOrdinal(), kFirstCoinLevel);
}

} // namespace

bool isCoinLevel(const LevelNode* node)
{
    return isEnabled() && isCoinLevelNode(node);
}

const Prop<bool>& eventActive()
{
    // Built on the first call and shared by later ones, so the reference stays valid for callers.
    static const Prop<bool> prop(State::kEventActiveKey);
    return prop;
}

const Prop<bool>& alreadySawEvent()
{
    static const Prop<bool> prop(State::kAlreadySawEventKey);
    return prop;
}

bool isEnabled()
{
    const auto settings = configuration();
    return settings && settings->isEnabled();
}

bool isFixedRewardEnabled()
{
    const auto settings = configuration();
    return settings && settings->isFixedRewardEnabled();
}

bool isCoinFruitLevel()
{
    return isEnabled() && isCoinLevelNode(MapStructure::instance()->getCurrentLevelNode());
}

LevelNode* findFirstUncollectedCoinLevel()
{
    const auto state = NX3::Services::instance()->get<State>();
    if (!state)
        return nullptr;
    // Goes through packs 0 to 6 in order, levels 0 to 23 in each, and returns the first match.
    for (int32_t pack = 0; pack <= 6; ++pack) {
        // pack 0's first levels are the tutorial's
        for (int32_t level = pack == 0 ? 4 : 0; level <= 23; ++level) {
            LevelNode* node = MapStructure::instance()->getLevelNode(pack, level);
            if (!isCoinLevelNode(node) || !isLevelUnlocked(pack, level))
                continue;
            // One collected coin is enough to pass a level over; it need not be complete.
            if (state->loadCollectedCoins(pack, level).countCollected() == 0)
                return node;
        }
    }
    return nullptr;
}

bool userAlreadySawEvent()
{
    return alreadySawEvent().get();
}

bool isEventActive()
{
    return eventActive().get();
}

bool shouldShowStartPopup()
{
    // The popup is due while the switch and the flag differ: on but not yet active means start,
    // off but still active means end. When they agree, neither shows.
    return isEnabled() && !isEventActive();
}

bool shouldShowEndPopup()
{
    return !isEnabled() && isEventActive();
}

void resetEventActive()
{
    // With the flag cleared, the start popup is due again if the event is enabled, and the end
    // popup is not.
    eventActive().set(false, false);
}

} // namespace mok2::coinfruits
