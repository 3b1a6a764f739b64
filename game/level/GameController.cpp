#include "game/level/GameController.h"

#include "game/shell/view/ResourceGroupLoading.h"
#include "nxbuild_generated/ResourceDefinitions.h"

GameController* GameController::create()
{
    auto* screen = new GameController();
    screen->autorelease();
    return screen;
}

void GameController::preloadResources()
{
    for (const std::vector<int64_t>* group : {&GROUP_game, &GROUP_level_element, &GROUP_game_music, &GROUP_pack_forest})
        queueResourceGroup(currentResourceMgr(), *group);
}

View* GameController::initWithParent(View* parent)
{
    return initWithColour(parent, RGBAColor{0.96f, 0.62f, 0.18f, 1.0f}, 2);
}
