#include "game/map/MapSelectController.h"

#include "game/shell/view/ResourceGroupLoading.h"
#include "nxbuild_generated/ResourceDefinitions.h"

MapSelectController* MapSelectController::create()
{
    auto* screen = new MapSelectController();
    screen->autorelease();
    return screen;
}

void MapSelectController::preloadResources()
{
    for (const std::vector<int64_t>* group : {&GROUP_map_common, &GROUP_map})
        queueResourceGroup(currentResourceMgr(), *group);
}

View* MapSelectController::initWithParent(View* parent)
{
    return initWithColour(parent, RGBAColor{0.22f, 0.45f, 0.82f, 1.0f}, 3);
}
