/*
 * Shows a plain coloured screen through ColourScreen; create hands out an autoreleased object that
 * still needs initWithParent, while preloadResources is static and needs no screen.
 */
#include "game/progression/AchievementController.h"

#include "game/shell/view/ResourceGroupLoading.h"
#include "nxbuild_generated/ResourceDefinitions.h"

AchievementController* AchievementController::create()
{
    auto* screen = new AchievementController();
    screen->autorelease();
    return screen;
}

void AchievementController::preloadResources()
{
    for (const std::vector<int64_t>* group : {&GROUP_achievements})
        queueResourceGroup(currentResourceMgr(), *group);
}

View* AchievementController::initWithParent(View* parent)
{
    return initWithColour(parent, RGBAColor{0.85f, 0.75f, 0.2f, 1.0f}, -1);
}
