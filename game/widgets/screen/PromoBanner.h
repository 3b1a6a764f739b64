#pragma once

#include "game/banners/CurtainBannerSystem.h"
#include "nxad/AdsEvents.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/ParticleSystemDelegate.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <box2d/box2d.h>

#include <functional>

class BProcessing;
class BaseBanner;
class Butterfly;
class Button;
class DebugDraw;
class HookButton;
class Rope;
class ZString;

/// Told by the curtain of internal links and of its rolling down and up.
class PromoBannerDelegate {
public:
    virtual void onPromoBannerLink(ZString* link) = 0;
    virtual void onPromoBannerRolledDown(bool byPlayer) = 0;
    virtual void onPromoBannerRolledUp() = 0;

protected:
    ~PromoBannerDelegate() = default;
};

/// The promo curtain above the screen: a banner picture with its caption on a curtain that a motorised slider of
/// its own small Box2D world holds up; the player drags the hook at the end of its rope to roll it down, and again
/// to roll it up. Placement 0 (main menu) dims the screen behind it, lets leaves fall once per opening and carries
/// a butterfly; placement 1 (pause screen) has none of these.
class PromoBanner : public BaseElement,
                    public ButtonDelegate,
                    public TimelineDelegate,
                    public ParticleSystemDelegate,
                    public CurtainBannerSystemDelegate {
public:
    enum Button : int32_t {
        BUTTON_BANNER_CAPTION = 0,
        BUTTON_BUILT_IN_CAPTION = 1,
        BUTTON_BACK_KEY = 2,
        BUTTON_HOOK = 3,
        BUTTON_DIMMED_AREA = 4,
        BUTTON_NEXT = 5,
        BUTTON_PREVIOUS = 6,
    };
    /// How far the curtain travels (design units), and its slider in metres.
    static constexpr float kTravel = 535.0f;
    static constexpr float kUpperLimit = 2.675f;
    /// A rolled-down curtain can be pulled this much further while held.
    static constexpr float kDraggedUpperLimit = 3.175f;

    /// Count 1, fields zero; the owner autoreleases it and calls `initWith`.
    PromoBanner() = default;
    /// Null, with a log line where something is missing: no curtain system for the placement, a pause screen (or a
    /// "samsung" build's menu) without banners, or no curtain driver or hook in the game design.
    PromoBanner* initWith(int32_t placement, std::function<bool(BaseBanner*)> bannerFilter);

    bool isRolledUp() const { return rolledUp; }
    /// Rolls down once when the forced banner is due, and marks it shown.
    void checkForcedShow();
    void addButterfly();
    /// True when the butterfly took off.
    bool toggleButterfly();
    void rotateBanner(bool reportImpression);
    void rollDown(bool byPlayer);
    void rollUp();
    HookButton* getHook() const { return hook; }
    /// Asked for down and resting on the slider's upper limit (within Box2D's slop).
    bool isFullyDown() const;
    /// The driver's distance below its rest position, design units.
    float curtainTravel() const;
    /// Distance from the screen's top edge to the design area's top.
    static float topOffset();

    void dealloc() override;
    const char* className() const override { return "PromoBanner"; }
    void draw() override;
    void update(float delta) override;
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;
    void onButtonPressed(int32_t id) override;
    void timelineFinished(Timeline*) override {}
    void particleSystemFinished(ParticlesSystem* system) override;
    void onCurtainBannersUpdated(bool hasSeveralBanners) override;

    /// Retained.
    CurtainBannerSystem* curtainSystem = nullptr;
    std::function<bool(BaseBanner*)> filter;
    BProcessing* dimLayer = nullptr;
    BaseElement* backLeavesLayer = nullptr;
    BaseElement* frontLeavesLayer = nullptr;
    BaseElement* curtain = nullptr;
    ::Button* nextButton = nullptr;
    ::Button* previousButton = nullptr;
    /// Retained until the next update swaps it in.
    BaseElement* pendingContent = nullptr;
    BaseElement* currentContent = nullptr;
    bool rolledUp = true;
    int32_t state = 0;
    bool dragging = false;
    bool leavesShown = false;
    b2World* world = nullptr;
    DebugDraw* debugDraw = nullptr;
    b2PrismaticJoint* slider = nullptr;
    b2DistanceJoint* spring = nullptr;
    b2Body* ground = nullptr;
    b2Body* driver = nullptr;
    HookButton* hook = nullptr;
    Rope* rope = nullptr;
    Butterfly* butterfly = nullptr;
    /// Not owned.
    PromoBannerDelegate* delegate = nullptr;
    /// Of the next ad event: 0 automatic, 9 by the player.
    int32_t reason = 0;

private:
    bool createCurtain();
    BaseElement* createContent(bool preferForced);
    BaseElement* createBannerContent(BaseBanner* banner);
    BaseElement* createBuiltInContent();
    void setPendingContent(BaseElement* content);
    void enableArrows(bool enabled);
    void createSpring();
    void emitLeaves();
    Events::AdsContext adContext();
    void reportShown();
    void reportPressed();
};
