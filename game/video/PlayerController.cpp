#include "game/video/PlayerController.h"

#include "game/shell/view/ResourceGroupLoading.h"
#include "nxbuild_generated/ResourceDefinitions.h"

PlayerController* PlayerController::create()
{
    auto* screen = new PlayerController();
    screen->autorelease();
    return screen;
}

void PlayerController::loadResources()
{
    for (const std::vector<int64_t>* group : {&GROUP_video_player})
        queueResourceGroup(currentResourceMgr(), *group);
}

View* PlayerController::initWithParent(View* parent)
{
    return initWithColour(parent, RGBAColor{0.55f, 0.3f, 0.7f, 1.0f}, -1);
}
