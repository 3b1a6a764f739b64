#pragma once

#include "nxkit/ui/View.h"

#include <cstdint>
#include <vector>

class FramebufferTexture2D;
class ZDictionary;

/// Base of the product's screens: keeps the switch parameters it was made
/// with, shows one modal overlay over a frozen snapshot of itself, runs a
/// pending path of nested child screens without visible transitions, and
/// forwards screen switches to the root controller.
class Mok2View : public View {
public:
    void dealloc() override;
    const char* className() const override { return "Mok2View"; }
    void draw() override;
    void update(float delta) override;
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    View* initWithParent(View* parent) override;
    void onActivated() override;
    void onTransitionFinished(View* from, View* to) override;

    /// Retains the element; the next draw renders the snapshot and the overlay shows from the one after.
    void showOverlay(BaseElement* element);
    void switchToChild(int32_t index, ZDictionary* parameters);
    void activateChildImmediately(int32_t index);
    void activateChildWithTransition(int32_t index, ViewTransitionInterface* newTransition);
    /// Activates the first index now and hands the rest to that child.
    void runPendingChildSwitch(std::vector<int32_t> path);

    ZDictionary* getSwitchParameters() const { return switchParameters; }
    BaseElement* getOverlay() const { return overlay; }
    ViewTransitionInterface* getSavedTransition() const { return savedTransition; }

    std::vector<int32_t> pendingChildPath;

private:
    /// Retained, may be null.
    ZDictionary* switchParameters = nullptr;
    ViewTransitionInterface* savedTransition = nullptr;
    BaseElement* overlay = nullptr;
    FramebufferTexture2D* snapshot = nullptr;
    bool needsSnapshot = false;
};
