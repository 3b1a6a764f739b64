/*
 * Shows a coloured screen and hands out mission rewards through one popup after another.
 * Activation offers the first completed, unrewarded mission; a touch release claims what the popup
 * holds and looks for the next. While missionRewardPopup is set, touches do not reach the base
 * screen.
 */
#include "game/map/MapSelectController.h"

#include "game/map/MissionCompletedPopup.h"
#include "game/progression/missions/MissionManager.h"
#include "game/progression/missions/MissionTypes.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"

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

void MapSelectController::onActivated()
{
    ColourScreen::onActivated();
    // A second activation with a popup still up must not draw another reward over the one on
    // offer.
    if (!missionRewardPopup)
        showNextMissionReward();
}

void MapSelectController::showNextMissionReward()
{
    for (const auto& mission : MissionManager::instance()->getMissions()) {
        if (!mission->isCompleted() || mission->isRewarded())
            continue;
        const MissionEntry& entry = mission->getData();
        // The draw is random, so it happens once and the popup carries the result to the claim.
        const Rewards::Result reward = pickRandomChestItem(MissionConfig::instance().getRewardList(entry.rewardSize));
        missionRewardPopup = MissionCompletedPopup::alloc()->initWith(reward, missionDescriptionText(entry), entry.id);
        NX3::log(NX3::LogLevel::Info, "Map", "Mission %1 reward offered: %2 %3", entry.id, reward.count,
                 rewardTypeName(reward.type));
        addChild(missionRewardPopup);
        // The child list's reference now keeps the popup alive, and the member is a plain pointer,
        // valid until removeChild.
        missionRewardPopup->release();
        return;
    }
}

void MapSelectController::missionRewardClosed()
{
    // Reward and id are copied first, because removeChild may destroy the popup.
    const Rewards::Result reward = missionRewardPopup->reward;
    const int32_t id = missionRewardPopup->missionId;
    removeChild(missionRewardPopup);
    missionRewardPopup = nullptr;
    // The claim comes before the next search, which skips rewarded missions; otherwise the same
    // mission would be offered again.
    MissionManager::instance()->claimMissionReward(id, reward);
    showNextMissionReward();
}

bool MapSelectController::onTouchDown(const NX::Touch& touch)
{
    // the popup takes the whole screen's taps while it is up
    if (missionRewardPopup)
        return true;
    return ColourScreen::onTouchDown(touch);
}

bool MapSelectController::onTouchUp(const NX::Touch& touch)
{
    if (!missionRewardPopup)
        return ColourScreen::onTouchUp(touch);
    missionRewardClosed();
    return true;
}
