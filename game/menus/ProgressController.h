#pragma once

#include "game/economy/InAppPurchaseDelegate.h"
#include "game/shell/view/Mok2View.h"
#include "nxkit/ui/ButtonDelegate.h"

class ScrollableContainer;
class VBox;

/// The settings' progress screen: reset (child 0), cloud save (child 1, where the platform has a cloud store), the
/// restore of purchases and, while a social user is logged in, the log-out. What a restore gives back is granted
/// by the store bridge; this screen shows the busy overlay until the restore ends.
class ProgressController : public Mok2View, public ButtonDelegate, public mok2::InAppPurchaseDelegate {
public:
    enum Button : int32_t { Reset = 0, Cloud = 1, Restore = 2, LogOut = 4, Back = 6 };
    enum Child : int32_t { ResetChild = 0, CloudChild = 1 };

    /// Autoreleased, not initialised.
    static ProgressController* create();

    const char* className() const override { return "ProgressController"; }
    void update(float delta) override;
    View* initWithParent(View* parent) override;
    void onChildDeactivated(int32_t index) override;
    void onButtonPressed(int32_t buttonId) override;
    void onPurchaseSucceeded(ZString* productId) override;
    void onPurchaseCancelled(ZString*) override {}
    void onPurchaseFailed(ZString*, ZString*) override {}
    void onRestoreFinished() override;
    void onRestoreFailed(ZString* message) override;
    void onRestoreCancelled() override;

    VBox* getButtonBox() const { return buttonBox; }
    ScrollableContainer* getScrollContainer() const { return scrollContainer; }
    BaseElement* getSocialButton() const { return socialButton; }

    /// Set when the social login changed; the next update rebuilds the buttons.
    bool needsRebuild = false;

private:
    void createButtons();
    void rebuildButtons();
    void relayoutButtons();
    void openChild(View* child, int32_t index);

    ScrollableContainer* scrollContainer = nullptr;
    VBox* buttonBox = nullptr;
    BaseElement* socialButton = nullptr;
};
