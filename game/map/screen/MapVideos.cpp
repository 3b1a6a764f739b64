// The map screen's rewarded videos and cartoons: energy for a watched video, cartoons in place or on the video
// screen, and the cartoons' coins granted once the player is back on the map.
#include "game/map/GatesNode.h"
#include "game/map/MapStructure.h"
#include "game/map/screen/MapSelectController.h"
#include "game/menus/CoinsGiftPopup.h"
#include "game/menus/EnergyGiftPopup.h"
#include "game/economy/screen/InAppStore.h"
#include "game/online/AdConfig.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/EnergyHelper.h"
#include "game/shell/ScreenIndex.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceValues.h"
#include "game/video/PlayerAdsHelper.h"
#include "game/video/WebPlayer.h"
#include "nxad/AdsEvents.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxad/InterstitialLauncher.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/app/ApplicationEvents.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"

namespace {

constexpr int32_t kVideoEnergyReason = 1;
constexpr int32_t kCoinsStandReason = 6;
constexpr int32_t kCartoonCoinsReason = 5;
// the coins offers' watch buttons: the ads question without energy, the cartoon question
constexpr int32_t kWatchVideoButton = 2;
constexpr int32_t kWatchCartoonButton = 1;
// the pause after the in-place player closed: 0.5 s of frame time
constexpr float kPostVideoPause = 1.5f;
constexpr float kPostVideoStart = 1.0f;
// an ad before a cartoon: the cartoon starts this long after the ad's end
constexpr float kCartoonAfterAdSeconds = 1.0f;
constexpr char kPendingCartoonKey[] = "pendingRewardCartoonNodeId";

ZString* videoKey(const char* name)
{
    return ZString::createWithUtf8(name);
}

void stopAllSounds()
{
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->stopAllSounds();
}

} // namespace

void MapSelectController::onVideoAdRequest()
{
    // a rewarded video asked for by the out-of-energy popup
    Events::AdsContext context;
    context.type = 2;
    context.location = 6;
    context.reason = 5;
    context.rewarded = true;
    launchRewardedVideo(context, [this] { grantVideoEnergy(); });
}

void MapSelectController::launchRewardedVideo(const Events::AdsContext& context, std::function<void()> reward)
{
    // the map's videos come from the same video system as the gates'
    nxad::InterstitialSystem* system = GatesNode::videoSystem ? GatesNode::videoSystem() : nullptr;
    if (!system) {
        NX3::log(NX3::LogLevel::Warning, "Map", "No video system for a rewarded video");
        GatesNode::showConnectionFailure(this);
        return;
    }
    nxad::InterstitialLauncher launcher(system);
    // energy and coins are paid for a video watched to its end; one closed early gives nothing
    launcher
        .setOnShown([reward = std::move(reward)](const nxad::events::Shown& shown) {
            if (shown.completed)
                reward();
            else
                NX3::log(NX3::LogLevel::Info, "Map", "The rewarded video was closed before its end");
        })
        .setOnFailed([this](const nxad::events::Failed&) { GatesNode::showConnectionFailure(this); })
        .setPayload(NX3::Any(context));
    // a new launch ends the callbacks of the one before; the map's end ends them all
    videoOfferLauncher = launcher.show();
}

void MapSelectController::grantVideoEnergy()
{
    const int32_t amount = EnergyHelper::getEnergyForVideoAd();
    EnergyHelper::addEnergy(amount, kVideoEnergyReason);
    mok2::EnergyGiftPopup* gift = mok2::EnergyGiftPopup::alloc();
    gift->autorelease();
    gift->initWith(amount);
    gift->showIn(this);
}

void MapSelectController::onCartoonWatchRequested(CartoonNode* node)
{
    ZDictionary* parameters = ZDictionary::create();
    parameters->setObjectForKey(ZString::createWithInt(node->getNumber()), videoKey(kPendingCartoonKey));
    showCartoon(node, parameters);
}

void MapSelectController::onCartoonReplayRequested(CartoonNode* node)
{
    showCartoon(node, nullptr);
}

void MapSelectController::showCartoon(CartoonNode* node, ZDictionary* parameters)
{
    if (setExternalPurchasesAllowed)
        setExternalPurchasesAllowed(false);
    // an unlisted type's empty id goes to the player as it is; only a node without a type has no video
    if (node && node->hasVideo()) {
        stopAllSounds();
        const int32_t pending = switchParameter(parameters, kPendingCartoonKey, -1);
        if (pending >= 0) {
            // a later cartoon replaces an earlier one still waiting: only the last is rewarded
            pendingRewardCartoonNodeId = pending;
            pendingCartoonReward = true;
        }
        playCartoonInPlace(node->getVideoId());
        return;
    }
    ZDictionary* switchParameters = parameters ? parameters : ZDictionary::create();
    switchParameters->setObjectForKey(ZString::createWithUtf8(""), videoKey("videoId"));
    switchParameters->setObjectForKey(ZString::createWithInt(ScreenIndex::Map), videoKey("prevView"));
    switchParameters->setObjectForKey(ZString::createWithUtf8("mapSelect"), videoKey("fromView"));
    switchToChild(ScreenIndex::VideoPlayer, switchParameters);
}

void MapSelectController::playCartoonInPlace(const std::string& videoId)
{
    // a rewarded video on the map, for a cartoon
    const Events::AdsContext context {.type = 2, .location = 3, .reason = 7, .rewarded = true, .bannerId = "", .bannerKind = 3};
    // the ad's end may come after the map has been left: the screen stays alive until then
    retain();
    const bool adShown = PlayerAdsHelper::tryToShowAdBeforeVideo(context, [this, videoId] {
        scheduleCallback([this, videoId] { webPlayer->playVideo(videoId); }, kCartoonAfterAdSeconds, false);
        release();
    });
    release();
    if (!adShown)
        webPlayer->playVideo(videoId);
}

void MapSelectController::onVideoStarted()
{
    stopAllSounds();
}

void MapSelectController::onVideoPlaying()
{
    incrementPrefsCounter(ZString::createWithUtf8("PREFS_PLAYER_VIDEOS_WATCHED"));
}

void MapSelectController::onPlayerClosed()
{
    postVideoDelayActive = true;
    postVideoDelayTime = kPostVideoStart;
    if (setExternalPurchasesAllowed)
        setExternalPurchasesAllowed(true);
}

void MapSelectController::onPlayerFailure()
{
    onPlayerClosed();
    // the player's failure is told once the application's window settles again
    playerSizeSubscription = NX3::getEventBus()->subscribeVoid<Events::ApplicationPhysicalSizeChanged>(
        [this](const Events::ApplicationPhysicalSizeChanged&) {
            GatesNode::showConnectionFailure(this);
            playerSizeSubscription.unsubscribe();
        });
}

void MapSelectController::showVideoMessage()
{
    // no close follows a player that never opened: what the cartoon's start held is given back here
    pendingRewardCartoonNodeId = -1;
    pendingCartoonReward = false;
    if (setExternalPurchasesAllowed)
        setExternalPurchasesAllowed(true);
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(SND_MUSIC_MENU);
    GatesNode::showConnectionFailure(this);
}

void MapSelectController::updatePostVideoPause(float delta)
{
    if (!postVideoDelayActive)
        return;
    if (postVideoDelayTime < kPostVideoPause) {
        postVideoDelayTime += delta;
        return;
    }
    postVideoDelayActive = false;
    postVideoDelayTime = 0.0f;
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(SND_MUSIC_MENU);
    if (pendingCartoonReward) {
        if (CartoonNode* node = MapStructure::instance()->getCartoonNode(pendingRewardCartoonNodeId))
            node->setRewardPending(true);
        grantWatchedCartoonRewards();
    }
    pendingRewardCartoonNodeId = -1;
    pendingCartoonReward = false;
}

int32_t MapSelectController::switchParameter(ZDictionary* parameters, const char* name, int32_t fallback)
{
    ZObject* value = parameters ? parameters->objectForKey(videoKey(name)) : nullptr;
    // the video screen hands numbers back; older builds handed text
    if (auto* number = dynamic_cast<ZNumber*>(value))
        return number->intValue();
    auto* text = dynamic_cast<ZString*>(value);
    return text ? text->intValue() : fallback;
}

void MapSelectController::onReturnFromVideoScreen(ZDictionary* parameters)
{
    if (switchParameter(parameters, "isVideoWatched", 0) == 0)
        return;
    const int32_t pending = switchParameter(parameters, kPendingCartoonKey, -1);
    if (pending >= 0) {
        if (CartoonNode* node = MapStructure::instance()->getCartoonNode(pending))
            node->setRewardPending(true);
        grantWatchedCartoonRewards();
    }
    if (switchParameter(parameters, "pendingRewardMoneyCartoon", 0) == 0)
        return;
    const int32_t coins = AdConfig::instance()->getCartoonFromMapCoins();
    CoinsGiftPopup* gift = CoinsGiftPopup::alloc();
    gift->autorelease();
    gift->initWith(coins);
    gift->delegate = this;
    gift->showIn(this);
    addCoins(coins, kCartoonCoinsReason, kFreeCoins);
}

bool MapSelectController::grantWatchedCartoonRewards()
{
    for (GraphNode* each : MapStructure::instance()->getAllNodes()) {
        if (each->getType() != GraphNode::Cartoon)
            continue;
        auto* node = static_cast<CartoonNode*>(each);
        ZString* memory = ZString::createWithStdString(CartoonNode::rewardedKey(node->getNumber()));
        const bool granted = readPrefsBool(memory);
        if (node->isRewardHeld()) {
            node->setRewardHeld(false);
            continue;
        }
        if (!node->isRewardPending() || granted)
            continue;
        node->grantReward();
        writePrefsBool(memory, true, true);
        node->setRewardPending(false);
        // one reward per pass: the next waits for the next pass
        return true;
    }
    return false;
}

void MapSelectController::showCoinsForVideoOffer()
{
    if (!areAdsEnabled()) {
        cartoonCoinsOffer = PopupFactory::createCartoonQuestionPopup(0, AdConfig::instance()->getCartoonFromMapCoins(), this);
        cartoonCoinsOffer->showIn(this);
        return;
    }
    nxad::InterstitialSystem* system = GatesNode::videoSystem ? GatesNode::videoSystem() : nullptr;
    if (system && system->isReady()) {
        videoOfferCoins = AdConfig::instance()->getVideoAdFromMapCoins();
        videoCoinsOffer = PopupFactory::createAdsQuestionPopup(0, videoOfferCoins, this);
        videoCoinsOffer->showIn(this);
        return;
    }
    if (system)
        system->preload();
    PopupFactory::createNoAdsPopup(this)->showIn(this);
}

bool MapSelectController::coinsOfferButtonPressed(Popup* popup, int32_t button)
{
    if (!popup || (popup != videoCoinsOffer && popup != cartoonCoinsOffer))
        return false;
    if (popup == videoCoinsOffer) {
        videoCoinsOffer = nullptr;
        if (button == kWatchVideoButton)
            watchVideoForCoins();
    } else {
        cartoonCoinsOffer = nullptr;
        if (button == kWatchCartoonButton) {
            ZDictionary* parameters = ZDictionary::create();
            parameters->setObjectForKey(ZString::createWithInt(1), videoKey("pendingRewardMoneyCartoon"));
            showCartoon(nullptr, parameters);
            stopAllSounds();
        }
    }
    popup->hide();
    return true;
}

void MapSelectController::watchVideoForCoins()
{
    if (!ZNative::isInternetReachable()) {
        GatesNode::showConnectionFailure(this);
        return;
    }
    Events::AdsContext context;
    context.type = 2;
    context.location = 3;
    context.reason = 4;
    context.rewarded = true;
    const int32_t coins = videoOfferCoins;
    launchRewardedVideo(context, [this, coins] {
        addCoins(coins, kCoinsStandReason, kFreeCoins);
        CoinsGiftPopup* gift = CoinsGiftPopup::alloc();
        gift->autorelease();
        gift->initWith(coins);
        gift->showIn(this);
    });
}

void MapSelectController::subscribeToAdEvents()
{
    internalLinkSubscription = NX3::getEventBus()->subscribeVoid<Events::OpenInternalLink>(
        [this](const Events::OpenInternalLink& event) { onInternalLink(event.link); });
}

void MapSelectController::onInternalLink(const std::string& link)
{
    if (link == "lk:cartoons") {
        if (!ZNative::isInternetReachable()) {
            GatesNode::showConnectionFailure(this);
            return;
        }
        stopAllSounds();
        ZDictionary* parameters = ZDictionary::create();
        parameters->setObjectForKey(ZString::createWithUtf8("mapSelect"), videoKey("fromView"));
        switchToChild(ScreenIndex::VideoPlayer, parameters);
    } else if (link == "lk:blueshop" || link == "lk:greenshop") {
        const bool green = link == "lk:greenshop";
        if (BaseElement* store = InAppStore::create(green ? 1 : 0, green ? 7 : 3, nullptr))
            showOverlay(store);
        else
            NX3::log(NX3::LogLevel::Info, "Map", "The in-app store of %1 could not be made: nothing is shown", link);
    }
}
