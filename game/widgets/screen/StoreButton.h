#pragma once

#include "game/widgets/ButtonWithBadge.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <memory>

class StoreF2pDataProvider;

/// The round shop button. It shows the number of current store offers on a badge until any store button is pressed
/// for the first time in the process; after that, and while the store is off, the plain icon.
class StoreButton : public ButtonWithBadge, public ButtonDelegate {
public:
    /// Autoreleased, not initialised.
    static StoreButton* create() { return autoreleased(new StoreButton()); }

    const char* className() const override { return "StoreButton"; }
    /// Reads the offers once; a press reaches the delegate (may be null) with the id.
    StoreButton* initWithDelegate(ButtonDelegate* newDelegate, int32_t id);
    void updateBadge();
    /// Drops the badge of every store button built from now on, and of this one at once.
    void onButtonPressed(int32_t id) override;

    int32_t offersCount = 0;
    /// Not owned.
    ButtonDelegate* delegate = nullptr;
    std::shared_ptr<StoreF2pDataProvider> dataProvider;

    /// Set by the first press of any store button; never cleared.
    static inline bool badgeDismissed = false;
    /// Whether the badge shows: offers left, no store button pressed yet, and the store on.
    static bool showsBadge(int32_t offers, bool dismissed, bool storeOn) { return offers >= 1 && !dismissed && storeOn; }

private:
    StoreButton() = default;
};

/// A store button in the usable screen's bottom-right corner. Autoreleased.
StoreButton* createStoreButton(int32_t id, ButtonDelegate* delegate);
