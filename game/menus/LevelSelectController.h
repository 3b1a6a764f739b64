#pragma once

#include "game/economy/InAppPurchaseDelegate.h"
#include "game/shell/view/Mok2View.h"
#include "game/widgets/Mok2Processing.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/PopupDelegate.h"

#include <cstdint>

/// The no-ads edition's level grid of one pack, the pack selection's child 0: 24 level buttons with their stars,
/// numbers and medals, the last four (the special levels) closed until the pack's special levels open, and the
/// pack's cartoon. An unlocked level starts from a tap.
class LevelSelectController : public Mok2View,
                              public ButtonDelegate,
                              public PopupDelegate,
                              public mok2::InAppPurchaseDelegate,
                              public ProcessingWait {
public:
    enum Button : int32_t { Back = 0, Store = 1, Cartoon = 2, SpecialLock = 3, FirstLevel = 4 };
    static constexpr int32_t kLevels = 24;
    static constexpr int32_t kFirstSpecialLevel = 20;
    static constexpr int32_t kColumns = 5;

    /// Autoreleased, not initialised.
    static LevelSelectController* create();
    View* initWithParent(View* parent, int32_t pack);

    void dealloc() override;
    const char* className() const override { return "LevelSelectController"; }
    /// The cloud save's resting-point check.
    void onActivated() override;
    /// Builds the grid again after cloud progress was merged.
    void update(float delta) override;
    void onButtonPressed(int32_t buttonId) override;
    /// The special-levels popup's buy button buys the pack's special levels.
    void popupCustomButtonPressed(Popup* popup, int32_t buttonId) override;
    void onPurchaseSucceeded(ZString* productId) override;
    void onPurchaseCancelled(ZString* productId) override;
    void onPurchaseFailed(ZString* productId, ZString* message) override;
    void onPurchaseDeferred(ZString* productId) override;
    /// The back key leaves the busy wait of a purchase.
    void cancelWait() override;
    void onRestoreFinished() override {}
    void onRestoreFailed(ZString*) override {}
    void onRestoreCancelled() override {}

    int32_t getPack() const { return pack; }
    /// The level's cell in the grid "lc", or null.
    BaseElement* getCell(int32_t level) const;
    /// The clover lock over the special levels; null once they are open.
    BaseElement* getSpecialLock() const { return specialLock; }
    BaseElement* getSpecialLockButton() const { return specialLockButton; }

private:
    using Mok2View::initWithParent;
    void buildView();
    BaseElement* createLevelCell(int32_t level, bool specialClosed);
    void openLevel(int32_t level);
    void openCartoon();
    void addSpecialLock(int32_t status);
    void endPurchase();

    int32_t pack = 0;
    BaseElement* grid = nullptr;
    /// Owned through the grid; null when the special levels are open.
    BaseElement* specialLock = nullptr;
    BaseElement* specialLockButton = nullptr;
    /// Whether the bridge holds this screen as the delegate of a payment still open.
    bool purchasePending = false;
};
