#pragma once

#include "game/features/dailyspin/SpinToWinRewards.h"
#include "game/shell/view/Mok2View.h"
#include "game/widgets/TimerElement.h"
#include "nxkit/core/Subscription.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>
#include <vector>

class FlashAnimation;
struct SpinToWinConfig;

/// The spin-to-win wheel, the map's child view 1. Locked, it counts down to the next spin; else a spin costs a
/// rewarded video. A video watched to its end spins the wheel for about 8.5 s onto a sector drawn before it moves;
/// half a second after it stops the sector's reward is granted and shown in a gift popup, and the countdown starts.
/// Back (button 0 or the back key) closes the screen except while a press, a spin or a reward is under way.
class SpinToWinView : public Mok2View, public ButtonDelegate, public TimelineDelegate, public TimerElementDelegate {
public:
    enum Button : int32_t { Back = 0, Spin = 1 };
    /// Timelines on the wheel (1001, 1002) and on the glow (1003).
    static constexpr int32_t kRockTimeline = 1001;
    static constexpr int32_t kSpinTimeline = 1002;
    static constexpr int32_t kGlowTimeline = 1003;
    /// The spinner's gain reason.
    static constexpr int32_t kGainReason = 11;
    static constexpr float kBusySeconds = 2.0f;
    static constexpr float kRewardDelay = 0.5f;

    /// Autoreleased, not initialised.
    static SpinToWinView* create();
    const char* className() const override { return "SpinToWinView"; }
    void dealloc() override;
    View* initWithParent(View* parent) override;
    void update(float delta) override;
    /// Touches stop here: nothing below the wheel takes them.
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    bool onTouchCancel(const NX::Touch& touch) override;

    void onButtonPressed(int32_t buttonId) override;
    /// The countdown ended: the state part is rebuilt.
    void timerFinished(TimerElement* timer) override;
    void timelineReachedKeyFrame(Timeline* timeline, KeyFrame* keyFrame, int32_t index) override;
    void timelineFinished(Timeline* timeline) override;

    /// Rebuilds the state part: the countdown board while locked, else the spin button over a new wheel.
    void refresh();
    /// The video was shown: draws the sector and starts the spin; nothing while one runs.
    void spin();

    /// The sector under the pointer at a wheel rotation, 0 to 7.
    static int32_t sectorAtRotation(float rotation);

    FlashAnimation* getWheel() const { return wheel; }
    FlashAnimation* getGlow() const { return glow; }
    BaseElement* getStateLayer() const { return stateLayer; }
    BaseElement* getSpinHolder() const { return spinHolder; }
    const std::vector<SpinToWinReward>& getRewards() const { return rewards; }
    bool isSpinning() const { return spinning; }
    bool isRewardPending() const { return rewardPending; }
    bool isBusy() const { return busy; }

private:
    SpinToWinView() = default;

    void build();
    void buildWheel();
    void fillSectors();
    BaseElement* makeSectorIcon(const SpinToWinReward& reward) const;
    void addTitle(int32_t text);
    void addWaitingState();
    void addReadyState();
    void showAdsVideoForSpin();
    void buildSpinTimelines(int32_t sector);
    void grantReward();
    void showMessage(int32_t text);

    BaseElement* topLayer = nullptr;
    BaseElement* wheelLayer = nullptr;
    BaseElement* stateLayer = nullptr;
    FlashAnimation* wheel = nullptr;
    FlashAnimation* decoration = nullptr;
    FlashAnimation* glow = nullptr;
    BaseElement* backHolder = nullptr;
    BaseElement* spinHolder = nullptr;
    bool spinning = false;
    bool rewardPending = false;
    float rewardDelay = 0.0f;
    std::vector<SpinToWinReward> rewards;
    bool spinTimelinesBuilt = false;
    const SpinToWinConfig* config = nullptr;
    bool busy = false;
    float busyTime = 0.0f;
    NX3::Subscription videoSubscription;
};
