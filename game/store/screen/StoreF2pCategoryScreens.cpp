/*
 * Builds the store's category screens for coins, hints, power-ups and customizations. Each one
 * initialises the base with its category, creates a purchase strategy, turns the provider's
 * products into cards and installs them as a scrolling list. The screen is the listener of its own
 * cards, so a press comes back here and is passed to the strategy if the screen accepts presses at
 * that moment. The power-ups screen can also run a two-step tutorial, in which it filters touches
 * through a hint: first the free balloons, then the back button.
 */
#include "game/store/screen/StoreF2pCategoryScreens.h"

#include "game/shell/HatEvents.h"
#include "game/store/StoreHelper.h"
#include "game/store/screen/SeasonalContent.h"
#include "game/store/screen/StoreF2pCoinsButton.h"
#include "game/store/screen/StoreF2pCustomizationButton.h"
#include "game/store/screen/StoreF2pItemsList.h"
#include "game/store/screen/StoreF2pPowerupButton.h"
#include "game/store/screen/StoreLayout.h"
#include "game/store/screen/ThanksPopup.h"
#include "game/widgets/FingerTouchableHint.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Touch.h"
#include "nxkit/ui/VBox.h"

#include <algorithm>
#include <map>

namespace {

constexpr int32_t kHintChild = 4;
constexpr int32_t kTutorialBalloons = 5;
constexpr int32_t kTutorialReason = 12;

/// Section ranks of the power-ups screen; any other type ranks 0.
const std::map<int32_t, int32_t> kPowerupSectionRank = {
    {StoreHelper::Bombs, 0}, {StoreHelper::Balloons, 1}, {StoreHelper::Teleports, 2}};
const std::map<int32_t, int32_t> kCustomizationRank = {
    {StoreHelper::Hats, 0}, {StoreHelper::CandySkins, 1}, {StoreHelper::FingerTraces, 2}};

int32_t rankOf(const std::map<int32_t, int32_t>& ranks, int32_t type)
{
    const auto found = ranks.find(type);
    // An unknown type shares rank 0 with the first section instead of going last.
    return found == ranks.end() ? 0 : found->second;
}

// Takes the list by value, so sorting leaves the caller's order alone. Teleports, Bombs, Balloons
// have ranks 2, 0, 1 and come out as Bombs, Balloons, Teleports. Entries of equal rank may come
// out in either order, as std::sort is not stable.
StoreF2pDataProvider::Subcategories sortedByRank(StoreF2pDataProvider::Subcategories subcategories,
                                                 const std::map<int32_t, int32_t>& ranks)
{
    std::sort(subcategories.begin(), subcategories.end(), [&](const auto& a, const auto& b) {
        return rankOf(ranks, a->subtype) < rankOf(ranks, b->subtype);
    });
    return subcategories;
}

// Makes one card per product, in product order. The cards are autoreleased, so the caller has to
// put them into a row or list before the pool is drained.
template <class Button, class Product, class Listener>
std::vector<BaseElement*> cardsOf(const std::vector<std::shared_ptr<Product>>& products, Listener* listener,
                                  const std::shared_ptr<StoreF2pDataProvider>& provider)
{
    std::vector<BaseElement*> cards;
    for (const auto& product : products) {
        auto* button = new Button();
        button->autorelease();
        cards.push_back(button->initWith(product, listener, provider));
    }
    return cards;
}

VBox* section(float spacing)
{
    VBox* box = VBox::alloc();
    // The box takes the full width of the category list, so its contents are centred across the
    // list.
    box->initWithAlign(BaseElement::HCENTER, spacing, StoreHelper::getCategoryListSize().x);
    return box;
}

} // namespace

StoreF2pCoinsController* StoreF2pCoinsController::initWithParent(View* parent,
                                                                 std::shared_ptr<StoreF2pDataProvider> provider)
{
    // The base comes first: the strategy and the product query below read the dataProvider and
    // category members.
    initWith(parent, provider, provider->getCategory(StoreHelper::Coins), StoreHelper::TutorialNone);
    strategy = std::make_unique<StoreF2pCoinsHandleStrategy>(dataProvider, category);
    strategy->setOnPurchased([](auto*, auto) { ThanksPopup::sayThanks(nullptr); });
    const auto products = dataProvider->getCoinsProducts();
    installList(makeCardRows(cardsOf<StoreF2pCoinsButton>(products, this, dataProvider), cardRowGap()), 60.0f, 0.0f,
                10.0f);
    // The category may be missing; the screen then keeps its cards but gets no title here.
    if (category)
        setTitle(category->getName());
    return this;
}

void StoreF2pCoinsController::onCoinsButtonPressed(StoreF2pCoinsButton*, std::shared_ptr<StoreF2pCoinsProduct> product)
{
    // A press that comes while the screen does not accept presses is dropped, not queued.
    if (acceptsPresses())
        strategy->handleProductButtonPressed(std::move(product));
}

StoreF2pHintsController* StoreF2pHintsController::initWithParent(View* parent,
                                                                 std::shared_ptr<StoreF2pDataProvider> provider)
{
    initWith(parent, provider, provider->getCategory(StoreHelper::Hints), StoreHelper::TutorialNone);
    strategy = std::make_unique<StoreF2pPowerupHandleStrategy>(dataProvider, category, this);
    // Hints have no product list of their own here; they are picked out of the power-up products.
    std::vector<std::shared_ptr<StoreF2pPowerupProduct>> hints;
    for (const auto& product : dataProvider->getPowerupProducts()) {
        if (StoreHelper::isHintsProduct(*product))
            hints.push_back(product);
    }
    installList(makeCardRows(cardsOf<StoreF2pPowerupButton>(hints, this, dataProvider), cardRowGap()), 60.0f, 0.0f,
                10.0f);
    if (category)
        setTitle(category->getName());
    return this;
}

void StoreF2pHintsController::onPowerupButtonPressed(StoreF2pPowerupButton*,
                                                     std::shared_ptr<StoreF2pPowerupProduct> product)
{
    // A second press is also ignored while the coins popup is open, so that one purchase is dealt
    // with at a time.
    if (acceptsPresses() && !strategy->isCoinsPopupOpen())
        strategy->handleProductButtonPressed(std::move(product));
}

StoreF2pPowerupsController* StoreF2pPowerupsController::initWithParent(View* parent,
                                                                       std::shared_ptr<StoreF2pDataProvider> provider,
                                                                       int32_t subCategory, int32_t tutorial)
{
    initWith(parent, provider, provider->getCategory(StoreHelper::Powerups), tutorial);
    strategy = std::make_unique<StoreF2pPowerupHandleStrategy>(dataProvider, category, this);
    std::map<int32_t, std::vector<std::shared_ptr<StoreF2pPowerupProduct>>> products;
    // Groups the packs by kind, and the first matching test wins. Products of other kinds, such as
    // hints, match none of the tests unless they also pass one, and are left out of this screen.
    for (const auto& product : dataProvider->getPowerupProducts()) {
        if (StoreHelper::isBombsProduct(*product))
            products[StoreHelper::Bombs].push_back(product);
        else if (StoreHelper::isBalloonsProduct(*product))
            products[StoreHelper::Balloons].push_back(product);
        else if (StoreHelper::isTeleportsProduct(*product))
            products[StoreHelper::Teleports].push_back(product);
    }
    const float gap = cardRowGap();
    std::vector<BaseElement*> sections;
    std::map<int32_t, float> sectionTops;
    float top = 0.0f;
    for (const auto& subcategory : sortedByRank(dataProvider->getPowerupSubcategories(), kPowerupSectionRank)) {
        // Any subtype other than Bombs and Balloons is shown with the teleport packs.
        const int32_t kind = subcategory->subtype == StoreHelper::Bombs || subcategory->subtype == StoreHelper::Balloons
                                 ? subcategory->subtype
                                 : StoreHelper::Teleports;
        VBox* box = section(60.0f);
        BaseElement* title = createSubcategoryTitle(*subcategory);
        box->addChild(title);
        // The lookup creates an empty group for a kind without packs; its section then consists of
        // the title alone.
        auto& packs = products[kind];
        if (kind == StoreHelper::Balloons && tutorial == StoreHelper::TutorialPowerups && !packs.empty()) {
            // The first balloon pack becomes free and holds five. This has to happen before
            // cardsOf runs below, since the cards are made from these products.
            tutorialState = kWaitingForBalloons;
            packs.front()->setCost(0);
            packs.front()->setCount(kTutorialBalloons);
            const Vector button = Image::getQuadSize(IMG_STORE_F2P_M_icons_btn);
            // Hint positions are measured from the centre of the screen: with a width of 1000, a
            // gap of 30 and a button 200 wide, x is 30 + 20 - 500 + 100 = -350. The box holds only
            // the title at this point; read after the rows are added, its height would push the
            // hint too far down.
            addHint(gap + 20.0f - width / 2.0f + button.x / 2.0f,
                    title->height - ScreenSizeMgr::getAnchorSize(1).y / 2.0f + 60.0f + box->height + button.y / 2.0f);
        }
        for (BaseElement* row : makeCardRows(cardsOf<StoreF2pPowerupButton>(packs, this, dataProvider), gap))
            box->addChild(row);
        // Sections 300 and 400 high give tops of 0, 320 and 740. The 20 added between them must
        // stay equal to the 20 passed to installList, or the initial scroll would miss the
        // section.
        sectionTops.emplace(subcategory->subtype, top);
        top += box->height + 20.0f;
        sections.push_back(box);
    }
    list = installList(sections, 20.0f, -10.0f, 20.0f);
    // the real top of the requested section
    const auto found = sectionTops.find(subCategory);
    // Bombs rank first, so that request needs no scrolling. A subcategory that is not on the
    // screen leaves the list at its start as well.
    if (found != sectionTops.end() && subCategory != StoreHelper::Bombs)
        list->setInitialScrollOffset(found->second);
    if (category)
        setTitle(category->getName());
    return this;
}

FingerTouchableHint* StoreF2pPowerupsController::addHint(float x, float y)
{
    // Only one hint is current: the previous one is marked for removal before the pointer moves to
    // the new one.
    if (hint)
        hint->markedForRemoval = true;
    hint = FingerTouchableHint::alloc();
    hint->initWith(kHintRadius, Vector{x, y}, TouchableHint::Tap);
    addChildWithIndex(hint, kHintChild);
    return hint;
}

Vector StoreF2pPowerupsController::hintPoint(const NX::Touch& touch) const
{
    // Converts a touch to the centre-based coordinates that addHint uses. With a full width of 800
    // and no offset, a touch at 500 becomes 100.
    return Vector{touch.x - ScreenSizeMgr::fullWidth / 2.0f + ScreenSizeMgr::offsetX,
                  touch.y - ScreenSizeMgr::fullHeight / 2.0f + ScreenSizeMgr::offsetY};
}

bool StoreF2pPowerupsController::onTouchDown(const NX::Touch& touch)
{
    if (tutorialState == kNoTutorial || !hint)
        return StoreF2pControllerBase::onTouchDown(touch);
    const Vector at = hintPoint(touch);
    // During the tutorial only a touch that hits the hint reaches the base, so the rest of the
    // screen does not react.
    if (TouchableHint::isSuccess(hint->onTouchDown(at.x, at.y)))
        return StoreF2pControllerBase::onTouchDown(touch);
    return false;
}

bool StoreF2pPowerupsController::onTouchMove(const NX::Touch& touch)
{
    if (tutorialState == kNoTutorial || !hint)
        return StoreF2pControllerBase::onTouchMove(touch);
    // Moves are held back while the tutorial runs, so the list cannot be dragged away from under
    // the hint.
    return false;
}

bool StoreF2pPowerupsController::onTouchUp(const NX::Touch& touch)
{
    if (tutorialState == kNoTutorial || !hint)
        return StoreF2pControllerBase::onTouchUp(touch);
    const Vector at = hintPoint(touch);
    // A release off the hint changes nothing, and the player can try again.
    if (!TouchableHint::isSuccess(hint->onTouchUp(at.x, at.y)))
        return false;
    // The balloons are granted here and not through the strategy, because during the tutorial the
    // release is not passed to the base. The state then moves on, so a second tap cannot grant
    // them again.
    if (tutorialState == kWaitingForBalloons) {
        ThanksPopup::sayThanks(nullptr);
        PurchaseHelper::addAmount(PurchaseHelper::makeItemId("balloons"), kTutorialBalloons, kTutorialReason, false);
        Preferences::instance->setBooleanForKey(true, ZString::createWithUtf8("TUTORIAL_1CANDY_BALLOONS_SHOWN"), false);
        keepPurchase();
        tutorialState = kWaitingForBack;
        BaseElement* back = frame->getBackButton();
        // Puts the next hint on the back button in the bottom left corner. With a full width of
        // 800 and a button 100 wide, x is 50 - 400 = -350.
        addHint(back->width / 2.0f - ScreenSizeMgr::fullWidth / 2.0f,
                ScreenSizeMgr::getAnchorSize(1).y / 2.0f - back->height / 2.0f);
        return true;
    }
    // Reached in the back step: a tap on the hint closes the screen directly instead of going
    // through the back button.
    deactivate();
    return true;
}

void StoreF2pPowerupsController::onPowerupButtonPressed(StoreF2pPowerupButton*,
                                                        std::shared_ptr<StoreF2pPowerupProduct> product)
{
    if (acceptsPresses() && !strategy->isCoinsPopupOpen())
        strategy->handleProductButtonPressed(std::move(product));
}

// Decides whether a customization appears in the list. Some items show only when owned, two also
// show during the back-to-school season, and everything else is always listed, including products
// with an empty action.
bool StoreF2pCustomizationsController::isListed(const StoreF2pCustomizationProduct& product)
{
    auto is = [&](const char* item) {
        const std::string id = PurchaseHelper::makeItemId(item)->getUtf8String();
        // True when the full item id ends with the product's action. For an id of "x.hat9" and the
        // action "hat9" the comparison starts at 6 - 4 = 2 and matches. The length test keeps that
        // subtraction from wrapping round when the action is longer than the id.
        return !product.getAction().empty() && id.size() >= product.getAction().size() &&
               id.compare(id.size() - product.getAction().size(), product.getAction().size(), product.getAction()) == 0;
    };
    auto owned = [](const char* item) { return PurchaseHelper::getAmount(PurchaseHelper::makeItemId(item)) != 0; };
    const auto seasons = NX3::Services::instance()->get<SeasonalContent>();
    const bool backToSchool = seasons && seasons->isBackToSchoolActive();
    for (const char* item : {"hat9", "hat8", "hat7", "fingertrace9", "fingertrace7", "candyskin9", "candyskin7"}) {
        // The first match settles it, so an item named in this list never reaches the seasonal
        // test below.
        if (is(item))
            return owned(item);
    }
    for (const char* item : {"fingertrace8", "candyskin8"}) {
        // With the season on, candyskin8 is listed even at an amount of zero; with it off, it has
        // to be owned.
        if (is(item))
            return owned(item) || backToSchool;
    }
    return true;
}

StoreF2pCustomizationsController* StoreF2pCustomizationsController::initWithParent(
    View* parent, std::shared_ptr<StoreF2pDataProvider> provider)
{
    initWith(parent, provider, provider->getCategory(StoreHelper::Customization), StoreHelper::TutorialNone);
    strategy = std::make_shared<StoreF2pCustomizationHandleStrategy>(dataProvider, category, this);
    std::map<int32_t, std::vector<std::shared_ptr<StoreF2pCustomizationProduct>>> kinds;
    for (const auto& product : dataProvider->getCustomizationProducts()) {
        // A product that is no hat, finger trace or candy skin keeps None and is dropped, whatever
        // isListed would say.
        int32_t kind = StoreHelper::None;
        if (StoreHelper::isHatProduct(*product))
            kind = StoreHelper::Hats;
        else if (StoreHelper::isFingertraceProduct(*product))
            kind = StoreHelper::FingerTraces;
        else if (StoreHelper::isCandySkinProduct(*product))
            kind = StoreHelper::CandySkins;
        if (kind != StoreHelper::None && isListed(*product))
            kinds[kind].push_back(product);
    }
    std::vector<BaseElement*> columns;
    for (const auto& subcategory : sortedByRank(dataProvider->getCustomizationSubcategories(), kCustomizationRank)) {
        // Subtypes other than Hats and CandySkins fall back to the finger traces, so each section
        // has a group to draw from.
        const int32_t kind = subcategory->subtype == StoreHelper::Hats || subcategory->subtype == StoreHelper::CandySkins
                                 ? subcategory->subtype
                                 : StoreHelper::FingerTraces;
        VBox* box = section(10.0f);
        auto* title = new StoreF2pCustomizationSubcategoryTitle();
        title->autorelease();
        box->addChild(title->initWith(subcategory));
        // A kind with nothing listed yields no cards, but its section title is still shown.
        for (BaseElement* row : makeCardRows(cardsOf<StoreF2pCustomizationButton>(kinds[kind], this, dataProvider), 0.0f))
            box->addChild(row);
        columns.push_back(box);
    }
    installList(columns, 20.0f, -15.0f, 30.0f);
    if (category)
        setTitle(category->getName());
    // the hats on show count as a hat impression
    NX3::getEventBus()->post(mok2::hats::events::Shown{});
    return this;
}

void StoreF2pCustomizationsController::onCustomizationButtonPressed(
    StoreF2pCustomizationButton*, std::shared_ptr<StoreF2pCustomizationProduct> product)
{
    // The same guard as for power-ups: no new purchase starts while the coins popup is open.
    if (acceptsPresses() && !strategy->isCoinsPopupOpen())
        strategy->handleProductButtonPressed(std::move(product));
}
