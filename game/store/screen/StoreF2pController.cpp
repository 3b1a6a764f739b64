/*
 * Runs the store: a main list of category buttons, with one child view for each category opened
 * from it. Setup picks a data provider, builds the list and remembers a category asked for by the
 * caller, which opens once the store is activated. Category buttons and the power-up counters both
 * lead to openCategory, where the category's number also serves as the child view's index. A child
 * is removed after its transition out, so each opening makes a new screen. Changes in the offers
 * rebuild the list.
 */
#include "game/store/screen/StoreF2pController.h"

#include "game/online/PersonalOfferEvents.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/PurchaseHelper.h"
#include "game/store/StoreF2pDefaultDataProvider.h"
#include "game/store/StoreF2pXmlParser.h"
#include "game/store/StoreHelper.h"
#include "game/store/screen/StoreF2pCategoryScreens.h"
#include "game/store/screen/StoreF2pItemsList.h"
#include "game/store/screen/StoreF2pSpecialOffersController.h"
#include "game/store/screen/StoreLayout.h"
#include "game/widgets/ButtonFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/core/Log.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/TextureWarmUp.h"

#include <algorithm>

namespace {

constexpr int32_t kDebugReason = 15;
constexpr int32_t kCheatCoins = 5432;

template <class Test>
bool anyPowerup(const StoreF2pDataProvider& provider, Test test)
{
    const auto& products = provider.getPowerupProducts();
    return std::any_of(products.begin(), products.end(), [&](const auto& product) { return test(*product); });
}

} // namespace

// Returned autoreleased, so the caller must attach it to a parent or retain it to keep it.
StoreF2pController* StoreF2pController::create()
{
    auto* store = new StoreF2pController();
    store->autorelease();
    return store;
}

StoreF2pController* StoreF2pController::initWithParent(View* parent, const std::string& newSource, int32_t category,
                                                       int32_t subCategory, int32_t newTutorialType)
{
    source = newSource;
    requested = {category, subCategory};
    // made ready over the frames of the opening transition, not all in the first drawn frame
    TextureWarmUp::shared().addLoaded({IMG_STORE_F2P, IMG_STORE_F2P_RIBBONS, IMG_MAP_COMMON, IMG_HUD,
                                       IMG_MENU_BUTTON_ROUND, IMG_NUMBERS});
    // A catalogue function, when one is set, takes the place of the default provider that reads
    // through the XML parser.
    std::shared_ptr<StoreF2pDataProvider> provider =
        catalogue ? catalogue() : std::make_shared<StoreF2pDefaultDataProvider>(std::make_shared<StoreF2pXmlParser>());
    auto main = provider->getCategory(StoreHelper::Main);
    initWith(parent, provider, main, newTutorialType);
    // Uses the member, so it has to follow initWith; dealloc removes the listener again.
    dataProvider->addListener(this);
    updateItemsList();
    // Only remembered here, as the store isn't attached to its parent yet; onActivated opens it.
    // Main needs no child view, and numbers above SponsorOffer are dropped, leaving the main list.
    if (category != StoreHelper::Main && category <= StoreHelper::SponsorOffer)
        pendingCategory = std::make_pair(category, subCategory);
    // A bought personal offer can change which buttons belong in the list. The lambda captures
    // this, so the subscription is kept in a member and must not outlive the store.
    personalOfferSubscription = NX3::getEventBus()->subscribeVoid<mok2::personaloffer::events::PersonalOfferPurchased>(
        [this](const mok2::personaloffer::events::PersonalOfferPurchased&) { updateItemsList(); });
    NX3::log(NX3::LogLevel::Info, "Store", "Store opened: %1, category %2, sub-category %3, tutorial %4", source,
             category, subCategory, newTutorialType);
    auto count = [](const char* item) { return PurchaseHelper::getAmount(PurchaseHelper::makeItemId(item)); };
    NX3::log(NX3::LogLevel::Info, "Store", "Store balance: %1 coins; hints %2, bombs %3, balloons %4, teleports %5",
             getCoinsBalance(), count("hints"), count("bombs"), count("balloons"), count("teleports"));
    return this;
}

void StoreF2pController::dealloc()
{
    // The provider is shared and may live longer than the store, so it must not be left with a
    // pointer to it. The test covers a store that was never initialised.
    if (dataProvider)
        dataProvider->removeListener(this);
    StoreF2pControllerBase::dealloc();
}

// Can run again at any time after setup: it makes the list anew from the provider's present data
// and puts it in place of the old one. The order of the blocks is the order of the buttons.
void StoreF2pController::updateItemsList()
{
    std::vector<BaseElement*> buttons;
    const StoreF2pDataProvider& data = *dataProvider;
    auto common = [&](int32_t type, std::shared_ptr<StoreF2pCategoryButtonDelegate> delegate) {
        auto* button = new StoreF2pCommonCategoryButton();
        button->autorelease();
        auto category = data.getCategory(type);
        // When the provider has no entry for the type, a bare category with just the type stands
        // in; that is enough for onCategoryButtonPressed, which reads nothing else.
        if (!category) {
            category = std::make_shared<StoreF2pCategory>();
            category->type = type;
        }
        buttons.push_back(button->initWith(category, std::move(delegate), this));
    };
    // Special offers and coins depend on the store switch; hints, power-ups and customizations are
    // listed without it whenever they have products.
    if (isStoreEnabled() && data.getSpecialOffersCount() != 0) {
        auto* button = new StoreF2pSpecialOffersCategoryButton();
        button->autorelease();
        buttons.push_back(button->initWith(dataProvider, this));
    }
    if (isStoreEnabled() && !data.getCoinsProducts().empty())
        common(StoreHelper::Coins, std::make_shared<StoreF2pCommonButtonDelegate>());
    if (anyPowerup(data, StoreHelper::isHintsProduct))
        common(StoreHelper::Hints, std::make_shared<StoreF2pCommonButtonDelegate>());
    // One product of the three kinds is enough for the shared button. Hints have a button and a
    // screen of their own.
    if (anyPowerup(data, [](const StoreF2pPowerupProduct& product) {
            return StoreHelper::isBombsProduct(product) || StoreHelper::isBalloonsProduct(product) ||
                   StoreHelper::isTeleportsProduct(product);
        }))
        common(StoreHelper::Powerups, std::make_shared<StoreF2pCommonButtonDelegate>());
    if (!data.getCustomizationProducts().empty())
        common(StoreHelper::Customization, std::make_shared<StoreF2pCustomButtonDelegate>());
    if (isDebugEnabled()) {
        Button* cheat = createTextButton(ZString::createWithUtf8("Coins cheat"), 0, nullptr);
        // Each press adds 5432 coins. The handler captures nothing, so it doesn't depend on the
        // store's lifetime.
        cheat->addClickHandler(std::make_shared<std::function<void(Button*)>>(
            [](Button*) { addCoins(kCheatCoins, kDebugReason, kFreeCoins); }));
        buttons.push_back(cheat);
    }

    const Vector size = StoreHelper::getMainListSize();
    auto* list = new StoreF2pItemsList();
    list->autorelease();
    list->initWith(buttons, size.x, size.y, 0.0f, 0.0f, 0.0f);
    list->setPosition(0.0f, Image::getQuadOffset(IMG_STORE_F2P_M_list_top_2).y);
    // The former list is replaced before the new one is added, so a repeated call doesn't leave
    // two lists on top of each other.
    replaceItemsList(list);
    addContent(list);
}

// The result carries the reference from new, and both callers autorelease it. Categories without a
// screen give null, on which the callers do nothing.
View* StoreF2pController::createCategoryController(int32_t category, int32_t subCategory)
{
    switch (category) {
    case StoreHelper::Coins:
        return (new StoreF2pCoinsController())->initWithParent(this, dataProvider);
    case StoreHelper::Sale:
        return (new StoreF2pSpecialOffersController())->initWithParent(this, dataProvider);
    case StoreHelper::Powerups:
        return (new StoreF2pPowerupsController())->initWithParent(this, dataProvider, subCategory, tutorialType);
    case StoreHelper::Hints:
        return (new StoreF2pHintsController())->initWithParent(this, dataProvider);
    case StoreHelper::Customization:
        return (new StoreF2pCustomizationsController())->initWithParent(this, dataProvider);
    default:
        return nullptr;
    }
}

void StoreF2pController::openCategory(int32_t category, int32_t subCategory)
{
    View* screen = createCategoryController(category, subCategory);
    if (!screen)
        return;
    screen->autorelease();
    // The child view is filed under the category's number; activation here and the test in
    // openPowerupCategory rely on it.
    addChildViewWithIndex(screen, category);
    activateChild(category);
}

// Same as openCategory but without the transition, for a store that should appear with the
// category already open.
void StoreF2pController::openCategoryImmediately(int32_t category, int32_t subCategory)
{
    View* screen = createCategoryController(category, subCategory);
    if (!screen)
        return;
    screen->autorelease();
    addChildViewWithIndex(screen, category);
    activateChildImmediately(category);
}

void StoreF2pController::openPowerupCategory(int32_t counterId)
{
    int32_t category = StoreHelper::Powerups;
    // None opens the power-ups screen without a chosen section, and stays in place for hints,
    // which have no sections. Counter 4, for instance, becomes Powerups with Bombs.
    int32_t subCategory = StoreHelper::None;
    switch (counterId) {
    case StoreF2pCommonElement::kHints:
        category = StoreHelper::Hints;
        break;
    case StoreF2pCommonElement::kBombs:
        subCategory = StoreHelper::Bombs;
        break;
    case StoreF2pCommonElement::kBalloons:
        subCategory = StoreHelper::Balloons;
        break;
    case StoreF2pCommonElement::kTeleports:
        subCategory = StoreHelper::Teleports;
        break;
    default:
        return;
    }
    // The test compares the category and not the section: with the power-ups screen open, a press
    // on the bombs, balloons or teleports counter does nothing.
    if (activeChildView && indexOfChildView(activeChildView) == category)
        return;
    openCategory(category, subCategory);
}

void StoreF2pController::onCategoryButtonPressed(StoreF2pCategoryButton*, std::shared_ptr<StoreF2pCategory> category)
{
    if (category)
        openCategory(category->type, StoreHelper::None);
}

void StoreF2pController::onActivated()
{
    if (pendingCategory) {
        // Copied out before the reset, which empties the optional. Clearing it makes the request
        // count once, so a later activation doesn't open the category again.
        const auto [category, subCategory] = *pendingCategory;
        pendingCategory.reset();
        openCategoryImmediately(category, subCategory);
    }
    Mok2View::onActivated();
}

void StoreF2pController::onChildDeactivated(int32_t index)
{
    StoreF2pControllerBase::onChildDeactivated(index);
    // In the power-ups tutorial, leaving a category closes the whole store instead of returning to
    // the main list.
    if (tutorialType == StoreHelper::TutorialPowerups)
        deactivate();
}

void StoreF2pController::transitionLeftView(View* view)
{
    StoreF2pControllerBase::transitionLeftView(view);
    // The store's own transition arrives here as well and must not be treated as a child's.
    if (view == this)
        return;
    const int32_t index = indexOfChildView(view);
    // Frees the category's index for the next opening. It waits until the transition is over
    // because the screen is still being drawn before that.
    if (index >= 0)
        removeChildView(index);
}

namespace StoreHelper {

// The order counts: setup stores the requested category, and activation then leads to onActivated,
// which opens it. The parent holds the store from addChildViewWithIndex on, so the returned
// pointer is borrowed.
StoreF2pController* showStore(View* parent, int32_t index, const std::string& source, int32_t category,
                              int32_t subCategory, int32_t tutorialType)
{
    StoreF2pController* store = StoreF2pController::create();
    store->initWithParent(parent, source, category, subCategory, tutorialType);
    parent->addChildViewWithIndex(store, index);
    parent->activateChild(index);
    return store;
}

} // namespace StoreHelper
