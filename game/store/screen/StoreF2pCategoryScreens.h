/*
 * Declares the screens the store opens for a single category: coins, hints, power-ups and
 * customizations. Each is set up with a parent view and the shared data provider, and is itself
 * the listener of its product buttons, so a press arrives with both the button and its product.
 * Each holds a handle strategy for its kind of product and lends it out through getStrategy. The
 * power-ups screen also overrides the touch handlers and carries the state of a tutorial.
 */
#pragma once

#include "game/store/screen/StoreF2pButtonListeners.h"
#include "game/store/screen/StoreF2pControllerBase.h"
#include "game/store/screen/StoreF2pHandleStrategies.h"

#include <memory>
#include <vector>

class FingerTouchableHint;
class StoreF2pItemsList;

/// The coins packs, two a row; a completed purchase shows the thank-you popup.
class StoreF2pCoinsController : public StoreF2pControllerBase, public StoreF2pCoinsButtonListener {
public:
    const char* className() const override { return "StoreF2pCoinsController"; }
    // The private using-declaration below closes View's own initWithParent to callers of this
    // type, so a screen can't be set up through it without a provider.
    StoreF2pCoinsController* initWithParent(View* parent, std::shared_ptr<StoreF2pDataProvider> provider);
    void onCoinsButtonPressed(StoreF2pCoinsButton* button, std::shared_ptr<StoreF2pCoinsProduct> product) override;
    StoreF2pCoinsHandleStrategy* getStrategy() const { return strategy.get(); }

private:
    using View::initWithParent;
    // Owned here and freed with the screen; a pointer taken from getStrategy must not be deleted
    // or kept longer than that.
    std::unique_ptr<StoreF2pCoinsHandleStrategy> strategy;
};

/// The hint packs, two a row.
class StoreF2pHintsController : public StoreF2pControllerBase, public StoreF2pPowerupButtonListener {
public:
    const char* className() const override { return "StoreF2pHintsController"; }
    StoreF2pHintsController* initWithParent(View* parent, std::shared_ptr<StoreF2pDataProvider> provider);
    void onPowerupButtonPressed(StoreF2pPowerupButton* button, std::shared_ptr<StoreF2pPowerupProduct> product) override;
    StoreF2pPowerupHandleStrategy* getStrategy() const { return strategy.get(); }

private:
    using View::initWithParent;
    std::unique_ptr<StoreF2pPowerupHandleStrategy> strategy;
};

/// Bombs, balloons and teleports in three titled sections; runs the power-ups tutorial (five free balloons,
/// then back out of the store).
class StoreF2pPowerupsController : public StoreF2pControllerBase, public StoreF2pPowerupButtonListener {
public:
    // The numbers are plain labels and needn't follow the order of the tutorial's steps, so
    // compare by name and not with < or >.
    enum TutorialState : int32_t { kNoTutorial = 0, kWaitingForBack = 1, kWaitingForBalloons = 2 };
    static constexpr float kHintRadius = 70.0f;

    const char* className() const override { return "StoreF2pPowerupsController"; }
    // subCategory names a section, or StoreHelper::None when the screen is opened from its
    // category button; tutorial is the store's tutorial type, passed on unchanged.
    StoreF2pPowerupsController* initWithParent(View* parent, std::shared_ptr<StoreF2pDataProvider> provider,
                                               int32_t subCategory, int32_t tutorial);
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;
    void onPowerupButtonPressed(StoreF2pPowerupButton* button, std::shared_ptr<StoreF2pPowerupProduct> product) override;

    StoreF2pPowerupHandleStrategy* getStrategy() const { return strategy.get(); }
    int32_t getTutorialState() const { return tutorialState; }
    FingerTouchableHint* getHint() const { return hint; }
    StoreF2pItemsList* getList() const { return list; }

private:
    using View::initWithParent;
    Vector hintPoint(const NX::Touch& touch) const;
    FingerTouchableHint* addHint(float x, float y);

    std::unique_ptr<StoreF2pPowerupHandleStrategy> strategy;
    int32_t tutorialState = kNoTutorial;
    // Null by default, so getHint can return null, and so can getList.
    FingerTouchableHint* hint = nullptr;
    StoreF2pItemsList* list = nullptr;
};

/// Hats, candy skins and finger traces under their subcategory titles, two a row.
class StoreF2pCustomizationsController : public StoreF2pControllerBase, public StoreF2pCustomizationButtonListener {
public:
    const char* className() const override { return "StoreF2pCustomizationsController"; }
    StoreF2pCustomizationsController* initWithParent(View* parent, std::shared_ptr<StoreF2pDataProvider> provider);
    void onCustomizationButtonPressed(StoreF2pCustomizationButton* button,
                                      std::shared_ptr<StoreF2pCustomizationProduct> product) override;
    StoreF2pCustomizationHandleStrategy* getStrategy() const { return strategy.get(); }

    /// Whether a seasonal item is listed now (owned, or its content switched on).
    static bool isListed(const StoreF2pCustomizationProduct& product);

private:
    using View::initWithParent;
    // Shared, where the other screens use unique_ptr: the strategy can live on after the screen if
    // another holder keeps a copy.
    std::shared_ptr<StoreF2pCustomizationHandleStrategy> strategy;
};
