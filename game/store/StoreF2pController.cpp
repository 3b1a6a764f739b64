/*
 * Keeps the values the store was opened with and closes the screen through close, either on a tap,
 * which counts only when onTouchDown has set pressed before onTouchUp, or on the back key.
 */
#include "game/store/StoreF2pController.h"

#include "nxkit/core/Log.h"

namespace {

constexpr int32_t kBackKey = 0;

} // namespace

StoreF2pController* StoreF2pController::create()
{
    auto* store = new StoreF2pController();
    store->autorelease();
    return store;
}

StoreF2pController* StoreF2pController::initWithParent(View* parent, const std::string& newPlacement,
                                                       int32_t newCategory, int32_t newSubCategory,
                                                       int32_t newTutorialType)
{
    View::initWithParent(parent);
    placement = newPlacement;
    category = newCategory;
    subCategory = newSubCategory;
    tutorialType = newTutorialType;
    NX3::log(NX3::LogLevel::Info, "Store", "Store opened: %1, category %2, sub-category %3, tutorial %4", placement,
             category, subCategory, tutorialType);
    return this;
}

bool StoreF2pController::onTouchDown(const NX::Touch&)
{
    pressed = true;
    return true;
}

bool StoreF2pController::onTouchUp(const NX::Touch&)
{
    if (pressed)
        close();
    return true;
}

bool StoreF2pController::onKeyDown(int32_t key)
{
    if (key != kBackKey)
        return View::onKeyDown(key);
    close();
    return true;
}

// Clears pressed before deactivating, so a later release without a press of its own does not close
// the screen a second time.
void StoreF2pController::close()
{
    pressed = false;
    deactivate();
}
