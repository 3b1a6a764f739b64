#pragma once

#include "nxkit/ui/View.h"

#include <cstdint>
#include <string>

/// Stand-in of the store screen until the store screens exist: keeps what it was opened with
/// and closes (deactivates) on a tap or the back key.
class StoreF2pController : public View {
public:
    /// Autoreleased, not initialised.
    static StoreF2pController* create();
    const char* className() const override { return "StoreF2pController"; }
    virtual StoreF2pController* initWithParent(View* parent, const std::string& placement, int32_t category,
                                               int32_t subCategory, int32_t tutorialType);
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    bool onKeyDown(int32_t key) override;

    const std::string& getPlacement() const { return placement; }
    int32_t getCategory() const { return category; }
    int32_t getSubCategory() const { return subCategory; }
    int32_t getTutorialType() const { return tutorialType; }

private:
    using View::initWithParent;
    void close();

    std::string placement;
    int32_t category = 0;
    int32_t subCategory = 0;
    int32_t tutorialType = 0;
    bool pressed = false;
};
