/*
 * Turns a showcase id into the popup it stands for, filled with sample values. install() hands
 * buildEntry to the debug screen, which calls it on each press; buildEntry picks the builder from
 * a table ordered by id and returns a popup for the caller to show. A null result means there is
 * nothing left to show, either because the entry lacks its data or because it put up its own
 * dialog. Some entries switch between two variants on successive presses, through flags that last
 * for the process until resetAlternations() restores them.
 */
#include "game/devtools/screen/showcase/PopupShowcase.h"

#include "game/devtools/screen/DebugScreen.h"
#include "game/level/ExtraHintsPopup.h"
#include "game/level/hud/PowerGiftPopup.h"
#include "game/map/ChestNode.h"
#include "game/map/GatesNode.h"
#include "game/map/GatesPopup.h"
#include "game/map/MapStructure.h"
#include "game/map/popups/MissionCompletedPopup.h"
#include "game/map/popups/PresentPopup.h"
#include "game/map/screen/MoreGamesFtpElement.h"
#include "game/menus/ChestGiftPopup.h"
#include "game/menus/CoinsGiftPopup.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/OutOfEnergyPopup.h"
#include "game/menus/SaleCatalogue.h"
#include "game/menus/SalePopups.h"
#include "game/menus/SuperiorBundlePopup.h"
#include "game/menus/WinterSetGiftPopup.h"
#include "game/online/ChestConfig.h"
#include "game/online/Rewards.h"
#include "game/shell/BuildTable.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "game/store/StoreF2pDefaultDataProvider.h"
#include "game/store/screen/StoreF2pCoinsPopup.h"
#include "game/store/screen/StoreFaces.h"
#include "game/store/screen/ThanksPopup.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"
#include "game/widgets/TemporaryResourcesElement.h"
#include "game/widgets/screen/UpperPopups.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/RateDialog.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/Popup.h"

#include <array>

namespace {

constexpr char kShowcaseTag[] = "PopupShowcase";
// One amount shared by the entries that need a number: the bonus-level and locked-pack popups, the
// coin gifts and the question prices.
constexpr int32_t kShowcaseCount = 42;
constexpr int32_t kShowcaseGateType = 4;
constexpr int32_t kShowcaseCoinsCategory = 2;
// the menu strings of the message entries and of the rate prompt
constexpr int32_t kWrongPromoCodeTexts[] = {554, 555};
constexpr int32_t kRateTitleText = 543;
constexpr int32_t kRateMessageText = 556;
constexpr int32_t kRateLaterText = 557;
constexpr int32_t kRateNowText = 558;
constexpr int32_t kRateNeverText = 10;

// the entries that show their two variants in turn, each with its own flag
enum Alternation : size_t { CloudRestore, CartoonReward, CartoonQuestion, AdsQuestion, AdsReward, AlternationCount };
// In the order of Alternation. flipVariant inverts a flag before returning it, so the first press
// gets the opposite of the value here: false for CloudRestore, true for the other four.
constexpr std::array<bool, AlternationCount> kFirstVariants = {true, false, false, false, false};
std::array<bool, AlternationCount> showcaseFlags = kFirstVariants;

bool flipVariant(Alternation entry)
{
    // Each call is a press: it changes the state even if the result is ignored, so call it once
    // per popup built.
    showcaseFlags[entry] = !showcaseFlags[entry];
    return showcaseFlags[entry];
}

ZString* menuText(int32_t index)
{
    ZString* text = TextResources::findString(ResourceId(STR_MENU, index));
    // A missing string becomes an empty one, so callers can pass the result on without a null
    // check.
    return text ? text : ZString::createWithUtf8("");
}

Popup* messagePopup(int32_t textIndex)
{
    return PopupFactory::createMessagePopupRT(menuText(textIndex), true, false, {});
}

// Returns the object autoreleased and not yet initialised. The caller holds no reference of its
// own, so a popup that is built but never shown goes away with the pool.
template <class T>
T* allocated()
{
    T* popup = T::alloc();
    popup->autorelease();
    return popup;
}

// Passes no delegate, then the remaining arguments in order: salePopup<PowerupSalePopup>(3) calls
// initWithDelegate(nullptr, 3).
template <class T, class... Args>
Popup* salePopup(Args... args)
{
    return allocated<T>()->initWithDelegate(nullptr, args...);
}

Popup* coinsGift(Alternation entry)
{
    // the first press gives none, the next 42
    return allocated<CoinsGiftPopup>()->initWith(flipVariant(entry) ? 0 : kShowcaseCount);
}

// Returns energy and coins in that order, with exactly one of them non-zero: {42, 0} on the first
// press and {0, 42} on the second. Callers unpack by position, so the order matters.
std::pair<int32_t, int32_t> questionPrices(Alternation entry)
{
    // energy first, then coins
    return flipVariant(entry) ? std::pair{kShowcaseCount, 0} : std::pair{0, kShowcaseCount};
}

Rewards::Result randomChestReward()
{
    ChestConfig* config = ChestConfig::instance();
    // The drawn number selects the chest table, and the item is then drawn from that table, so
    // repeated presses can show different rewards. The chest gift and the mission reward share
    // this.
    const int32_t size = static_cast<int32_t>(Rewards::drawBelow(3));
    return pickRandomChestItem(config->getTable(size));
}

Popup* chestGift()
{
    const Rewards::Result reward = randomChestReward();
    return allocated<ChestGiftPopup>()->initWith(ChestReward{reward.type, reward.count, reward.name});
}

Popup* missionReward()
{
    return allocated<MissionCompletedPopup>()->initWith(randomChestReward(),
                                                        ZString::createWithUtf8("Cut 100 ropes in 10 minutes"), 1);
}

GatesNode* firstGate()
{
    // Takes the first match in the map's own order and skips null nodes. The static_cast rests on
    // the type comparison alone, so kShowcaseGateType must remain the type reported by GatesNode.
    for (GraphNode* node : MapStructure::instance()->getAllNodes())
        if (node && node->getType() == kShowcaseGateType)
            return static_cast<GatesNode*>(node);
    NX3::log(NX3::LogLevel::Debug, kShowcaseTag, "No gate on the map to show a gate popup for");
    return nullptr;
}

Popup* gatePopup(bool withTimer)
{
    GatesNode* gate = firstGate();
    // Without a gate the entry yields null, and the debug screen then shows nothing; firstGate has
    // already logged the reason.
    if (!gate)
        return nullptr;
    return withTimer ? GatesPopup::createPopupWithTimer(gate, [] {}) : GatesPopup::createPopup(gate);
}

Popup* extraHintsNotice(ExtraHintsPopup* notice)
{
    // The notice arrives straight from new, and autorelease hands that reference to the pool. It
    // must therefore be a fresh object, not one that is already autoreleased.
    notice->autorelease();
    return notice->init();
}

Popup* thanks()
{
    auto* popup = new ThanksPopup();
    popup->autorelease();
    // The sound starts while the popup is being built, shortly before the debug screen shows it.
    playStoreSound(SND_STORE_F2P_REWARD);
    return popup->init();
}

Popup* coinsStorePopup()
{
    // read afresh for the popup, as the sale popups read it
    std::shared_ptr<StoreF2pDefaultDataProvider> provider = openSaleCatalogue();
    // Both checks are needed: the provider can be null, and front() on an empty product list is
    // undefined. The popup is given the shared pointer, so it can hold on to the provider after
    // this function returns.
    if (!provider || provider->getCoinsProducts().empty())
        return nullptr;
    return allocated<StoreF2pCoinsPopup>()->initWith(provider->getCoinsProducts().front(), provider,
                                                     provider->getCategory(kShowcaseCoinsCategory));
}

Popup* presentPopup(ButtonDelegate* screen)
{
    // The one entry that uses the screen it is given, as the popup's button delegate. The close
    // button added below targets the popup itself, and only when one was created.
    PresentPopup* popup = PresentPopup::create(0, screen, -1);
    if (popup)
        popup->addChild(createPopupCloseButton(Popup::kCloseButtonId, popup));
    return popup;
}

Popup* termsPopup(bool first)
{
    Mok2Popup* popup = PopupFactory::createTermsOfServicePopup(first);
    popup->addChild(TemporaryResourcesElement::createWithResources({IMG_POPUP}));
    return popup;
}

void showRatePrompt()
{
    // This is a native dialog and not a Popup, so there is nothing to return to the debug screen.
    // The empty callback ignores which answer was chosen.
    ZNative::showRateDialog(menuText(kRateTitleText), menuText(kRateMessageText), menuText(kRateLaterText),
                            menuText(kRateNowText), menuText(kRateNeverText),
                            ZString::createWithUtf8(buildTable[BT_STORE_PAGE_TEMPLATE]),
                            ZString::createWithUtf8(buildTable[BT_STORE_APP_ID]), [](int) {});
}

// shown by the entry itself, without the closer
void showMoreGames()
{
    ResourceMgr* manager = currentResourceMgr();
    // The image and its animation are loaded as a pair, so testing the image alone decides for
    // both. With no manager the load is skipped.
    if (manager && !manager->isResourceLoaded(IMG_MAP_MORE_GAMES))
        loadResourceGroupNow(manager, {IMG_MAP_MORE_GAMES, FL_MAP_MORE_GAMES});
    // A null result is taken to mean that there are no banners, and a message popup is shown in
    // their place so that the press still has a visible effect.
    if (MoreGamesFtpElement* banners = MoreGamesFtpElement::create(nullptr)) {
        banners->show();
        return;
    }
    PopupFactory::createMessagePopup(ZString::createWithUtf8("No more-games banners available"), true)->show();
}

// Gives the lambdas a null of type Popup*. A bare nullptr would make a lambda without a declared
// return type return std::nullptr_t, which does not convert to ShowcaseBuilder. Lambdas whose
// factory may return a derived pointer declare Popup* for the same reason.
Popup* nothing()
{
    return nullptr;
}

using ShowcaseBuilder = Popup* (*)(ButtonDelegate* screen);

// by id, from 1
const ShowcaseBuilder kShowcaseBuilders[DebugScreen::kShowcaseEntries] = {
    [](ButtonDelegate*) { return messagePopup(MenuScreens::kNoConnectionText); },
    [](ButtonDelegate*) -> Popup* {
        return isPremiumEdition() ? allocated<WinterSetGiftPopup>()->init() : PopupFactory::createPromoRedeemGiftPopup();
    },
    [](ButtonDelegate*) -> Popup* { return PopupFactory::createUnlockBonusLevelsPopup(kShowcaseCount); },
    [](ButtonDelegate*) -> Popup* { return PopupFactory::createLockedPackPopup(kShowcaseCount); },
    [](ButtonDelegate*) -> Popup* { return PopupFactory::createGameCompletedPopup(); },
    [](ButtonDelegate*) -> Popup* { return PopupFactory::createCloudProgressPopup(); },
    [](ButtonDelegate*) -> Popup* { return PopupFactory::createCloudRestoreResultPopup(flipVariant(CloudRestore)); },
    [](ButtonDelegate*) -> Popup* { return PopupFactory::createForceUpdatePopup(); },
    [](ButtonDelegate*) -> Popup* { return PowerGiftPopup::create(3); },
    [](ButtonDelegate*) -> Popup* { return PowerGiftPopup::create(2); },
    [](ButtonDelegate*) -> Popup* { return PowerGiftPopup::create(5); },
    [](ButtonDelegate*) -> Popup* { return PowerGiftPopup::create(4); },
    [](ButtonDelegate*) {
        // The prompt is already up at this point; the null stops the caller from showing anything
        // more.
        showRatePrompt();
        return nothing();
    },
    [](ButtonDelegate*) { return salePopup<FingertraceSalePopup>(); },
    [](ButtonDelegate*) { return salePopup<CoinsSalePopup>(); },
    [](ButtonDelegate*) { return salePopup<PowerupSalePopup>(2); },
    [](ButtonDelegate*) { return salePopup<PowerupSalePopup>(3); },
    [](ButtonDelegate*) { return salePopup<PowerupSalePopup>(4); },
    [](ButtonDelegate*) { return salePopup<PowerupSalePopup>(5); },
    [](ButtonDelegate*) { return salePopup<HatSalePopup>(); },
    [](ButtonDelegate*) -> Popup* { return PopupFactory::createFacebookConnectPopup(nullptr); },
    [](ButtonDelegate*) -> Popup* { return OutOfEnergyPopup::create(nullptr, OutOfEnergyPopup::Offers::ofThisBuild()); },
    [](ButtonDelegate*) { return chestGift(); },
    [](ButtonDelegate*) { return coinsGift(CartoonReward); },
    [](ButtonDelegate*) -> Popup* {
        // Both prices come from one call, since a second call would flip the flag again and mix
        // the two variants.
        const auto [energy, coins] = questionPrices(CartoonQuestion);
        return PopupFactory::createCartoonQuestionPopup(energy, coins, nullptr);
    },
    [](ButtonDelegate*) { return gatePopup(true); },
    [](ButtonDelegate*) -> Popup* { return PopupFactory::createSkippedAdsPopup(nullptr); },
    [](ButtonDelegate*) -> Popup* { return PopupFactory::createNoAdsPopup(nullptr); },
    [](ButtonDelegate*) -> Popup* {
        // Has its own flag, so pressing the cartoon question does not change which price comes
        // next here.
        const auto [energy, coins] = questionPrices(AdsQuestion);
        return PopupFactory::createAdsQuestionPopup(energy, coins, nullptr);
    },
    [](ButtonDelegate*) { return coinsGift(AdsReward); },
    [](ButtonDelegate*) { return thanks(); },
    [](ButtonDelegate*) -> Popup* { return PopupFactory::createFacebookConnectPopup(nullptr); },
    [](ButtonDelegate*) {
        // Whichever popup this puts up has already been shown, so null is returned to keep the
        // caller from calling show() on it again.
        showMoreGames();
        return nothing();
    },
    [](ButtonDelegate*) -> Popup* { return PopupFactory::createSkippedCartoonPopup(nullptr); },
    [](ButtonDelegate*) -> Popup* { return PopupFactory::createUsePowerupsPopup(nullptr); },
    [](ButtonDelegate*) -> Popup* { return PopupFactory::createFacebookLogoutPopup(nullptr); },
    [](ButtonDelegate*) -> Popup* { return PopupFactory::createIapWarningPopup(); },
    [](ButtonDelegate*) -> Popup* { return PopupFactory::createSamsungGiftPopup(); },
    [](ButtonDelegate*) -> Popup* { return SuperiorBundlePopup::create(); },
    [](ButtonDelegate*) -> Popup* { return PopupFactory::createPowerupsTutorialPopup(nullptr); },
    [](ButtonDelegate*) { return missionReward(); },
    [](ButtonDelegate*) { return messagePopup(kWrongPromoCodeTexts[0]); },
    [](ButtonDelegate*) { return messagePopup(kWrongPromoCodeTexts[1]); },
    [](ButtonDelegate*) -> Popup* { return PopupFactory::createPromoRedeemGiftPopup(); },
    [](ButtonDelegate*) { return coinsStorePopup(); },
    [](ButtonDelegate*) { return nothing(); },
    [](ButtonDelegate*) -> Popup* { return ExtraHintsPopup::createForKind(1); },
    [](ButtonDelegate*) -> Popup* { return ExtraHintsPopup::createForKind(2); },
    [](ButtonDelegate*) -> Popup* { return ExtraHintsPopup::createForKind(3); },
    [](ButtonDelegate*) { return extraHintsNotice(new DoubleHintsInterruptedPopup()); },
    [](ButtonDelegate*) { return extraHintsNotice(new HintsForAdInterruptedPopup()); },
    [](ButtonDelegate*) { return gatePopup(false); },
    [](ButtonDelegate* screen) { return presentPopup(screen); },
    [](ButtonDelegate*) { return termsPopup(true); },
    [](ButtonDelegate*) { return termsPopup(false); },
};

} // namespace

namespace PopupShowcase {

Popup* buildEntry(ButtonDelegate* screen, int32_t id)
{
    if (id < 1 || id > DebugScreen::kShowcaseEntries)
        return nullptr;
    // Ids start at 1 and the table at 0: id 13 runs element 12, the rate prompt. The table's size
    // is fixed, so leaving out a builder would still compile, shift the later entries and end the
    // table with a null pointer that crashes when called.
    return kShowcaseBuilders[id - 1](screen);
}

void install()
{
    // Must run before the first press in the showcase; until then the controller's builder is
    // empty and its buttons do nothing.
    DebugScreen::setShowcaseBuilder(buildEntry);
}

void resetAlternations()
{
    // Starts the sequences over: the next cloud restore press passes false again, the next coin
    // gifts show 0 and the next questions ask for energy.
    showcaseFlags = kFirstVariants;
}

} // namespace PopupShowcase
