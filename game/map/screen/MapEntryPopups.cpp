// The map screen's entry popups: after every run of the processing queue, and when the application comes back to
// the foreground, at most one popup opens (an event, the come-back present, no energy, or a sale or gift of the
// chain); the mission rewards, handed out on entry one popup at a time, hold the rest while they show.
#include "game/ads/InterstitialAdLogic.h"
#include "game/economy/RoyalBundle.h"
#include "game/map/MapStructure.h"
#include "game/map/popups/CoinFruitsEvent.h"
#include "game/map/popups/MissionCompletedPopup.h"
#include "game/map/popups/MissionsPopup.h"
#include "game/map/popups/PresentPopup.h"
#include "game/map/screen/MapEntryOffer.h"
#include "game/map/screen/MapSelectController.h"
#include "game/menus/CommonGiftPopup.h"
#include "game/menus/SalePopups.h"
#include "game/menus/SuperiorBundlePopup.h"
#include "game/online/Product.h"
#include "game/progression/missions/MissionManager.h"
#include "game/progression/missions/MissionTypes.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/EnergyHelper.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/PurchaseHelper.h"
#include "game/widgets/PopupFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNativeClock.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/Popup.h"

#include <string>

namespace {

constexpr int32_t kGiveUpGiftTitle = 575;
constexpr int32_t kGiveUpGiftCount = 3;
constexpr int32_t kGiveUpGiftReason = 12;
constexpr int32_t kPresentReason = 8;
constexpr int32_t kAfterLoadMapLocation = 3;
constexpr int32_t kOfferPlacementMap = 2;
// Set on the popup in makeChainPopup() and compared in popupCustomButtonPressed(), where it alone
// tells the connect popup from the other entry popups.
constexpr char kConnectPopupName[] = "facebook";

/// The power-ups the last chain entry may offer, in order, with their sale kinds.
struct PowerupSale {
    const char* item = nullptr;
    int32_t kind = 0;
};
// The order is the priority: the first item that meets the conditions in makeChainPopup() is
// offered, and the rest are not looked at.
constexpr PowerupSale kPowerupSales[] = {{"balloons", 2}, {"hints", 3}, {"teleports", 4}, {"bombs", 5}};

ZString* text(const char* utf8)
{
    return ZString::createWithUtf8(utf8);
}

bool ownsNone(const char* item)
{
    return PurchaseHelper::getAmount(PurchaseHelper::makeItemId(item)) == 0;
}

// The popup is autoreleased before it is initialised, so the caller has to show it to keep it.
// Further arguments go on to initWithDelegate(); of the sales here only the power-up one passes
// any, its kind.
template <class T, class... Args>
Mok2Popup* makeSale(SalePopupDelegate* delegate, Args... args)
{
    T* popup = T::alloc();
    popup->autorelease();
    return popup->initWithDelegate(delegate, args...);
}

// the bundle stands back while a personal offer of the running product is on
bool isPersonalOfferRunning()
{
    const auto offer = mok2::personaloffer::currentProduct();
    return offer && mok2::personaloffer::isOfferActive(*offer);
}

} // namespace

// True means that a popup is open, either from before or by this call; false means that nothing
// holds the player up. The tests run in order of priority and the first that fits ends the call,
// so moving one changes which popup wins.
bool MapSelectController::tryToShowSomePopup()
{
    // one entry popup at a time: a later queue run finds it still open
    if (entryPopup || presentPopup || coinFruitsStartPopup || offerPopup)
        return true;
    // a tutorial's mask is up: nothing may open over it
    if (isSpinTutorialPending() || isExtraLevelsTutorialPending())
        return false;
    // Enabled and active are separate states. Active but no longer enabled means there is a run to
    // close with the end popup; enabled but not yet active means there is one to start.
    const auto coinFruits = coinFruitsEvent();
    if (coinFruits && !coinFruits->isEnabled() && coinFruits->isActive()) {
        coinFruits->createEndPopup()->showIn(this);
        return true;
    }
    // Pack and level count from zero, so this is level 1-6. The start popup is kept in a member
    // because its closing starts a walk, in coinFruitsStartClosed().
    if (isLevelCompleted(0, 5) && coinFruits && coinFruits->isEnabled() && !coinFruits->isActive()) {
        Popup* popup = coinFruits->createStartPopup();
        popup->delegate = this;
        coinFruitsStartPopup = popup;
        popup->showIn(this);
        return true;
    }
    // Both the flag and a positive amount are needed; collectPresent() clears the two together,
    // which ends the offer.
    if (readPrefsBool(PREFS_SHOULD_SHOW_COME_BACK_PRESENT) && readPrefsInt(PREFS_COME_BACK_PRESENT_AMOUNT) >= 1) {
        showPresent();
        return true;
    }
    // Tested before the hub and the walk, so this popup can open during a jump. With no energy
    // left the personal offer and the sales are not reached.
    if (EnergyHelper::getCurrentEnergy() < 1) {
        showOutOfEnergyPopup();
        return true;
    }
    // An open hub or a jumping character puts off the offers and sales below. Leaving here, before
    // makeChainPopup(), matters because that call records showings and may hand out a gift.
    if (startHub || (walker && walker->getMapGubbo()->isJumping()))
        return false;
    if (showPersonalOfferIfDue())
        return true;
    entryPopup = nullptr;
    // The store is checked before the chain is asked for a popup: a popup made and then dropped
    // would already count as shown.
    if (!isStoreEnabled())
        return false;
    Mok2Popup* popup = makeChainPopup();
    if (!popup)
        return false;
    entryPopup = popup;
    popup->delegate = this;
    popup->showIn(this);
    return true;
}

// Goes through the offers from top to bottom and makes the first that fits, or returns null.
// Making one has lasting effects, such as written preferences or granted items, so call this only
// when the result will be shown at once.
Mok2Popup* MapSelectController::makeChainPopup()
{
    const double now = ZNative::getCurrentTime();
    // Limited twice: to one showing per run by the member, and across runs by the recorded time.
    // The same now serves the test and the record. The player must also have watched an
    // interstitial, and ads must not be switched off.
    if (!isPersonalOfferRunning() && !bundleOfferShownThisRun && !readPrefsBool(PREFS_AD_DISABLED) && !isAdsFreeBuild()
        && shouldShowRoyalBundleAt(now) && InterstitialAdLogic::instance().wasInterstitialWatched()) {
        recordRoyalBundleShowing(now);
        bundleOfferShownThisRun = true;
        return SuperiorBundlePopup::create();
    }
    const int32_t completed = getCompletedLevelsCount();
    if (isFacebookUiEnabled() && completed >= 9 && !readPrefsBool(PREFS_TARGETSALE_FACEBOOK_POPUP)
        && !readPrefsBool(PREFS_FACEBOOK_FIRST_TIME_LOGIN) && isFacebookEnabled() && !isUserUnderage()) {
        writePrefsBool(PREFS_TARGETSALE_FACEBOOK_POPUP, true);
        Mok2Popup* popup = PopupFactory::createFacebookConnectPopup(this);
        popup->setName(text(kConnectPopupName));
        return popup;
    }
    if (energyEmptyAtLaunch && !readPrefsBool(PREFS_TARGETSALE_HAT_POPUP) && ownsNone("hat3")) {
        // recorded when made, as the connect and coins offers are: the sale opens once
        writePrefsBool(PREFS_TARGETSALE_HAT_POPUP, true);
        return makeSale<HatSalePopup>(this);
    }
    // Fits from the nineteenth completed level on. The flag is only read here, not written, unlike
    // for the hat and coins sales.
    if (completed > 18 && !readPrefsBool(PREFS_TARGETSALE_FINGERTRACE_POPUP) && ownsNone("fingertrace2"))
        return makeSale<FingertraceSalePopup>(this);
    // Fits from the forty-ninth completed level on, and only while the total of coins gained is
    // still zero.
    if (completed > 48 && getAllCoinsGainedTotal() == 0 && !readPrefsBool(PREFS_TARGETSALE_COINS_POPUP)) {
        writePrefsBool(PREFS_TARGETSALE_COINS_POPUP, true);
        return makeSale<CoinsSalePopup>(this);
    }
    // Zero means that no gift is scheduled. Otherwise the gift is due strictly after the stored
    // time: with 1000 stored, nothing happens at 1000 and the gift comes at 1001.
    const double giveUpDue = readPrefsSeconds(PREFS_TARGETSALE_USER_GIVEUP_GIFT_TIMESTAMP);
    if (!readPrefsBool(PREFS_TARGETSALE_USER_GIVEUP_GIFT_COMPLETE) && giveUpDue != 0.0 && giveUpDue < now) {
        // The teleports are granted before the popup exists, and the popup only reports them, so
        // closing it in any way loses nothing. The flag written next keeps later calls from
        // granting them again.
        PurchaseHelper::addAmount(PurchaseHelper::makeItemId("teleports"), kGiveUpGiftCount, kGiveUpGiftReason, false);
        writePrefsBool(PREFS_TARGETSALE_USER_GIVEUP_GIFT_COMPLETE, true, true);
        CommonGiftPopup* gift = CommonGiftPopup::alloc();
        gift->autorelease();
        ZString* title = TextResources::findString(ResourceId(STR_MENU, kGiveUpGiftTitle));
        return gift->initWith(title, Image::createWithQuad(IMG_STORE_F2P_teleport), kGiveUpGiftCount);
    }
    // the last entry always ends the chain, with a popup or without
    for (const PowerupSale& sale : kPowerupSales) {
        // Each item has its own preference, with the item id filled into the key. Here the flag
        // must be set, where in the entries above a set flag rules the offer out. The item must
        // also have been used and have run out: with both flags set, balloons in stock and hints
        // used four times with none left, the sale opens with kind 3.
        ZString* item = PurchaseHelper::makeItemId(sale.item);
        if (readPrefsBool(ZString::format(PREFS_TARGETSALE_POWERUP_POPUP_TEMPLATE, item->getUtf8String()))
            && PurchaseHelper::getUsedCount(item) > 0 && PurchaseHelper::getAmount(item) == 0)
            return makeSale<PowerupSalePopup>(this, sale.kind);
    }
    return nullptr;
}

// Unlike the other popups, this one is opened by the offer itself inside showIfDue(), so there is
// no showIn() here. False lets tryToShowSomePopup() go on to the sales.
bool MapSelectController::showPersonalOfferIfDue()
{
    const auto offer = NX3::Services::instance()->get<MapEntryOffer>();
    Popup* popup = offer ? offer->showIfDue(kOfferPlacementMap) : nullptr;
    if (!popup)
        return false;
    offerPopup = popup;
    // shown where the player is: with no view to show it in, it never opened
    if (!offerPopup->parent) {
        offerPopup = nullptr;
        return false;
    }
    // Needed for the dismissal to reach popupDismissed(), which empties offerPopup and resumes the
    // walk; while the member is set, no other entry popup opens.
    offerPopup->delegate = this;
    return true;
}

void MapSelectController::showPresent()
{
    // The amount is only displayed by the popup. Nothing is granted until collectPresent(), which
    // reads the preference again.
    presentPopup = PresentPopup::create(readPrefsInt(PREFS_COME_BACK_PRESENT_AMOUNT), this, Present);
    presentPopup->delegate = this;
    presentPopup->showIn(this);
}

void MapSelectController::collectPresent()
{
    if (!presentPopup)
        return;
    const int32_t amount = readPrefsInt(PREFS_COME_BACK_PRESENT_AMOUNT);
    // the button stays up while the chest goes: a later press has nothing left to grant
    if (amount < 1)
        return;
    // The present is cleared before the coins are added, so it cannot be granted twice. With 50
    // waiting, the first press stores 0 and adds 50; a second press reads 0 and returns above.
    writePrefsBool(PREFS_SHOULD_SHOW_COME_BACK_PRESENT, false);
    writePrefsInt(PREFS_COME_BACK_PRESENT_AMOUNT, 0, true);
    addCoins(amount, kPresentReason, kFreeCoins);
    presentPopup->collect();
}

void MapSelectController::onAppResumed()
{
    // A waiting present takes the place of the interstitial, even when its popup is already open
    // from before: the call returns without asking for an ad.
    if (readPrefsBool(PREFS_SHOULD_SHOW_COME_BACK_PRESENT) && readPrefsInt(PREFS_COME_BACK_PRESENT_AMOUNT) >= 1) {
        if (!presentPopup)
            showPresent();
        return;
    }
    InterstitialAdLogic::instance().tryShowAfterLoadInterstitial(kAfterLoadMapLocation);
}

void MapSelectController::coinFruitsStartClosed()
{
    // Emptied first, since the popup is gone and a pointer left here would make
    // tryToShowSomePopup() report an open popup for good.
    coinFruitsStartPopup = nullptr;
    skipCartoonStops = true;
    const auto coinFruits = coinFruitsEvent();
    const bool active = coinFruits && coinFruits->isActive();
    // Set when the event did not become active, or is not there at all; an active event goes
    // without the missions tutorial.
    missionsTutorialHub = !active;
    // the sixth level is the goal while the event holds no untouched level the player can reach
    LevelNode* target = active ? coinFruits->firstUncollectedCoinLevel() : nullptr;
    if (!target)
        target = MapStructure::instance()->getLevelNode(0, 5);
    if (!target) {
        NX3::log(NX3::LogLevel::Warning, "Map", "The coin-fruits walk has no level 1-6 on this map: the walk stays");
        return;
    }
    // The walk goes through the same handler as a press on the level, so the two flags above must
    // be set before this call.
    onLevelNodePressed(target);
}

// Opens the popup of the first mission that is completed but not rewarded, and stops there;
// missionRewardClosed() calls again for the next one. False means that no reward is waiting.
bool MapSelectController::showNextMissionReward()
{
    for (const auto& mission : MissionManager::instance()->getMissions()) {
        if (!mission->isCompleted() || mission->isRewarded())
            continue;
        const MissionEntry& entry = mission->getData();
        // The reward is drawn when the popup is made but claimed only when it closes. Until then
        // the mission counts as unrewarded, so the popup has to carry the drawn reward and the
        // mission id.
        const Rewards::Result reward = pickRandomChestItem(MissionConfig::instance().getRewardList(entry.rewardSize));
        missionRewardPopup = MissionCompletedPopup::alloc()->initWith(reward, missionDescriptionText(entry), entry.id);
        missionRewardPopup->autorelease();
        missionRewardPopup->setName(text(kMissionsPopupName));
        missionRewardPopup->delegate = this;
        NX3::log(NX3::LogLevel::Info, "Map", "Mission %1 reward offered: %2 %3", entry.id, reward.count,
                 rewardTypeName(reward.type));
        missionRewardPopup->showIn(this);
        return true;
    }
    return false;
}

void MapSelectController::missionRewardClosed()
{
    // Both values are copied out before the member is emptied, because showNextMissionReward()
    // sets it again for the next mission.
    const Rewards::Result reward = missionRewardPopup->reward;
    const int32_t id = missionRewardPopup->missionId;
    missionRewardPopup = nullptr;
    // Claimed before the next search: otherwise the search would find this same mission, still
    // unrewarded, and offer it again.
    MissionManager::instance()->claimMissionReward(id, reward);
    if (showNextMissionReward() || !MissionManager::instance()->hasActiveMissions())
        return;
    // Reached only after the last reward and while missions are still active, so the list opens
    // once, at the end of the row of rewards.
    if (MissionsPopup* list = MissionsPopup::create()) {
        list->setName(text(kMissionsListName));
        list->delegate = this;
        list->showIn(this);
    }
}

// The popup is told by its pointer, so a popup that is in none of the members, such as the
// missions list, closes without further effect. Only an entry popup or a personal offer resumes
// the walk here; the event's start popup begins a walk of its own.
void MapSelectController::popupDismissed(Popup* popup)
{
    if (popup == missionRewardPopup) {
        missionRewardClosed();
        return;
    }
    if (popup == presentPopup) {
        presentPopup = nullptr;
        return;
    }
    if (popup == announcement) {
        announcedHub->pointTutorialAtPlayButton();
        releaseAnnouncement();
        return;
    }
    if (popup == coinFruitsStartPopup) {
        coinFruitsStartClosed();
        return;
    }
    if (popup == entryPopup || popup == offerPopup) {
        // At most one of the two is set, as tryToShowSomePopup() opens nothing while either is, so
        // both can be emptied. This comes before resumeWalk(), so that a popup wanted from there
        // is not held back by the closed one.
        entryPopup = nullptr;
        offerPopup = nullptr;
        resumeWalk();
    }
}

void MapSelectController::popupCustomButtonPressed(Popup* popup, int32_t button)
{
    if (coinsOfferButtonPressed(popup, button))
        return;
    // The null test is needed as well: with no entry popup open, a null popup would equal the
    // empty member.
    if (!popup || popup != entryPopup)
        return;
    if (popup->name && popup->name->getUtf8String() == kConnectPopupName)
        connectLogin.request();
    // Any button closes the popup, the connect one included, whose login has been requested by
    // now. entryPopup stays set until popupDismissed() empties it.
    popup->hide();
}

