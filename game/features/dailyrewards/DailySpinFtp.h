#pragma once

#include "game/features/dailyrewards/DailyGiftBonusMessage.h"
#include "game/online/Rewards.h"
#include "nxkit/core/Vector.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class AnimatedButtonEx;
class AnimatedMoney;
class DSFSupport;
class FlashAnimation;
class PowerList;
class ViewBuilder;

/// The five-day daily gift element. It reveals the day cells one after the other, plays the day's gift, waits for
/// the player to take it (the claim button pulsing every 3 s), shows the reward flying to its counter, grants it
/// through onReward (and a selected bonus candy skin's bonus after it, with its message) and reports onClose once.
/// Its art comes from the built-in builder or, with a daily banner's pack on disk, from the sponsor's.
class DailySpinFtp : public BaseElement, public TimelineDelegate, public ButtonDelegate {
public:
    using RewardCallback = std::function<void(const Rewards::Result&)>;

    static constexpr int32_t kClaimButtonId = 10000;
    static constexpr float kPulseSeconds = 3.0f;
    /// The claim button art's clips: its resting pose, its appearing and its attention pulse.
    enum : int32_t { ClaimPose = 2, ClaimAppear = 4, ClaimPulse = 5 };
    /// The reward element's clips: the chest day's and the other days'.
    enum : int32_t { ChestRewardClip = 3, FallingRewardClip = 26 };

    /// Autoreleased, not initialised.
    static DailySpinFtp* create();
    const char* className() const override { return "DailySpinFtp"; }
    void dealloc() override;
    /// Day 0 to 4 (4 the chest day) and the cycle's five rewards; laid out on the design screen.
    DailySpinFtp* initEx(int32_t day, const std::vector<Rewards::Result>& rewards, RewardCallback onReward,
                         std::function<void()> onClose);
    void assembleView();

    void timelineFinished(Timeline* timeline) override;
    void onButtonPressed(int32_t id) override;
    void update(float delta) override;
    /// Every touch-down is handled so nothing below receives it; one while the bonus message shows hides it.
    bool onTouchDown(const NX::Touch& touch) override;

    int32_t getDay() const { return day; }
    const std::vector<Rewards::Result>& getRewards() const { return rewards; }
    const std::vector<DSFSupport*>& getCells() const { return cells; }
    int32_t getRevealIndex() const { return revealIndex; }
    AnimatedButtonEx* getClaimButton() const { return claimButton; }
    FlashAnimation* getClaimButtonArt() const { return claimButtonArt; }
    float getPulseTimer() const { return pulseTimer; }
    PowerList* getBoosterList() const { return boosterList; }
    BaseElement* getCoinsCounter() const { return coinsCounter; }
    AnimatedMoney* getCoinsText() const { return coinsText; }
    FlashAnimation* getRewardElement() const { return rewardElement; }
    FlashAnimation* getGiftAnimation() const { return giftAnimation; }
    const DailyGiftBonusMessage& getBonusMessage() const { return bonusMessage; }
    const ViewBuilder& getBuilder() const { return *builder; }
    bool isClaimable() const;
    bool isPresentationStarted() const { return presentationStarted; }
    bool isFinished() const { return finished; }

private:
    DailySpinFtp() = default;
    void chooseBuilder();
    void createCell(int32_t index);
    void createClaimButton();
    void createGiftAnimation();
    void createCounters();
    void createCoinsCounter();
    void createBoosterList();
    void createRewardElement();
    void onCellAppeared(bool appeared);
    void onGiftIntroFinished();
    /// The claim button or key 0 took the gift.
    void takeGift(bool withButton);
    void startPresentation();
    void updateFlight(float delta);
    Vector flightTarget();
    void grant();
    void finish();
    /// onClose, once.
    void close();

    int32_t day = 0;
    std::vector<Rewards::Result> rewards;
    RewardCallback onReward;
    std::function<void()> onClose;
    std::unique_ptr<ViewBuilder> builder;
    /// The sponsor's campaign of the promo art; 0 without.
    int32_t campaignId = 0;
    BaseElement* root = nullptr;
    BaseElement* top = nullptr;
    std::vector<DSFSupport*> cells;
    int32_t revealIndex = 0;
    bool revealPending = true;
    BaseElement* character = nullptr;
    FlashAnimation* giftAnimation = nullptr;
    FlashAnimation* giftObject = nullptr;
    AnimatedButtonEx* claimButton = nullptr;
    FlashAnimation* claimButtonArt = nullptr;
    float pulseTimer = kPulseSeconds;
    PowerList* boosterList = nullptr;
    BaseElement* coinsCounter = nullptr;
    FlashAnimation* coinsHolder = nullptr;
    AnimatedMoney* coinsText = nullptr;
    FlashAnimation* rewardElement = nullptr;
    Rewards::Result current;
    Vector rewardStart {};
    float rewardLength = 0.0f;
    float rewardElapsed = 0.0f;
    int32_t grantsDone = 0;
    int32_t grantsExpected = 1;
    bool waitingForList = false;
    bool presentationStarted = false;
    bool resetCellsOnFinish = true;
    bool finished = false;
    DailyGiftBonusMessage bonusMessage;
};
