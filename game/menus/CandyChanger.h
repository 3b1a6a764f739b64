#pragma once

#include "game/shell/PurchaseHelper.h"
#include "nxkit/core/ResourceId.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/TimelineDelegate.h"

class ZString;

/// Told by the candy chooser.
class CandyChangerDelegate {
public:
    virtual ~CandyChangerDelegate() = default;
    /// Tapped while the player owns no other skin.
    virtual void onCandyChangerPressed() = 0;
};

/// The candy under the menu's title, in the selected skin: a tap selects the next owned skin with a small pop; with
/// no other skin owned it asks the delegate to open the store.
class CandyChanger : public BaseElement, public PurchaseHelper::PurchaseStateChangedDelegate, public TimelineDelegate {
public:
    static constexpr float kPopStep = 0.2f;

    /// Autoreleased.
    static CandyChanger* create(CandyChangerDelegate* delegate);
    /// The skin's picture (a quad of the main assets); none for an id not in the table.
    static ResourceId skinPicture(ZString* skinId);

    void dealloc() override;
    const char* className() const override { return "CandyChanger"; }
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;
    void onStateChanged(ZString* itemId, int32_t state) override;
    void timelineFinished(Timeline* timeline) override;

    ZString* getCurrentSkin() const { return currentSkin; }
    bool isBusy() const { return busy; }

private:
    CandyChanger* initWith(CandyChangerDelegate* newDelegate);
    void setPicture(ZString* skinId);
    /// The next skin in state 1 after the current one, wrapping; null when none.
    ZString* findNextOwnedSkin() const;
    bool inside(const NX::Touch& touch) const;

    CandyChangerDelegate* delegate = nullptr;
    /// Retained.
    ZString* currentSkin = nullptr;
    bool busy = false;
    bool pressed = false;
};
