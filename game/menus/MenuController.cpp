#include "game/menus/MenuController.h"

#include "game/shell/view/ResourceGroupLoading.h"
#include "nxbuild_generated/ResourceDefinitions.h"

MenuController* MenuController::create()
{
    auto* screen = new MenuController();
    screen->autorelease();
    return screen;
}

void MenuController::preloadResources()
{
    for (const std::vector<int64_t>* group : {&GROUP_main_menu, &GROUP_menu_background, &GROUP_menu_music})
        queueResourceGroup(currentResourceMgr(), *group);
}

View* MenuController::initWithParent(View* parent)
{
    return initWithColour(parent, RGBAColor{0.36f, 0.72f, 0.31f, 1.0f}, 8);
}
