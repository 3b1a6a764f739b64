/*
 * Closes showcase popups on a button press and keeps their art loaded while the showcase is open.
 * The constructor fixes the resource list; loadResources marks what it had to load itself, and
 * unloadResources releases just those, so art that was already loaded stays.
 */
#include "game/devtools/screen/PopupCloser.h"

#include "game/shell/FeatureSwitches.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/ui/Popup.h"

namespace {

// the map's and the end-game popups' art, which the main menu never loads
const int64_t kCloserResources[] = {IMG_MENU_END_GAME_POPUP, IMG_MAP_CHEST_UNLOCK_POPUP, FL_MAP_CHEST_UNLOCK_POPUP,
                                    IMG_MAP_COMMON, FL_MAP_COMMON_ANIMATION, IMG_MAP_ASSETS, IMG_MAP_GATES_UNLOCK,
                                    IMG_MISSION_INFO, IMG_MISSION_PANEL};
// the edition's showcase keeps only the game-completed and gift popups that draw from these
constexpr size_t kPremiumCloserResources = 2;

} // namespace

PopupCloser* PopupCloser::instance()
{
    static PopupCloser* closer = new PopupCloser();
    return closer;
}

PopupCloser::PopupCloser()
{
    // Read once, on the first call of instance(); the list does not follow the edition after that.
    const size_t count = isPremiumEdition() ? kPremiumCloserResources : std::size(kCloserResources);
    for (size_t i = 0; i < count; ++i)
        entries.push_back({kCloserResources[i], false});
}

void PopupCloser::popupCustomButtonPressed(Popup* popup, int32_t buttonId)
{
    (void)buttonId;
    if (popup)
        popup->onButtonPressed(Popup::kCloseButtonId);
}

void PopupCloser::loadResources(ResourceMgr* manager)
{
    if (!manager)
        return;
    for (Entry& entry : entries) {
        // Each load rewrites the marks, so pair it with an unload: a second load in between would
        // find the art present, clear the marks and leave it loaded.
        entry.loadedHere = !manager->isResourceLoaded(entry.resource);
        if (entry.loadedHere)
            manager->loadResource(entry.resource, true);
    }
}

void PopupCloser::unloadResources(ResourceMgr* manager)
{
    if (!manager)
        return;
    for (const Entry& entry : entries)
        if (entry.loadedHere)
            manager->unloadResource(entry.resource);
}
