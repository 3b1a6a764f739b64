#include "game/level/FBLevelLeaderboard.h"

#include "nxkit/ui/ScreenSizeMgr.h"

FBLevelLeaderboard* FBLevelLeaderboard::alloc()
{
    auto* strip = new FBLevelLeaderboard();
    strip->autorelease();
    return strip;
}

FBLevelLeaderboard* FBLevelLeaderboard::initWith(int32_t newLocation)
{
    BaseElement::init();
    setSize(ScreenSizeMgr::designWidth, ScreenSizeMgr::designHeight);
    setAnchorAndParentAnchor(CENTER);
    location = newLocation;
    return this;
}

void FBLevelLeaderboard::loadForLevel(int32_t newPack, int32_t newLevel)
{
    pack = newPack;
    level = newLevel;
}
