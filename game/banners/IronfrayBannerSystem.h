#pragma once

#include "nxkit/ui/BaseElement.h"

#include <functional>

namespace Events {
/// The result screen showed the sibling game's icon.
struct IronfrayCrossPromoButtonShown {};
} // namespace Events

/// The sibling game's promotion. Until the banner feeder delivers it, it is never available; tests switch it on.
class IronfrayBannerSystem {
public:
    static bool isCrossPromoAvailable() { return crossPromoAvailable; }
    static inline bool crossPromoAvailable = false;
};

/// The full-screen promotion of the sibling game. Until its art lands it is a dark screen that a tap closes.
class IronfrayCrossPromo : public BaseElement {
public:
    /// Initialised and autoreleased.
    static IronfrayCrossPromo* create();
    const char* className() const override { return "IronfrayCrossPromo"; }
    /// Whether any promotion was shown in this run.
    static bool wasAlreadyShown() { return alreadyShown; }
    /// Shows it; `onFinished` runs when a tap closes it.
    void show(std::function<void()> onFinished);
    /// The ad-context placement pair reported with its ad events.
    void setPlacement(int32_t first, int32_t second);

    int32_t placement[2] = {5, 0};
    static inline bool alreadyShown = false;

private:
    IronfrayCrossPromo() = default;
    std::function<void()> finished;
};
