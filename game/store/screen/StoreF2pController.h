#pragma once

#include "game/store/screen/StoreF2pCategoryButtons.h"
#include "game/store/screen/StoreF2pControllerBase.h"
#include "nxkit/core/EventBus.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class StoreF2pItemsList;

/// The store: category buttons under the frame; each category opens as child view (its type's index) through the
/// iris and is destroyed when left. Owns the store's data provider while it is open.
class StoreF2pController : public StoreF2pControllerBase,
                           public StoreF2pCategoryButtonListener,
                           public StoreF2pQuietProviderListener {
public:
    /// Autoreleased, not initialised.
    static StoreF2pController* create();
    const char* className() const override { return "StoreF2pController"; }
    /// Opens on the category (and subcategory) at once when it is one of Coins .. Customization.
    virtual StoreF2pController* initWithParent(View* parent, const std::string& source, int32_t category,
                                               int32_t subCategory, int32_t tutorialType);
    void dealloc() override;
    void onActivated() override;
    void onChildDeactivated(int32_t index) override;
    void transitionLeftView(View* view) override;
    void onChildPowerupCounterPressed(int32_t id) override { openPowerupCategory(id); }
    void onPowerupCounterPressed(StoreF2pCommonElement*, int32_t id) override { openPowerupCategory(id); }
    void onCategoryButtonPressed(StoreF2pCategoryButton* button, std::shared_ptr<StoreF2pCategory> category) override;
    void onSpecialOffersCountChanged(StoreF2pDataProvider*, int32_t) override { updateItemsList(); }

    void updateItemsList();
    void openCategory(int32_t category, int32_t subCategory);
    void openCategoryImmediately(int32_t category, int32_t subCategory);
    View* createCategoryController(int32_t category, int32_t subCategory);
    void openPowerupCategory(int32_t counterId);

    /// Replaces the catalogue every opening reads (tests); empty: "store.xml".
    static inline std::function<std::shared_ptr<StoreF2pDataProvider>()> catalogue;

    /// What the store was opened with.
    const std::string& getPlacement() const { return source; }
    int32_t getRequestedCategory() const { return requested.first; }
    int32_t getRequestedSubCategory() const { return requested.second; }

private:
    using StoreF2pControllerBase::initWith;
    using View::initWithParent;

    std::optional<std::pair<int32_t, int32_t>> pendingCategory;
    std::string source;
    std::pair<int32_t, int32_t> requested;
    NX3::Subscription personalOfferSubscription;
};

namespace StoreHelper {

/// Opens the store over the screen as its child view `index` (menu 4, map 0, level 1) and activates it.
StoreF2pController* showStore(View* parent, int32_t index, const std::string& source, int32_t category,
                              int32_t subCategory, int32_t tutorialType);

} // namespace StoreHelper
