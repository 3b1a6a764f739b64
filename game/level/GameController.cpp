/*
 * Runs the level screen: it builds the scene, HUD, pause, result and popup layers and ties them to
 * the start, stop, win, loss and leave calls of GameState. A level is loaded into the scene first
 * and held there until onStart releases it. Work that would switch screens is mostly not done
 * inside a touch or callback but noted in a pending flag or in requestedEnd, and update carries it
 * out when the root view is free. Ads, the store, panels and offers share one frozen state, set by
 * pauseForAd and undone by resumeAfterAd. Counters that span several attempts live in the
 * preferences.
 */
#include "game/level/GameController.h"

#include "game/level/BannerGameEvents.h"

#include "game/ads/InterstitialAdLogic.h"
#include "game/analytics/AnalyticsSupervisor.h"
#include "game/banners/IronfrayBannerSystem.h"
#include "game/banners/views/IronfrayCrossPromo.h"
#include "game/devtools/ZMapPickerView.h"
#include "game/economy/screen/InAppStore.h"
#include "game/elements/LoopingSounds.h"
#include "game/level/ExtraHintsPopup.h"
#include "game/level/TutorialCaptions.h"
#include "game/level/hud/GameHud.h"
#include "game/level/hud/PauseScreen.h"
#include "game/level/hud/PowerGiftPopup.h"
#include "game/level/hud/PowerupPopup.h"
#include "game/online/DailySpinFtpConfig.h"
#include "game/online/ExtraHintsConfig.h"
#include "game/online/FacebookNetworkManager.h"
#include "game/online/FacebookPlayer.h"
#include "game/online/HardLevelsConfig.h"
#include "game/online/Mok2CloudAccessor.h"
#include "game/online/ProgressData.h"
#include "game/online/SocialProgressProvider.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelNeighbours.h"
#include "game/scene/IntroController.h"
#include "game/scene/LevelChallenge.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/EnergyHelper.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/GameEvents.h"
#include "game/shell/GameReports.h"
#include "game/shell/GameProgress.h"
#include "game/shell/GameRandom.h"
#include "game/shell/Mok2ResourceMgr.h"
#include "game/shell/MasterGameDesign.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/PurchaseHelper.h"
#include "game/shell/ScreenIndex.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "game/shell/view/ScreenSwitcher.h"
#include "game/store/StoreHelper.h"
#include "game/store/screen/StoreScreen.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"
#include "game/widgets/TapSound.h"
#include "game/widgets/screen/DailyRewardScreens.h"
#include "game/widgets/screen/UpperPopups.h"
#include "nxad/InterstitialEvents.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/app/SoundResources.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/LegacyColorTransition.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <cmath>
#include <set>

namespace {

constexpr int32_t kBackKey = 0;
constexpr int32_t kMasterSoundBit = 1;
constexpr int32_t kSoundEffectsBit = 2;
constexpr float kTransitionSeconds = 0.3f;
constexpr int32_t kGainReasonTutorial = 12;
// the first of the seasonal cosmetic items, as the store lists them
constexpr const char* kFirstSeasonalItem = "hat9";
constexpr int32_t kHintGiftAmount = 2;
// This equals kHintPowerUp, and popupCustomButtonPressed relies on that when it compares the
// gift's kind with the hint power-up.
constexpr int32_t kHintGiftPopupKind = 3;
constexpr int32_t kBalloonsPowerUp = 2;
constexpr int32_t kHintPowerUp = 3;
// Power-up modes share their numbers with the power-up kinds: onHudEvent passes a kind straight to
// setPowerUpMode. Mode 3 is therefore the hint, which plays a solution back instead of waiting for
// a tap.
constexpr int32_t kHintReplayMode = 3;

/// The tutorial kinds that lead to the balloons button and then to the candy.
bool isBalloonTutorial(int32_t kind)
{
    return kind == 1 || kind == 4 || kind == 5;
}
constexpr int32_t kNoConnectionText = 106;
/// The blackout of the dimmed shop tutorial: clear, still clear after 0.5 s, half black 0.2 s later.
constexpr float kShopDimDelay = 0.5f;
constexpr float kShopDimFade = 0.2f;
constexpr float kShopDimAlpha = 0.5f;
// The same alpha that createGameView gives the blackout. The shop tutorial fades it to 0.5, so
// onHudEvent puts this value back when that tutorial ends.
constexpr float kBlackoutAlpha = 0.33f;
/// The music fader lowers the game music to half and back over one second.
constexpr float kMusicFadeSeconds = 1.0f;
// Serves both as the length of the fade and as the lower volume, which works because half the
// volume is also the distance back to full.
constexpr float kMusicFadeSpan = 0.5f;
/// An ad action was taken when the rhythmic logic answers below this.
constexpr int32_t kNoAdAction = 3;
/// Where the after-load interstitial is shown from: the level.
constexpr int32_t kAfterLoadLevelLocation = 5;

ZString* key(const char* name)
{
    return ZString::createWithUtf8(name);
}

int32_t prefInt(const char* name)
{
    return readPrefsInt(key(name));
}

bool prefBool(const char* name)
{
    return readPrefsBool(key(name));
}

ZString* item(const char* name)
{
    return PurchaseHelper::makeItemId(name);
}

// Looks the bus up at each call; without one the event is dropped.
template <typename E>
void post(const E& event)
{
    if (auto bus = NX3::getEventBus())
        bus->post(event);
}

void logEvent(const char* name)
{
    NX3::log(NX3::LogLevel::Info, "Level", "%1", name);
}

// Guards the per-level records: a negative pack or level has no entry there.
bool validLevel(int32_t pack, int32_t level)
{
    return pack >= 0 && level >= 0;
}

/// The groups `preloadResources` loaded, unloaded with the controller.
std::set<const std::vector<int64_t>*>& preloadedGroups()
{
    // The set is shared by all controllers and holds the addresses of the group lists, so one list
    // is unloaded once however often it was queued. A list put in here must outlive the
    // controller, which is why the classic result art in preloadResources is a static.
    static std::set<const std::vector<int64_t>*> groups;
    return groups;
}

const std::vector<int64_t>* packGroup(int32_t pack)
{
    // Pack numbers index this table directly, so its order must follow the pack order. Numbers
    // outside 0 to 6 yield null, which preloadResources takes as a reason to queue the groups of
    // all seven packs.
    static const std::vector<int64_t>* const groups[] = {&GROUP_pack_forest, &GROUP_pack_canyon,
        &GROUP_pack_junkyard, &GROUP_pack_city, &GROUP_pack_ventilation, &GROUP_pack_candy_shop, &GROUP_pack_bakery};
    return pack >= 0 && pack < 7 ? groups[pack] : nullptr;
}

} // namespace

GameController* GameController::create()
{
    auto* controller = new GameController();
    controller->autorelease();
    return controller;
}

void GameController::preloadResources()
{
    // not the text fonts: the start-up and the language screen load the language's variants for the whole run
    std::vector<const std::vector<int64_t>*> groups{&GROUP_common, &GROUP_game,
        &GROUP_level_element, &GROUP_map_common, &GROUP_cross_promotion};
    if (prefBool("PREFS_PLAY_INTRO"))
        groups.push_back(&GROUP_intro_scene);
    // the classic result screen's art belongs to no group
    static const std::vector<int64_t> classicResultArt{IMG_GAME_RESULT_SCREEN, FL_GAME_RESULT_SCREEN, FL_GAME_BTN_HINT};
    // The same switch picks the result screen class in createGameView, so it has to be settled
    // before preloading; otherwise the classic screen would be built without its art.
    if (classicResultScreen)
        groups.push_back(&classicResultArt);
    const int32_t pack = getCurrentPack();
    // Extra levels and packs without a group of their own queue the art of all seven packs; an
    // ordinary pack queues just its own.
    if (isCurrentPackExtraLevels() || !packGroup(pack)) {
        for (int32_t i = 0; i < 7; ++i)
            groups.push_back(packGroup(i));
    } else {
        groups.push_back(packGroup(pack));
    }
    // the record outlives the resource manager: queue by what this manager holds, not by the record
    for (const std::vector<int64_t>* group : groups) {
        preloadedGroups().insert(group);
        queueResourceGroup(currentResourceMgr(), *group);
    }
    // one of the three tracks, drawn anew once the last level screen has let its track go
    if (preloadedGroups().insert(&GROUP_game_music).second)
        writePrefsInt(key("PREFS_GAME_MUSIC"), static_cast<int32_t>(GameRandom::below(3)), true);
    queueGameMusic(currentResourceMgr(), GROUP_game_music);
}

void GameController::playGameMusic()
{
    // Callers may ask at any time: without a sound manager, while sounds are paused, or before the
    // chosen track is loaded, nothing happens.
    SoundMgr* sounds = SoundMgr::instance();
    const int64_t track = getGameMusicId();
    // not while the sources are held: the program is away, or the sound switch is being turned
    if (sounds && !sounds->isPaused() && SoundResources::loaded(track))
        sounds->play(track);
}

View* GameController::initWithParent(View* parent)
{
    Mok2View::initWithParent(parent);
    setTransition(LegacyColorTransition::create(this, true, kTransitionSeconds, 1.0f, 1.0f, 1.0f, 1.0f));
    flags |= FLAG_ALL_TOUCHES;
    GameState* state = GameState::instance();
    // Joined before the level can start, because onActivated calls start on this state and the
    // answers come back through the delegate methods.
    state->addDelegate(this);
    ZDictionary* parameters = getSwitchParameters();
    auto* mode = parameters ? dynamic_cast<ZString*>(parameters->objectForKey(key("chType"))) : nullptr;
    // A screen switch may name the game mode under chType; without parameters or without that
    // entry the level runs in mode 0.
    state->setGameMode(mode ? mode->intValue() : 0);
    createGameView();
    // With the intro due, music is left out here. It begins later, when the level starts after the
    // intro and onStart hides the panels.
    if (!prefBool("PREFS_PLAY_INTRO"))
        playGameMusic();
    // A new level screen begins a new run of losses. The count decides when the shop tutorial and
    // the hint gift are offered.
    writePrefsInt(key("PREFS_LOSE_SEQUENCE_COUNTER"), 0);
    subscribeToAdEvents();
    const ExtraHintsConfig* offers = ExtraHintsConfig::instance();
    extraHintsLogic = std::make_unique<ExtraHintsLogic>(
        ExtraHintsRule{offers->type, offers->attemptCount, offers->maxPerDay}, [](ZString* name, int32_t) {
            if (AnalyticsSupervisor* analytics = AnalyticsSupervisor::instance())
                analytics->sendAnalyticsEvent(name);
        });
    return this;
}

void GameController::createGameView()
{
    const float width = ScreenSizeMgr::designWidth;
    const float height = ScreenSizeMgr::designHeight;
    scene = GameScene::create();
    scene->delegate = this;
    addChild(scene);

    // The blackout is added between the scene and the HUD, so that it covers the level while the
    // buttons added later stay above it. Its handlers answer true to down, move and up, which
    // keeps those touches from the scene while it is enabled.
    blackout = RectangleElement::create();
    blackout->setName(key("blackout"));
    blackout->filled = 1;
    blackout->rectColor = RGBAColor{0.0f, 0.0f, 0.0f, 0.33f};
    blackout->setSize(width, height);
    blackout->setAnchors(CENTER, CENTER);
    blackout->flags |= FLAG_TOUCHABLE | FLAG_TOUCH_HANDLERS | FLAG_ALL_TOUCHES;
    for (int32_t phase : {TOUCH_DOWN, TOUCH_MOVE, TOUCH_UP})
        blackout->addTouchHandler(phase, [](const NX::Touch&) { return true; });
    blackout->setEnabled(false);
    addChild(blackout);

    // The HUD is not autoreleased: the controller keeps its own reference beside the child list
    // and gives it back in dealloc.
    hud = GameHud::alloc()->initWith(this, scene);
    addChild(hud);
    // The host and the screen need each other. The host is made first because the pause screen
    // takes it on initialisation, and it learns of the screen right afterwards.
    pauseBanner = std::make_unique<PauseBannerHost>(
        [](BaseBanner* banner) { return PauseBannerHost::acceptsBanner(banner, isPowerUpIntroLevel()); },
        [this](const std::string& link) { onLinkPressed(link); });
    pauseScreen = PauseScreen::alloc()->initWith(this, pauseBanner.get());
    pauseScreen->autorelease();
    pauseBanner->setPauseScreen(pauseScreen);
    addChild(pauseScreen);
    if (classicResultScreen)
        resultScreen = ResultScreen::alloc()->initWith(this);
    else
        resultScreen = ResultScreenFtp::alloc()->initWith(this);
    addChild(resultScreen);
    // Popups sit in this layer at fixed POPUP_ indices. The index tells the delegate methods which
    // popup called, and lets the code see whether a slot is taken.
    popupLayer = BaseElement::createWithSize(width, height);
    addChild(popupLayer);
    debugMenu = DebugMenu::alloc()->initWithHandler([this](int32_t id) { onDebugMenuEvent(id); }, levelsMode());
    debugMenu->setEnabled(false);
    addChild(debugMenu);
    musicFader = BaseElement::createWithSize(0.0f, 0.0f);
    addMusicFaderTimelines();
    addChild(musicFader);
    hardLevelAnimation = FlashAnimation::createCopyOfResource(FL_HARD_LEVEL, true);
    // Missing art is replaced by an empty element. That has no timeline, so showHardLevelAnimation
    // runs its continuation at once and the level start does not hang.
    if (!hardLevelAnimation)
        hardLevelAnimation = BaseElement::create();
    // A reference of the controller's own, released in dealloc.
    hardLevelAnimation->retain();
    hardLevelAnimation->setAnchors(CENTER, CENTER);
    // shown only while it plays
    hardLevelAnimation->setEnabled(false);
    addChild(hardLevelAnimation);
}

void GameController::addMusicFaderTimelines()
{
    // timeline 0 takes the game music from full volume to half, timeline 1 back
    for (int32_t index = 0; index < 2; ++index) {
        // Timeline 0 computes 1.0 - progress and timeline 1 computes 0.5 + progress. As progress
        // runs from 0 to 0.5, the volume goes from 1.0 to 0.5 in the first case and from 0.5 to
        // 1.0 in the second.
        const float from = index == 0 ? 1.0f : kMusicFadeSpan;
        const float direction = index == 0 ? -1.0f : 1.0f;
        auto setVolume = [from, direction](float progress) {
            SoundMgr* sounds = SoundMgr::instance();
            ResourceMgr* resources = currentResourceMgr();
            if (sounds && resources && resources->isResourceLoaded(getGameMusicId()))
                sounds->setMusicVolume(from + direction * progress);
        };
        Timeline* fade = Timeline::createWithMaxKeyFrames(2);
        fade->addKeyFrame(KeyFrame::makeCallbacks(setVolume, nullptr, 0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 0.0f));
        fade->addKeyFrame(KeyFrame::makeCallbacks(setVolume, nullptr, kMusicFadeSpan, KeyFrame::FRAME_TRANSITION_LINEAR,
                                                  kMusicFadeSeconds));
        musicFader->addTimelineWithIndex(fade, index);
    }
}

void GameController::subscribeToAdEvents()
{
    // The buses come from a replaceable hook; with the hook empty there is nothing to subscribe
    // to. Each bus gets a handler for Failed as well as Shown, because a level frozen by
    // WillBeShown would otherwise stay frozen when the ad does not play.
    for (NX3::EventBus* bus : interstitialBuses ? interstitialBuses() : std::vector<NX3::EventBus*>{}) {
        addSubscription(bus->subscribeVoid<nxad::events::WillBeShown>([this](const nxad::events::WillBeShown&) {
            pauseForAd();
            banner(BANNER_SUSPEND);
        }));
        addSubscription(bus->subscribeVoid<nxad::events::Shown>([this](const nxad::events::Shown&) {
            resumeAfterAd();
            banner(BANNER_RESUME);
        }));
        addSubscription(bus->subscribeVoid<nxad::events::Failed>([this](const nxad::events::Failed&) {
            resumeAfterAd();
            banner(BANNER_RESUME);
        }));
    }
    if (auto bus = NX3::getEventBus()) {
        addSubscription(bus->subscribeVoid<Events::OpenInternalLink>(
            [this](const Events::OpenInternalLink& link) { onLinkPressed(link.link); }));
    }
}

void GameController::dealloc()
{
    // Set first, so that a next-level call arriving during the teardown is ignored by onNextLevel.
    destroying = true;
    GameState::instance()->removeDelegate(this);
    // The scene may outlive this controller if something else still holds it, so its pointer back
    // is cleared before anything is released.
    if (scene)
        scene->delegate = nullptr;
    if (hud)
        hud->release();
    hud = nullptr;
    if (characterIntroParams)
        characterIntroParams->release();
    characterIntroParams = nullptr;
    if (hardLevelAnimation)
        hardLevelAnimation->release();
    hardLevelAnimation = nullptr;
    // Unloads what preloadResources recorded. Clearing the record also makes the next preload draw
    // a new music track.
    for (const std::vector<int64_t>* group : preloadedGroups())
        unloadResourceGroup(currentResourceMgr(), *group);
    preloadedGroups().clear();
    Mok2View::dealloc();
}

// ---- loading and starting

bool GameController::loadScene(XMLNode* root, ZString* source)
{
    // The result screen disables the scene once its background covers it, so a new level has to
    // switch it on again.
    scene->setEnabled(true);
    debugMenu->setMapName(source);
    // the recorder names its replay files after the map
    scene->mapName = source ? source->getUtf8String() : std::string();
    // The game design is loaded before the level that is built below.
    MasterGameDesign::instance()->load();
    // the scene reads the mode for the first level's intro, its pack's background and its journals' source
    LevelNeighbours::setLevelsMode(levelsMode());
    const bool loaded = scene->loadLevel(root);
    // a level loaded for a screen change waits for its start: played before it, it could end before it
    scene->setHeld(!levelStarted);
    return loaded;
}

void GameController::levelFileLoaded(XMLNode* root, ZString* source, bool success)
{
    // The checks run in order, so loadScene sees just a non-null root from a file that loaded. A
    // failure at any of the three points ends in the same way: update takes the player to the
    // menu.
    if (!root || !success || !loadScene(root, source)) {
        NX3::log(NX3::LogLevel::Warning, "Level", "The level file %1 did not load; back to the menu",
                 source ? source->getUtf8String() : std::string("(none)"));
        // the root is opening this screen now and takes no other switch until it is done
        backToMenuPending = true;
        return;
    }
    hud->setHintsAvailable(hasHintSolution());
    if (isDebugEnabled()) {
        // Packs the filled replay slots into a bit mask: slots 0 and 2 give 1 + 4 = 5. Slots
        // outside 0 to 31 are left out, since shifting a 32-bit value by them is undefined.
        uint32_t solutions = 0;
        for (const auto& [slot, filled] : scene->getReplayAvailability()) {
            if (filled && slot >= 0 && slot < 32)
                solutions |= 1u << slot;
        }
        hud->setDebugHintColors(solutions);
    }
    NX3::log(NX3::LogLevel::Info, "Level", "loaded %1", source ? source->getUtf8String() : std::string());
    // State 2 takes its own way in, because startShopTutorial may first mark the shop tutorial as
    // seen.
    if (scene->tutorialState == 2)
        startShopTutorial();
    else
        startTutorial(scene->tutorialState);
}

void GameController::onActivated()
{
    Mok2View::onActivated();
    resultScreen->updateable = false;
    // Clears a removal asked for during an earlier showing, so that the next deactivation does not
    // take this screen down by mistake.
    removeOnDeactivate = false;
    if (prefBool("PREFS_PLAY_INTRO")) {
        // the first start shows the intro; the level starts when it closes
        writePrefsBool(key("PREFS_PLAY_INTRO"), false, true);
        // The preference is cleared before the intro opens, so leaving the game midway does not
        // bring it back. The level itself starts in onChildDeactivated, once the intro has gone.
        runPendingChildSwitch({CHILD_INTRO});
    } else {
        GameState::instance()->start();
    }
    // A goals list left over from the previous showing would keep its slot taken, and
    // showChallengeGoals refuses a taken slot.
    if (BaseElement* extra = popupLayer->getChild(POPUP_RESULT_EXTRA))
        popupLayer->removeChild(extra);
    nextLevelPending = false;
    appResume.listen();
}

void GameController::onAppResumed()
{
    InterstitialAdLogic::instance().tryShowAfterLoadInterstitial(kAfterLoadLevelLocation);
}

void GameController::onDeactivated()
{
    // From here on a newly loaded level is held again until onStart.
    levelStarted = false;
    appResume.stop();
    if (adLogicCleared)
        adLogicCleared();
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->stopAllSounds();
    if (removeOnDeactivate) {
        removeOnDeactivate = false;
        // The root is copied to a local because removing the Level child may free this controller;
        // after that call no member is touched.
        View* root = parentView;
        if (root) {
            root->removeChildView(ScreenIndex::MapPicker);
            root->removeChildView(ScreenIndex::Level);
        }
    }
}

void GameController::onChildWillActivate(int32_t index)
{
    // The intro is made on demand, just before it is activated, and an existing one is kept.
    if (index == CHILD_INTRO && !getChildView(CHILD_INTRO)) {
        IntroController* intro = IntroController::create();
        intro->initWithParent(this);
        addChildViewWithIndex(intro, CHILD_INTRO);
    }
}

void GameController::onChildDeactivated(int32_t index)
{
    switch (index) {
    case CHILD_INTRO:
        // The intro's art is unloaded as soon as it closes, and the level start that onActivated
        // put off happens here.
        removeChildView(CHILD_INTRO);
        unloadResourceGroup(currentResourceMgr(), GROUP_intro_scene);
        GameState::instance()->start();
        break;
    case CHILD_STORE:
        if (shopTutorialActive)
            hud->setPointerTarget(GameHud::POINTER_BALLOONS, false);
        removeChildView(CHILD_STORE);
        // A store opened from the pause screen returns to it, so the level stays frozen and just
        // the banners resume. Opened from the level, it unfreezes the level and restarts the
        // music.
        if (paused) {
            banner(BANNER_RESUME);
        } else {
            resumeAfterAd();
            playGameMusic();
        }
        break;
    case CHILD_DAILY_GIFT:
        removeChildView(CHILD_DAILY_GIFT);
        // Touches on this view are switched off while the next level is awaited. The move itself
        // is left to update, which waits for the root's transition to finish.
        flags &= ~FLAG_TOUCHABLE;
        nextLevelPending = true;
        break;
    default:
        break;
    }
}

void GameController::removeTutorialCaption()
{
    if (BaseElement* caption = getChildWithName(key("tutorial_caption")))
        caption->markedForRemoval = true;
}

void GameController::takeBackTutorialBalloon()
{
    // The preference is set when startTutorial lends a balloon for tutorial 4. It is cleared along
    // with the taking back, so calls from both onStart and onLeave take one balloon at most.
    if (!prefBool("PREFS_TUTORIAL_BALLOONS_LITE_PREMIUM_ACTIVE"))
        return;
    PurchaseHelper::spendAmount(item("balloons"), 1);
    writePrefsBool(key("PREFS_TUTORIAL_BALLOONS_LITE_PREMIUM_ACTIVE"), false);
}

void GameController::reloadLevelFile(StartReason reason)
{
    auto* picker =
        parentView ? dynamic_cast<ZMapPickerView*>(parentView->getChildView(ScreenIndex::MapPicker)) : nullptr;
    // The map picker owns the level files; without it the loaded scene is kept. START_AFTER_LEAVE
    // matches neither case below and also keeps the scene. Stepping to the next map happens just
    // in levels mode 2.
    if (!picker)
        return;
    if (reason == START_PLAIN || reason == START_AFTER_STOP_5 || reason == START_HINT_PLAYBACK)
        picker->reloadCurrentMap();
    else if (reason == START_NEXT_LEVEL && levelsMode() == 2)
        picker->loadNextMap();
}

void GameController::onStart(StartReason reason)
{
    GameState* state = GameState::instance();
    // an end asked for the level that just ended would end the new one too
    requestedEnd = nullptr;
    levelStarted = true;
    scene->setHeld(false);
    takeBackTutorialBalloon();
    state->resetLevelCounters();
    shopTutorialActive = false;
    removeTutorialCaption();
    const int32_t pack = getCurrentPack();
    const int32_t level = getCurrentLevel();
    // Extra levels leave the last played place and the map position untouched, so these go on
    // pointing at the regular packs.
    if (!isCurrentPackExtraLevels()) {
        setLastPlayedPackAndLevel(LevelRef{pack, level});
        setGubboPlace(LevelRef{pack, level});
    }
    // The mode of the previous attempt is dropped before the file is reloaded. A hint playback
    // sets its mode again further down.
    setPowerUpMode(0);
    reloadLevelFile(reason);
    // This also unfreezes the scene and the HUD, so whatever has to freeze the level for this
    // start must come after it.
    hidePanels(true);
    paused = false;
    if (pauseOnStart) {
        pauseOnStart = false;
        state->pause();
    }
    if (state->getGameMode() == 1)
        fruitChallengeBookkeeping();
    // An exact match, not a threshold: the question is raised at the start that finds the count at
    // 2 and not again at 3 or 4.
    if (prefInt("PREFS_LOSE_SEQUENCE_COUNTER") == 2 && shopTutorialDue())
        shopTutorialPending = true;
    hud->onLevelStart();
    // The gift is just noted here; update shows it when no hard-level badge is playing and no
    // popup goes before it.
    if ((reason == START_PLAIN || reason == START_AFTER_LEAVE) && hintGiftDue())
        hintGiftOffer = true;
    else if (reason == START_AFTER_STOP_5)
        scene->startRecording();
    else if (reason == START_HINT_PLAYBACK) {
        // the scene's hint mode starts the playback
        setPowerUpMode(kHintReplayMode);
        hud->selectPowerUp(GameHud::USE_HINT);
        state->usePowerUp(kHintPowerUp);
    }
    // Sorts the start for later reports: 2 after a restart from the pause screen or the HUD, 1
    // after a loss, 3 for a hint playback, 0 for the rest. The stop reason is looked at first, so
    // it wins over the playback.
    const int32_t stopReason = state->getStopReason();
    if (stopReason >= STOP_PAUSE_SCREEN && stopReason <= STOP_HUD)
        startKind = 2;
    else if (stopReason == STOP_AFTER_LOSS)
        startKind = 1;
    else
        startKind = reason == START_HINT_PLAYBACK ? 3 : 0;
    // Forgotten once used, so that a later start without a stop is not classed by this one.
    state->setStopReason(-1);
    banner(BANNER_GAMEPLAY_STARTED);
    hud->refreshTimerOnce();
    if (hardLevelAnimationPlaying) {
        // a start while the badge plays drops it and its continuation
        hardLevelAnimationPlaying = false;
        hardLevelAnimation->stopTimeline(0);
        hardLevelAnimation->setEnabled(false);
    }
    // A hard level entered from outside plays its badge with the level frozen. The first frame is
    // raised in the continuation, so the offers tied to it wait until the badge has gone.
    if (reason == START_AFTER_LEAVE && isHardLevel()) {
        pauseForAd();
        showHardLevelAnimation([this] {
            resumeAfterAd();
            firstFramePending = true;
        });
    } else {
        firstFramePending = true;
    }
    logEvent("LevelStarted");
    post(Events::Game::LevelStarted{pack, level, state->getGameMode()});
}

void GameController::update(float delta)
{
    // Carries out what other methods have put off. The leave, menu and end requests return at
    // once, because the screen may be on its way out after them. The chain below takes one branch
    // per update, so two popups or offers do not open together.
    Mok2View::update(delta);
    // Armed by feedRestartHintTrigger and used up at the first frame of the next start, whether or
    // not the level's status lets the hint button play its animation.
    if (restartHintTrigger.armed && firstFramePending) {
        if (getLevelStatus(getCurrentPack(), getCurrentLevel()) != 1)
            hud->playHintAnimation();
        restartHintTrigger.armed = false;
    }
    if (pendingLeaveKind >= 0 && !rootTransitionActive()) {
        const int32_t kind = pendingLeaveKind;
        // Cleared before the call, because onLeave may set it again when the root is still
        // changing screens.
        pendingLeaveKind = -1;
        onLeave(kind);
        return;
    }
    if (backToMenuPending && !rootTransitionActive()) {
        backToMenuPending = false;
        switchToChild(ScreenIndex::Menu, nullptr);
        return;
    }
    if (requestedEnd) {
        // Moved out and cleared before it runs, so an end that asks for another one does not have
        // its request wiped afterwards.
        const std::function<void()> end = std::move(requestedEnd);
        requestedEnd = nullptr;
        end();
        return;
    }
    if (restartAfterLossPending) {
        // Stays pending until the root and the child views are idle. While it waits, the offers
        // further down the chain are held back.
        if (mayRestartAfterLoss()) {
            restartAfterLossPending = false;
            GameState::instance()->stop(STOP_AFTER_LOSS);
        }
    } else if (nextLevelPending && !rootTransitionActive() && !glRebuilding()) {
        nextLevelPending = false;
        GameState::instance()->nextLevel();
    } else if (characterIntroPending && !hardLevelAnimationPlaying) {
        showCharacterIntro();
    } else if (pendingPowerupPopupKind != 0 && !hardLevelAnimationPlaying &&
               (pendingPowerupPopupKind != kHintPowerUp || firstFramePending)) {
        showPowerupPopup();
    } else if (replayHintOffer && firstFramePending) {
        replayHintOffer = false;
        openStore(isHardLevel() ? "game_hard_level" : "game_replay_hint", 3, 0, 0);
    } else if (hintGiftOffer && !hardLevelAnimationPlaying) {
        runHintGift();
    } else if (firstFramePending) {
        firstFrameOffers();
    }
    // Cleared in the same update whichever branch ran. If an intro or a popup took the first
    // frame, firstFrameOffers is not called for this start.
    if (firstFramePending) {
        firstFramePending = false;
        logEvent("GameFirstFrameUpdated");
        post(Events::Game::GameFirstFrameUpdated{});
    }
}

bool GameController::glRebuilding()
{
    // the next level's snapshot would draw into a context that is not there yet
    NX::Application* application = NX::Application::instance();
    // Without an application object nothing is rebuilding, and the answer is false.
    return application && application->isRebuilding();
}

bool GameController::rootTransitionActive() const
{
    return parentView && parentView->isTransitionActive();
}

bool GameController::isChildViewActive() const
{
    return activeChildView != nullptr;
}

bool GameController::mayRestartAfterLoss() const
{
    // the root takes no restart while it changes screens
    return !isChildViewActive() && !rootTransitionActive();
}

void GameController::fruitChallengeBookkeeping()
{
    const LevelRef current{getCurrentPack(), getCurrentLevel()};
    if (!validLevel(current.pack, current.level))
        return;
    const int32_t number = getLevelNumber(current) + 1;
    // Counts repeats of one fruit level: its first start stores 0, the second 1, the third 2.
    // Starting another one resets the count and takes 1 off the wait before the power-ups popup.
    if (prefInt("PREFS_LAST_FRUIT_MISSION") == number) {
        writePrefsInt(key("PREFS_USE_POWERUP_COUNTER"), prefInt("PREFS_USE_POWERUP_COUNTER") + 1);
    } else {
        writePrefsInt(key("PREFS_LAST_FRUIT_MISSION"), number);
        writePrefsInt(key("PREFS_USE_POWERUP_COUNTER"), 0);
        writePrefsBool(key("PREFS_FRUIT_MISSION_COMPLETED_OR_POWERUPS"), false);
        writePrefsInt(key("PREFS_FRUIT_MISSION_BEFORE_POPUP"), prefInt("PREFS_FRUIT_MISSION_BEFORE_POPUP") - 1);
    }
    const bool done = isLevelModeDone(current.pack, current.level, 1);
    const int32_t counter = prefInt("PREFS_USE_POWERUP_COUNTER");
    // On the third start of an unfinished level, with no power-up used, the popup is due if the
    // wait has run down. The wait then goes back to 3, and it takes three changes of fruit level,
    // 3 to 2 to 1 to 0, before the next one.
    if (prefInt("PREFS_FRUIT_MISSION_BEFORE_POPUP") < 1 && counter == 2 &&
        !prefBool("PREFS_FRUIT_MISSION_COMPLETED_OR_POWERUPS") && !done) {
        usePowerupsPopupPending = true;
        writePrefsInt(key("PREFS_FRUIT_MISSION_BEFORE_POPUP"), 3);
    }
    // The fruit tutorial comes one start earlier, on the first repeat.
    if (!done && counter == 1 && !prefBool("PREFS_FRUIT_MISSION_TUTORIAL_SHOWN"))
        fruitTutorialPending = true;
    if (Preferences::instance)
        Preferences::instance->savePreferences();
}

bool GameController::shopTutorialDue()
{
    // Due when the player has used up these power-ups: none left in stock or unlimited, and at
    // least one used before. Two bombs used and none left of the three kinds qualifies from level
    // index 10 on; a single teleport in stock does not.
    int32_t used = 0;
    for (const char* name : {"bombs", "teleports", "balloons"}) {
        ZString* counter = item(name);
        if (PurchaseHelper::isUnlimited(counter) || PurchaseHelper::getItemCount(counter) > 0)
            return false;
        used += PurchaseHelper::getUsedCount(counter);
    }
    return used > 0 && getCurrentLevel() >= 10 && !prefBool("PREFS_TUTORIAL_SHOP_SHOWN_FTP");
}

void GameController::firstFrameOffers()
{
    // Tries the offers by rank: the fruit tutorial, the power-ups popup, the shop tutorial and
    // last the extra hint. The ones that show something return, so a single offer appears per
    // first frame.
    const bool fruitMode = GameState::instance()->getGameMode() == 1;
    if (fruitMode && fruitTutorialPending) {
        // A hint playback is no time for the tutorial. The pending flag stays set, so the tutorial
        // can come at a later start.
        if (getPowerUpMode() == kHintReplayMode)
            return;
        usePowerupsPopupPending = false;
        writePrefsBool(key("PREFS_FRUIT_MISSION_TUTORIAL_SHOWN"), true);
        // The starting gift is handed out once. A player who already had it goes straight to the
        // highlighted buttons without the popup.
        if (prefBool("PREFS_INITIAL_POWERUPS_INCREASE")) {
            hud->expandPowerList();
            hud->setPowerUpState(true, false);
            return;
        }
        for (int32_t kind : {PurchaseHelper::KindBalloon, PurchaseHelper::KindBomb, PurchaseHelper::KindTeleport}) {
            // Indexed by the kind, so the names have to stay in the order of PurchaseHelper's kind
            // numbers; the empty ones fill slots this loop does not ask for.
            static const char* const items[] = {"", "", "balloons", "hints", "teleports", "bombs"};
            PurchaseHelper::addAmount(item(items[kind]), PurchaseHelper::getTutorialGiftAmount(kind),
                                      kGainReasonTutorial, false);
        }
        writePrefsBool(key("PREFS_INITIAL_POWERUPS_INCREASE"), true, true);
        showPowerupsTutorialPopup();
        return;
    }
    if (fruitMode && usePowerupsPopupPending) {
        usePowerupsPopupPending = false;
        Mok2Popup* popup = PopupFactory::createUsePowerupsPopup(this);
        popupLayer->addChildWithIndex(popup, POPUP_USE_POWER_UPS);
        popup->playShowTimeline();
        // The scene stops behind the popup, and popupDismissed sets it going again for this slot.
        // Popups that freeze the level this way need a case there.
        frozen = true;
        scene->updateable = false;
        hud->expandPowerList();
        return;
    }
    if (shopTutorialPending) {
        startDimmedShopTutorial();
        return;
    }
    // the extra-hint offer waits for a first frame that no tutorial took
    if (const int32_t offer = extraHintsLogic ? extraHintsLogic->getAvailableHint() : 0)
        showExtraHintsPopup(offer);
}

void GameController::showPowerupsTutorialPopup()
{
    // Dismissing this popup is what opens the power list and turns the blackout on, in
    // popupDismissed; the next touch is then limited to the power-up buttons.
    Mok2Popup* popup = PopupFactory::createPowerupsTutorialPopup(this);
    popupLayer->addChildWithIndex(popup, POPUP_POWER_UPS_TUTORIAL);
    popup->playShowTimeline();
    frozen = true;
    scene->updateable = false;
}

void GameController::showChallengeGoals()
{
    // one list at a time in its slot: a slot still taken (the list closing) is not overwritten
    if (popupLayer->getChild(POPUP_RESULT_EXTRA))
        return;
    Mok2Popup* popup = PopupFactory::createLevelChallengePopup(GameState::instance()->currentChallenge());
    popupLayer->addChildWithIndex(popup, POPUP_RESULT_EXTRA);
    popup->playShowTimeline();
}

void GameController::startDimmedShopTutorial()
{
    // the HUD dims all but the store button, which ends the tutorial, once the blackout has faded in
    blackout->setEnabled(true);
    // Points into the blackout itself. The timeline using it hangs on the same element, so the
    // pointer stays valid for as long as the timeline runs.
    float* alpha = &blackout->rectColor.a;
    Timeline* dim = Timeline::createWithMaxKeyFrames(3);
    dim->addKeyFrame(KeyFrame::makeFloatRefs(alpha, 0.0f, nullptr, 0.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    dim->addKeyFrame(KeyFrame::makeFloatRefs(alpha, 0.0f, nullptr, 0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, kShopDimDelay));
    dim->addKeyFrame(
        KeyFrame::makeFloatRefs(alpha, kShopDimAlpha, nullptr, 0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, kShopDimFade));
    dim->addKeyFrame(KeyFrame::makeCallbacks(nullptr, nullptr, 0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 0.0f));
    dim->addKeyFrame(KeyFrame::makeCallbacks(nullptr,
        [this](float) {
            // Asked again when the callback fires at 0.7 s: had the tutorial ended before, locking
            // the HUD to the store button would leave the player stuck.
            if (shopTutorialPending)
                hud->setStoreTutorialLock(true);
        },
        0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, kShopDimDelay + kShopDimFade));
    blackout->addTimelineWithIndex(dim, 0);
    blackout->playTimeline(0);
}

void GameController::showHardLevelAnimation(std::function<void()> continuation)
{
    // The flag says that the continuation is still owed. onStart clears it to drop a running
    // badge, and finish then does nothing, so the old continuation cannot unfreeze a newer start.
    hardLevelAnimationPlaying = true;
    hardLevelAnimation->setEnabled(true);
    Timeline* badge = hardLevelAnimation->getTimeline(0);
    auto finish = [this, continuation = std::move(continuation)](Timeline*) {
        if (!hardLevelAnimationPlaying)
            return;
        hardLevelAnimationPlaying = false;
        hardLevelAnimation->setEnabled(false);
        continuation();
    };
    // Without a timeline the continuation runs before this method returns, so callers must be
    // ready for it at once.
    if (!badge) {
        finish(nullptr);
        return;
    }
    badge->onFinished = finish;
    hardLevelAnimation->playTimeline(0);
}

void GameController::showCharacterIntro()
{
    characterIntroPending = false;
    // Keeps restarts of the same level from showing the intro again; leaveForNextLevel clears it.
    // The level is frozen later, when the popup reports its start through characterIntroStarted.
    characterIntroShown = true;
    CharacterIntroPopup* popup = CharacterIntroPopup::alloc()->initWith(characterIntroParams);
    popup->introDelegate = this;
    popupLayer->addChildWithIndex(popup, POPUP_CHARACTER_INTRO);
}

void GameController::showPowerupPopup()
{
    const int32_t kind = pendingPowerupPopupKind;
    if (kind < 1 || kind > 5)
        return;
    // Cleared before the slot is checked, so a request that finds a popup already open is dropped
    // and not saved up.
    pendingPowerupPopupKind = 0;
    if (popupLayer->getChild(POPUP_POWER_UP))
        return;
    PowerupPopup* popup = PowerupPopup::alloc()->initWith(kind);
    popup->autorelease();
    popup->delegate = this;
    popupLayer->addChildWithIndex(popup, POPUP_POWER_UP);
}

void GameController::runHintGift()
{
    hintGiftOffer = false;
    PurchaseHelper::addAmount(item("hints"), kHintGiftAmount, kGainReasonTutorial, false);
    // This preference makes hintGiftDue answer false from now on, so the gift is given once.
    writePrefsBool(key("PREFS_HINTS_GIFT_PASSED"), true, true);
    showGiftPopup(kHintGiftPopupKind);
}

void GameController::showGiftPopup(int32_t kind)
{
    PowerGiftPopup* popup = PowerGiftPopup::alloc()->initWith(kind);
    // Nothing has been frozen yet at this point, so a gift that cannot be made leaves the level
    // running.
    if (!popup)
        return;
    popup->autorelease();
    popup->delegate = this;
    popup->setName(key("giftPopup"));
    popupLayer->addChildWithIndex(popup, POPUP_GIFT);
    popup->playShowTimeline();
    frozen = true;
    scene->updateable = false;
}

void GameController::showExtraHintsPopup(int32_t kind)
{
    ExtraHintsPopup* popup = ExtraHintsPopup::showForKind(kind);
    if (!popup)
        return;
    // Frozen only after a popup was really made. The result callback unfreezes, so a kind without
    // a popup must not get this far.
    pauseForAd();
    popup->setResultCallback([this](ExtraHintsPopup::Result result) {
        if (result == 2)
            openStore("extra_hints_popup", 3, 0, 0);
        else if (result == 1)
            hud->playHintAnimation();
        resumeAfterAd();
    });
}

// ---- freezing, panels, pause

void GameController::pauseForAd()
{
    // The flag makes onPause refuse, while the lines below stop touches and updates of scene and
    // HUD. Setting it twice changes nothing.
    frozen = true;
    scene->flags &= ~FLAG_TOUCHABLE;
    scene->updateable = false;
    hud->flags &= ~FLAG_TOUCHABLE;
    hud->updateable = false;
}

void GameController::resumeAfterAd()
{
    // The freeze is not counted: one call here undoes however many calls of pauseForAd came
    // before, so nested freezes end with the first resume.
    frozen = false;
    scene->flags |= FLAG_TOUCHABLE;
    scene->updateable = true;
    hud->flags |= FLAG_TOUCHABLE;
    hud->updateable = true;
}

void GameController::showPanel(int32_t kind)
{
    // Kind 0 is the debug menu, 2 the result screen, and other values open the pause screen. All
    // of them freeze the level at the end.
    if (kind == 0) {
        debugMenu->setEnabled(true);
    } else if (kind == 2) {
        resultScreen->setEnabled(true);
    } else {
        // The promotion is set up before the first showing only; later ones tell the screen
        // through the same flag that it has been seen.
        if (!pauseScreenShownBefore)
            pauseScreen->setUpPromoBanner();
        pauseScreen->show(GameState::instance()->currentChallenge(), pauseScreenShownBefore);
        pauseScreenShownBefore = true;
        banner(BANNER_GAMEPLAY_PAUSED);
        pauseRequested = false;
        if (SoundMgr* sounds = SoundMgr::instance()) {
            sounds->stopMusic();
            sounds->stopAllSounds();
        }
    }
    pauseForAd();
}

void GameController::hidePanels(bool instant)
{
    // Also runs at the start of a level, when no panel may be open, so the result screen is told
    // to hide just when it is enabled. It ends by unfreezing the level, and restarts the music if
    // sound effects are on.
    pauseScreen->hide(instant);
    if (resultScreen->isEnabled())
        resultScreen->hide();
    resultScreen->setEnabled(false);
    debugMenu->setEnabled(false);
    resumeAfterAd();
    pauseRequested = false;
    SoundMgr* sounds = SoundMgr::instance();
    if (sounds && sounds->isEnabled(kSoundEffectsBit))
        playGameMusic();
}

bool GameController::isResultScreenVisible() const
{
    return resultScreen->isEnabled();
}

void GameController::onPause()
{
    // The pause is refused while something else holds the level: an intro, a tutorial, the store,
    // an overlay or an earlier freeze. Such a request is dropped, not saved up.
    const bool introPlaying = getChildView(CHILD_INTRO) != nullptr;
    const bool storeOpen = activeChildView && activeChildView == getChildView(CHILD_STORE);
    if (paused || introPlaying || scene->tutorialState != 0 || storeOpen || getOverlay() || frozen)
        return;
    // A character intro that is waiting, or is open but has not frozen the level yet, makes the
    // pause a note in pauseRequested; popupDismissed acts on it. An intro already marked for
    // removal no longer counts.
    BaseElement* intro = popupLayer->getChild(POPUP_CHARACTER_INTRO);
    if ((!intro || intro->markedForRemoval) && !characterIntroPending) {
        paused = true;
        showPanel(1);
        scene->releaseSnails();
        scene->flags &= ~FLAG_TOUCHABLE;
    } else {
        pauseRequested = true;
    }
}

void GameController::onResume()
{
    paused = false;
    scene->flags |= FLAG_TOUCHABLE;
    // the pause stopped every sound: the level's loops come back before the music does
    SoundMgr* sounds = SoundMgr::instance();
    if (sounds && sounds->isEnabled(kSoundEffectsBit))
        LoopingSounds::instance()->replayAll();
    // Unfreezes the scene and HUD and hides the pause screen with its animation, where a level
    // start hides it instantly.
    hidePanels(false);
}

bool GameController::onKeyDown(int32_t key)
{
    if (key != kBackKey)
        return Mok2View::onKeyDown(key);
    // An open child view gets the back key first. Otherwise the key goes back from the result
    // screen, resumes from the pause screen, or pauses the level; in a tutorial or character intro
    // it just sounds.
    if (activeChildView)
        return activeChildView->onKeyDown(key);
    playTapSound();
    if (scene->tutorialState == 0 && !popupLayer->getChild(POPUP_CHARACTER_INTRO)) {
        if (isResultScreenVisible())
            onResultScreenEvent(ResultScreenFtp::BACK);
        else if (paused)
            onPauseScreenEvent(PauseScreen::RESUME);
        else
            onHudEvent(GameHud::PAUSE);
    }
    return true;
}

// ---- leaving and restarting

void GameController::switchToMap()
{
    // Tells the map by a "1" or "0" whether to open on the extra levels, so that the player
    // returns to the list the level came from.
    ZDictionary* parameters = ZDictionary::create();
    parameters->setObjectForKey(key(isCurrentPackExtraLevels() ? "1" : "0"), key("OpenExtraLevelsScreen"));
    switchToChild(ScreenIndex::Map, parameters);
}

void GameController::onLeave(int32_t kind)
{
    // Kinds 1 to 3 are kept for update while the root is busy. Kind 0, the way out of the pause
    // screen, is not kept: it posts its report and goes on to the map below.
    if (kind >= 1 && kind <= 3 && rootTransitionActive()) {
        // the root refuses the switch while a restart's screen change runs; marked for removal without it, this
        // screen would be freed under that change
        pendingLeaveKind = kind;
        return;
    }
    takeBackTutorialBalloon();
    SoundMgr* sounds = SoundMgr::instance();
    if (kind == 0) {
        postLevelCompleted(4);
    } else if (kind == 3) {
        // The current level moves on before ProgressSettled is posted, so its listeners see the
        // new place.
        if (levelsMode() == 1) {
            moveToNextLevel();
            post(Events::Game::ProgressSettled{});
        }
        removeOnDeactivate = true;
        // A due outro is reached through the map. Outside levels mode 1 the same screen is
        // activated again, and in mode 1 the compass transition leads to the map.
        if (prefBool("PREFS_SHOULD_PLAY_OUTRO"))
            switchToMap();
        else if (levelsMode() != 1)
            restartLevelScreen();
        else if (ScreenSwitcher* root = ScreenSwitcher::root())
            root->switchToChildThroughCompass(ScreenIndex::Map, nullptr);
        return;
    } else if (kind != 1 && kind != 2) {
        return;
    }
    removeOnDeactivate = true;
    if (sounds)
        sounds->stopAllSounds();
    switchToMap();
    if (kind == 1 || kind == 2)
        post(Events::Game::ProgressSettled{});
}

void GameController::feedRestartHintTrigger(int32_t reason)
{
    if (isPowerUpIntroLevel())
        return;
    if (reason == STOP_PAUSE_SCREEN || reason == STOP_HUD || reason == STOP_AFTER_LOSS) {
        // Three restarts arm the animation: the first two raise the count to 1 and 2, and the
        // third finds it above 1, arms it and starts over from 0. A restart from the result screen
        // with two stars or fewer arms it at once.
        if (restartHintTrigger.count > 1) {
            restartHintTrigger.armed = true;
            restartHintTrigger.count = 0;
        } else {
            ++restartHintTrigger.count;
        }
    } else if (reason == STOP_RESULT_SCREEN && GameState::instance()->getStars() <= 2) {
        restartHintTrigger.armed = true;
    }
}

void GameController::onStop(int32_t reason)
{
    NX3::log(NX3::LogLevel::Info, "Level", "LevelRestarted {%1, %2, %3}", reason, getCurrentPack(), getCurrentLevel());
    // The reports and the trigger below come before the early return, so a stop is reported even
    // when no restart follows from here.
    post(Events::Game::LevelRestarted{reason, getCurrentPack(), getCurrentLevel()});
    if (reason == STOP_PAUSE_SCREEN || reason == STOP_HUD)
        postLevelCompleted(2);
    feedRestartHintTrigger(reason);
    if (rootTransitionActive() || reason > STOP_HINT_REPLAY)
        return;
    // Restarts from the pause screen or the HUD and after a loss cost energy and count towards the
    // losses. Other restarts, such as STOP_FREE and the hint replay, pass this block by.
    if (reason >= STOP_PAUSE_SCREEN && reason <= STOP_AFTER_LOSS) {
        EnergyHelper::spendEnergyForLevel();
        writePrefsInt(key("PREFS_LOSE_SEQUENCE_COUNTER"), prefInt("PREFS_LOSE_SEQUENCE_COUNTER") + 1);
    }
    restartLevelScreen();
}

void GameController::requestEnd(std::function<void()> end)
{
    // the level the player leaves reports no loss of its own, such as the end of a sad clip
    scene->closeLevel();
    // There is room for one end: a later request replaces an earlier one that update has not
    // carried out yet. onStart clears what is left.
    requestedEnd = std::move(end);
}

void GameController::restartLevelScreen()
{
    // Makes loadScene hold the reloaded level until its onStart. Activating the index of this very
    // screen is what starts the level over.
    levelStarted = false;
    if (parentView)
        parentView->activateChild(ScreenIndex::Level);
}

void GameController::onStopWithoutEnergy(int32_t flag)
{
    if (flag == 0)
        GameState::instance()->leaveLevel(2);
}

// ---- the end of a level

void GameController::postLevelCompleted(int32_t result)
{
    // The result is 0 for a win, 1 for a loss, 2 for a restart from the pause screen or HUD, 3 for
    // a win on a hint playback and 4 for leaving from the pause screen. The ropes are counted in
    // the scene, so this must run before the scene is replaced.
    const Events::Game::LevelCompleted completed{result, startKind, scene->getRopesCut()};
    NX3::log(NX3::LogLevel::Info, "Level", "LevelCompleted {%1, %2, %3}", completed.result, completed.startKind,
             completed.ropesCut);
    post(completed);
}

void GameController::onCandyEaten()
{
    hud->stopTimer();
    // Whole seconds, rounded up: 12.1 s counts as 13. The time is set before the rule below asks
    // whether the challenge is fulfilled.
    GameState::instance()->currentChallenge().setElapsedTime(static_cast<int32_t>(std::ceil(scene->getTime())));
    if (!fruitTutorialLossRule())
        banner(BANNER_CANDY_EATEN);
}

bool GameController::fruitTutorialLossRule() const
{
    // In fruit mode, a player who has not had the fruit tutorial yet does not win without meeting
    // the challenge: onWin turns the attempt into a loss, so the restart can bring the tutorial.
    const LevelChallenge& challenge = GameState::instance()->currentChallenge();
    return GameState::instance()->getGameMode() == 1 && !challenge.isFulfilled() && !challenge.isAlreadyCompleted() &&
           (fruitTutorialPending || !prefBool("PREFS_FRUIT_MISSION_TUTORIAL_SHOWN"));
}

void GameController::onWin()
{
    // Scores count towards progress just in levels mode 1 with a real pack and level; the scoring
    // gets that as a flag and reports it back in outcome.counted.
    const LevelWin::Result win = LevelWin::score({getCurrentPack(), getCurrentLevel(), scene->getTime(),
                                                  scene->getRopesCut(),
                                                  levelsMode() == 1 && validLevel(getCurrentPack(), getCurrentLevel()),
                                                  friendScores});
    // the prompt counts every won level, the developer's pack modes too
    if (rateMeLevelWon)
        rateMeLevelWon();
    post(Events::Game::LevelWon{win.outcome});
    // Levels that do not count post no completion and bring no coins. A win on a start made for a
    // hint playback is reported as 3 instead of 0.
    if (win.outcome.counted) {
        // reports see the level won before the coins it brought
        postLevelCompleted(startKind == 3 ? 3 : 0);
        if (win.outcome.coins > 0)
            addCoins(win.outcome.coins, win.gainReason, kFreeCoins);
    }
    // Asked after the score has been worked out and posted. The attempt goes on as a loss from
    // here, so no result screen appears.
    if (fruitTutorialLossRule()) {
        onLose();
        return;
    }
    showWin(win);
}

void GameController::showWin(const LevelWin::Result& win)
{
    // A win ends the run of losses that the shop tutorial and the hint gift look at.
    writePrefsInt(key("PREFS_LOSE_SEQUENCE_COUNTER"), 0);
    playMusicFader(0);
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->stopAllSounds();
    // Extra levels have no result screen: progress is settled and the screen leaves for the map
    // right away.
    if (isCurrentPackExtraLevels()) {
        post(Events::Game::ProgressSettled{});
        GameState::instance()->leaveLevel(1);
        return;
    }
    resultScreen->setEnabled(true);
    pauseForAd();
    // The last argument is true when no hint can be offered, either because the level has no
    // recorded solution or because it is the power-up intro level.
    resultScreen->onShowWith(win.recordImproved, win.newBestStars, win.outcome.time, win.timeScore, win.starScore,
                             !(hasHintSolution() && !isPowerUpIntroLevel()));
    // a first showing of the sibling game's promotion comes after this result screen; the cloud save asks another time
    if (promptCloudMerge && (!IronfrayBannerSystem::isCrossPromoAvailable() || IronfrayCrossPromo::wasAlreadyShown()))
        promptCloudMerge();
    // a new player is asked to sign in to the game service only once the first levels are behind them
    if (!gameServiceChosen() && prefBool("PREFS_IS_FIRST_LAUNCH") && win.outcome.level >= 2)
        chooseGameService();
}

std::vector<int32_t> GameController::socialFriendScores(int32_t pack, int32_t level)
{
    std::vector<int32_t> scores;
    FacebookNetworkManager* network = FacebookNetworkManager::instance();
    // Logged out, the list is empty. Friends without progress data are left out, but a score of 0
    // from existing data goes in.
    if (!network->isLoggedIn())
        return scores;
    ZArray<FacebookPlayer>* friends = network->friends();
    for (int32_t i = 0; friends && i < friends->count(); ++i) {
        FacebookPlayer* player = friends->objectAtIndex(i);
        if (ProgressData* progress = player ? player->progressData() : nullptr)
            scores.push_back(progress->levelScore(pack, level));
    }
    return scores;
}

void GameController::reportSocialProgressData(int32_t pack, int32_t level)
{
    SocialProgressProvider::instance()->reportProgressDataInternal(pack, level);
}

void GameController::promptCloudMergeIfNeeded()
{
    Mok2CloudAccessor::instance()->promptMergeIfNeeded();
}

void GameController::onLose()
{
    postLevelCompleted(1);
    // Mode 1 makes sure the restart follows with or without an ad. When the ad ends while the root
    // or a child view is busy, the restart is left to update, which repeats the same check.
    processAdAndContinue(0,
        [this] {
            post(Events::Game::LevelLost{});
            if (mayRestartAfterLoss())
                GameState::instance()->stop(STOP_AFTER_LOSS);
            else
                restartAfterLossPending = true;
        },
        1);
}

void GameController::onNextLevel()
{
    if (destroying)
        return;
    // the game state tells its listeners from inside its own update: the level is left at the next one
    scheduleCallback([this] { leaveForNextLevel(); }, 0.0f, false);
}

void GameController::leaveForNextLevel()
{
    // Losses, the restart trigger and the intro mark belong to the level being left, so they start
    // afresh for the next one.
    writePrefsInt(key("PREFS_LOSE_SEQUENCE_COUNTER"), 0);
    restartHintTrigger = RestartHintTrigger{};
    characterIntroShown = false;
    // The picture for the compass transition is taken while the finished level is still on screen.
    if (ScreenSwitcher* root = ScreenSwitcher::root())
        root->snapshotForCompass(getActiveViewOrSelf());
    // the provider reads pack or level -1 as "every level"; an extra-levels pack has no entity to send
    if (reportSocialProgress)
        reportSocialProgress(getCurrentPack(), getCurrentLevel());
    // Comes last, because onLeave moves the current level on for kind 3, while the report above
    // needs the level that was just finished.
    GameState::instance()->leaveLevel(3);
}

void GameController::onResultScreenEvent(int32_t id)
{
    GameState* state = GameState::instance();
    if (id >= ResultScreenFtp::PLAY_NORMAL && id <= ResultScreenFtp::RESTART_CHALLENGE) {
        playMusicFader(1);
        auto action = [this, id] { onStartOrRestartLevel(id); };
        // With a medal tutorial pending the choice is carried out directly; otherwise an ad or the
        // rating prompt may come first.
        if (state->isMedalTutorialPending()) {
            state->setMedalTutorialPending(false);
            requestEnd(action);
        } else {
            processResultAction(action);
        }
        return;
    }
    switch (id) {
    case ResultScreenFtp::NEXT: {
        const int32_t pack = getCurrentPack();
        const int32_t level = getCurrentLevel();
        const bool firstLevels = pack == 0 && level <= 2;
        DailySpinFtpConfig* gift = DailySpinFtpConfig::instance();
        const auto rewards = NX3::Services::instance()->get<DailyRewardScreens>();
        // The daily gift goes before the next level, but not on the first three levels of pack 0
        // or in the first launch. It is disabled before it is shown, so it comes once; its closing
        // sets nextLevelPending, which is why this branch returns without moving on.
        if (levelsMode() == 1 && !firstLevels && !prefBool("PREFS_IS_FIRST_LAUNCH") && gift->isEnabled() && rewards) {
            gift->setEnabled(false);
            loadResourceGroupNow(currentResourceMgr(), GROUP_daily_spin);
            View* screen = rewards->createDailyGift();
            screen->initWithParent(this);
            addChildViewWithIndex(screen, CHILD_DAILY_GIFT);
            activateChild(CHILD_DAILY_GIFT);
            return;
        }
        if (validLevel(pack, level) && level > 0) {
            if (ScreenSwitcher* root = ScreenSwitcher::root())
                root->requestPushRegistration();
        }
        processResultAction([] { GameState::instance()->nextLevel(); });
        playMusicFader(1);
        break;
    }
    case ResultScreenFtp::BACK:
        processRateMeAndContinue([this] { requestEnd([] { GameState::instance()->leaveLevel(1); }); }, 1);
        break;
    case ResultScreenFtp::HINT:
        // Meets the threshold of 3 in hintGiftDue, so a player without hints who asks for one
        // after a win can receive the gift without three losses.
        writePrefsInt(key("PREFS_LOSE_SEQUENCE_COUNTER"), 3);
        useHint(true);
        playMusicFader(1);
        break;
    case ResultScreenFtp::GOALS:
        showChallengeGoals();
        break;
    case ResultScreenFtp::BACKGROUND_SHOWN:
        // The level is fully covered by now, so it need not stay on; loadScene enables it again.
        scene->setEnabled(false);
        break;
    default:
        break;
    }
}

void GameController::onStartOrRestartLevel(int32_t id)
{
    GameState* state = GameState::instance();
    // The play ids are the game modes themselves and the restart ids are the same modes counted
    // from RESTART_NORMAL, so RESTART_NORMAL + 1 restarts in mode 1. Playing activates the screen
    // anew without a stop reason, while restarting goes through stop and is reported.
    if (id <= ResultScreenFtp::PLAY_CHALLENGE) {
        state->setGameMode(id);
        restartLevelScreen();
    } else {
        state->setGameMode(id - ResultScreenFtp::RESTART_NORMAL);
        state->stop(STOP_RESULT_SCREEN);
    }
}

bool GameController::processAdAndContinue(int32_t adEvent, std::function<void()> continuation, int32_t mode)
{
    // True means that the ad logic took over and holds the continuation. With an answer of 3 or
    // more nothing was shown: mode 1 then runs the continuation here, while mode 0 leaves it to
    // the caller. The continuation must not be run again after a true.
    const int32_t answer = adLogic ? adLogic(adEvent, continuation) : kNoAdAction;
    if (answer < kNoAdAction)
        return true;
    if (mode == 1)
        continuation();
    return false;
}

bool GameController::processRateMeAndContinue(std::function<void()> continuation, int32_t mode)
{
    // Follows the contract of processAdAndContinue: true when the prompt is open and will run the
    // continuation itself, otherwise false, with mode 1 running it at once.
    if (rateMeDue && rateMeDue()) {
        banner(BANNER_SUSPEND);
        if (showRateMe) {
            showRateMe([this, continuation] {
                banner(BANNER_RESUME);
                continuation();
            });
            return true;
        }
    }
    if (mode == 1)
        continuation();
    return false;
}

void GameController::processResultAction(std::function<void()> continuation)
{
    // the action switches the screen: it runs at the next update, not in the touch or at an ad's end
    auto end = [this, continuation] { requestEnd(continuation); };
    // Mode 0 in both calls keeps them from running the end themselves, so it runs once: after the
    // ad, after the rating prompt, or right here.
    if (!processAdAndContinue(2, end, 0) && !processRateMeAndContinue(end, 0))
        end();
}

void GameController::playMusicFader(int32_t timeline)
{
    musicFaderTimeline = timeline;
    // A fade still running is stopped first, or both timelines would write the music volume in
    // turn.
    musicFader->stopActiveTimelines();
    musicFader->playTimeline(timeline);
}

void GameController::banner(int32_t event) const
{
    if (bannerEvents)
        bannerEvents(event);
}

// ---- in-level actions

bool GameController::isPowerUpIntroLevel()
{
    // In this one level useHint does nothing, no hint gift is offered and restarts do not feed the
    // hint trigger.
    return getCurrentPack() == 0 && getCurrentLevel() == 7 && GameState::instance()->getGameMode() == 0;
}

bool GameController::hintGiftDue()
{
    ZString* hints = item("hints");
    const int32_t pack = getCurrentPack();
    const int32_t level = getCurrentLevel();
    const bool modeDone = validLevel(pack, level) && isLevelModeDone(pack, level, GameState::instance()->getGameMode());
    // Three counted losses, or the 3 that the result screen writes, bring the gift to a player who
    // has neither hints in stock nor any bought, and who has not finished the level in this mode.
    // A single hint left over rules it out.
    return prefInt("PREFS_LOSE_SEQUENCE_COUNTER") >= 3 && !prefBool("PREFS_HINTS_GIFT_PASSED") &&
           PurchaseHelper::getItemCount(hints) == 0 && PurchaseHelper::getBoughtCount(hints) == 0 && !modeDone &&
           !isPowerUpIntroLevel();
}

bool GameController::hasHintSolution() const
{
    return scene && scene->isReplayLoaded();
}

bool GameController::isHardLevel() const
{
    const bool hard = HardLevelsConfig::instance()->isHardLevel(getCurrentPack(), getCurrentLevel());
    NX3::log(NX3::LogLevel::Debug, "Level", "Current level '%1-%2' is a %3 level.", getCurrentPack(),
             getCurrentLevel(), hard ? "hard" : "common");
    return hard;
}

void GameController::useHint(bool fromButton)
{
    if (isPowerUpIntroLevel())
        return;
    ZString* hints = item("hints");
    const bool hasHints = PurchaseHelper::isUnlimited(hints) || PurchaseHelper::getItemCount(hints) > 0;
    const int32_t pack = getCurrentPack();
    const int32_t level = getCurrentLevel();
    const int32_t mode = GameState::instance()->getGameMode();
    // a level already paid for in this mode replays for nothing, even with the last hint spent
    const bool valid = validLevel(pack, level);
    // Usage is recorded per pack, level and mode, so a hint paid for in mode 0 has to be paid for
    // again in mode 1.
    const bool paid = valid && isHintUsed(pack, level, mode);
    if (!hasHints && !paid) {
        // The gift is shown by the start of a level, so the level is restarted at no cost instead
        // of opening the store.
        if (hintGiftDue()) {
            requestEnd([] { GameState::instance()->stop(STOP_FREE); });
        } else if (fromButton) {
            openStore(isHardLevel() ? "game_hard_level" : "game_replay_hint", 3, 0, 0);
        } else {
            replayHintOffer = true;
            requestEnd([] { GameState::instance()->stop(STOP_FREE); });
        }
    } else if (hasHintSolution()) {
        // paid for only when there is a solution to show
        if (valid && !paid) {
            // Marked together with the spending, so that further replays of this level in the same
            // mode are free.
            setHintUsed(pack, level, mode);
            PurchaseHelper::spendAmount(hints, 1);
        }
        // asked for by a touch: the replay's restart runs at the next update
        requestEnd([] { GameState::instance()->stop(STOP_HINT_REPLAY); });
    }
    blackout->setEnabled(false);
}

void GameController::openStore(const char* placement, int32_t category, int32_t subCategory, int32_t tutorialType)
{
    // The matching unfreeze is in onChildDeactivated, when the store child closes.
    pauseForAd();
    StoreScreen::show(this, CHILD_STORE, placement, category, subCategory, tutorialType);
}

void GameController::onHudEvent(int32_t id)
{
    if (isResultScreenVisible())
        return;
    // An open blackout means that a tutorial waits for a certain button: the fruit tutorial lets
    // the four power-up buttons through, the shop tutorial just the store. The range test needs
    // the ids from USE_CANDY_RAIN to USE_BOMBS to stay contiguous.
    if (blackout->isEnabled()) {
        const bool powerUpButton = id >= GameHud::USE_CANDY_RAIN && id <= GameHud::USE_BOMBS;
        if (fruitTutorialPending && !powerUpButton)
            return;
        if (id != GameHud::STORE && shopTutorialPending)
            return;
    }
    GameState* state = GameState::instance();
    switch (id) {
    case GameHud::PAUSE:
        state->pause();
        playTapSound();
        break;
    case GameHud::RESTART:
        playTapSound();
        // The restart follows with or without an ad, and at the next update, not within the touch.
        processAdAndContinue(1, [this] { requestEnd([] { GameState::instance()->stop(STOP_HUD); }); }, 1);
        break;
    case 3:
        scene->onLevelLost();
        playTapSound();
        break;
    case GameHud::DEBUG_HINT_0:
    case GameHud::DEBUG_HINT_1:
    case GameHud::DEBUG_HINT_2:
        state->setGameMode(id - GameHud::DEBUG_HINT_0);
        useHint(true);
        pendingPowerupPopupKind = kHintPowerUp;
        break;
    case GameHud::USE_HINT:
        if (hud->isPowerListOpen())
            writePrefsBool(key("PREFS_HUD_POWERLIST_FORCE_EXPAND"), true);
        useHint(true);
        // useHint does its work through a restart or the store, so update keeps this popup back
        // until the first frame of a start.
        pendingPowerupPopupKind = kHintPowerUp;
        break;
    case GameHud::USE_CANDY_RAIN:
    case GameHud::USE_BALLOONS:
    case GameHud::USE_TELEPORTS:
    case GameHud::USE_BOMBS: {
        // The four button ids map to kinds 1, 2, 4 and 5; kind 3 is the hint, which has its own
        // case above.
        static const int32_t kinds[] = {1, 2, 4, 5};
        blackout->setEnabled(false);
        writePrefsBool(key("PREFS_HUD_POWERLIST_FORCE_EXPAND"), true);
        pendingPowerupPopupKind = kinds[id - GameHud::USE_CANDY_RAIN];
        setPowerUpMode(pendingPowerupPopupKind);
        // the balloon tutorials point at the candy: only the finger's tap goes on
        if (id == GameHud::USE_BALLOONS && isBalloonTutorial(scene->tutorialState)) {
            hud->flags &= ~FLAG_TOUCHABLE;
            scene->flags |= FLAG_TOUCHABLE;
            scene->showTapFinger();
        }
        break;
    }
    case GameHud::STORE:
        if (scene->tutorialState == 5) {
            // the balloons tutorial's store: closing it points at the balloons button
            shopTutorialActive = true;
            removeTutorialCaption();
            openStore(storePlacement("game_hud_shop"), 2, 1, 1);
        } else if (shopTutorialPending) {
            // The fade may still be running, so it is stopped before the alpha is set back;
            // otherwise it would go on writing over the value.
            blackout->stopTimeline(0);
            blackout->rectColor.a = kBlackoutAlpha;
            blackout->setEnabled(false);
            hud->setStoreTutorialLock(false);
            shopTutorialPending = false;
            writePrefsBool(key("PREFS_TUTORIAL_SHOP_SHOWN_FTP"), true);
            openStore(storePlacement("game_hud_shop"), 2, 0, 0);
        } else {
            openStore(storePlacement("game_hud_shop"), 5, 0, 0);
        }
        break;
    case GameHud::LACK_CANDY_RAIN:
        openStore(storePlacement("game_hud_candyrain"), 5, 0, 0);
        break;
    case GameHud::LACK_BALLOONS:
        openStore(storePlacement("game_hud_balloons"), 2, 1, 0);
        break;
    case GameHud::LACK_HINTS:
        openStore(storePlacement("game_hud_hints"), 3, 0, 0);
        break;
    case GameHud::LACK_TELEPORTS:
        openStore(storePlacement("game_hud_teleport"), 2, 2, 0);
        break;
    case GameHud::LACK_BOMBS:
        openStore(storePlacement("game_hud_bomb"), 2, 3, 0);
        break;
    case GameHud::CANCEL_POWER_UP:
        setPowerUpMode(0);
        break;
    case GameHud::DEBUG_NEXT:
        requestEnd([] { GameState::instance()->nextLevel(); });
        break;
    case GameHud::DEBUG_MENU:
        if (debugMenu->isEnabled()) {
            hidePanels(false);
        } else {
            showPanel(0);
        }
        break;
    default:
        break;
    }
}

const char* GameController::storePlacement(const char* placement) const
{
    // On a hard level the store gets one common placement whichever button opened it.
    return isHardLevel() ? "game_hard_level" : placement;
}

void GameController::onPauseScreenEvent(int32_t id)
{
    GameState* state = GameState::instance();
    switch (id) {
    case PauseScreen::RESUME:
        if (BaseElement* extra = popupLayer->getChild(POPUP_RESULT_EXTRA))
            popupLayer->removeChild(extra);
        state->resume();
        break;
    case PauseScreen::MAP:
        requestEnd([this] {
            GameState::instance()->leaveLevel(0);
            banner(BANNER_GAMEPLAY_CLOSED);
        });
        break;
    case PauseScreen::RESTART:
        // The banners are told before the ad is tried; RESTART is therefore missing from the list
        // at the end of this method.
        banner(BANNER_GAMEPLAY_RESUMED);
        processAdAndContinue(1, [this] { requestEnd([] { GameState::instance()->stop(STOP_PAUSE_SCREEN); }); }, 1);
        break;
    case PauseScreen::DEBUG_FRUIT_CHALLENGE:
    case PauseScreen::DEBUG_DEFAULT_CHALLENGE:
        // Sets the mode before the stop is requested, so the restarted level already runs as the
        // chosen challenge. These stops use the pause-screen reason and are counted like any
        // restart from there.
        state->setGameMode(id == PauseScreen::DEBUG_FRUIT_CHALLENGE ? 1 : 2);
        requestEnd([] { GameState::instance()->stop(STOP_PAUSE_SCREEN); });
        break;
    case PauseScreen::STORE:
        openStore(storePlacement("pause_button_shop"), 5, 0, 0);
        banner(BANNER_SUSPEND);
        break;
    case PauseScreen::NEXT_LEVEL:
        requestEnd([] { GameState::instance()->nextLevel(); });
        break;
    case PauseScreen::SOUND:
        if (SoundMgr* sounds = SoundMgr::instance()) {
            // switched back on, the music waits for the return to play
            sounds->pauseAll();
            sounds->toggle(kMasterSoundBit);
            sounds->stopMusic();
            sounds->resumeAll();
        }
        break;
    default:
        break;
    }
    // These ids close the pause for good. MAP, RESTART and STORE have sent their own banner events
    // above, and SOUND leaves the pause screen open.
    if (id == PauseScreen::RESUME || id == PauseScreen::DEBUG_FRUIT_CHALLENGE ||
        id == PauseScreen::DEBUG_DEFAULT_CHALLENGE || id == PauseScreen::NEXT_LEVEL)
        banner(BANNER_GAMEPLAY_RESUMED);
}

void GameController::onDebugMenuEvent(int32_t id)
{
    if (!isDebugEnabled())
        return;
    GameState* state = GameState::instance();
    switch (id) {
    case DebugMenu::RECORD_1:
    case DebugMenu::RECORD_2:
    case DebugMenu::RECORD_3:
        if (levelsMode() == 1 && prefBool("USE_LOCAL_LEVELS"))
            return;
        // The recording ids double as game modes, so a recording is made in the mode whose number
        // was picked.
        state->setGameMode(id);
        requestEnd([] { GameState::instance()->stop(STOP_DEBUG_MODE); });
        return;
    case DebugMenu::DRAG:
    case DebugMenu::SHAPES:
    case DebugMenu::RENDERING: {
        const char* name = id == DebugMenu::DRAG ? "DRAG_EVERYTHING_ON"
                           : id == DebugMenu::SHAPES ? "SHAPES_ON"
                                                     : "LOW_RENDERING";
        // The value is flipped on each press. The menu closes afterwards, through hidePanels
        // below.
        writePrefsBool(key(name), !prefBool(name), id != DebugMenu::RENDERING);
        break;
    }
    case DebugMenu::MY_LEVEL:
        break;
    case DebugMenu::MAP_PICKER:
        requestEnd([this] {
            if (parentView)
                parentView->activateChild(ScreenIndex::MapPicker);
        });
        return;
    default:
        return;
    }
    hidePanels(false);
}

int32_t GameController::getPowerUpMode() const
{
    return scene ? scene->getPowerUpMode() : 0;
}

void GameController::setPowerUpMode(int32_t mode)
{
    // the markers show for a power-up the player picked, not for a playback
    if (scene)
        scene->setPowerUpMode(mode, mode != kHintReplayMode);
}

void GameController::startTutorial(int32_t kind)
{
    // A playback must not be stopped by a tutorial, so the kind becomes 0, which clears the
    // pointer and leaves the scene touchable.
    if (getPowerUpMode() == kHintReplayMode)
        kind = 0;
    if (levelsMode() == 1 && kind > 5)
        return;
    if (levelsMode() == 1) {
        switch (kind) {
        case 0:
            scene->tutorialState = 0;
            scene->flags |= FLAG_TOUCHABLE;
            hud->setPointerTarget(GameHud::POINTER_NONE, false);
            break;
        case 1:
        case 2:
        case 3:
        case 5:
            hud->setPointerTarget(GameHud::POINTER_STORE, false);
            if (Mok2Popup* caption = createTutorialCaption(kind))
                caption->showIn(this);
            break;
        case 4:
            // The balloon is on loan: the preference set with it makes takeBackTutorialBalloon
            // collect it at the next start or on leaving.
            PurchaseHelper::addAmount(item("balloons"), 1, kGainReasonTutorial, false);
            writePrefsBool(key("PREFS_TUTORIAL_BALLOONS_LITE_PREMIUM_ACTIVE"), true);
            hud->setPointerTarget(GameHud::POINTER_BALLOONS, false);
            break;
        default:
            break;
        }
    }
    // A tutorial locks the scene, so that the player follows the pointed button first. The lock is
    // lifted by picking the balloons in onHudEvent, or by onStoreClosed when no further step
    // follows.
    if (kind != 0) {
        scene->flags &= ~FLAG_TOUCHABLE;
        if (kind == 1 || kind == 4 || kind == 5)
            writePrefsBool(key("PREFS_HUD_POWERLIST_FORCE_EXPAND"), true);
    }
}

void GameController::startShopTutorial()
{
    // a player who owns the first seasonal item has seen the store's customizations already
    if (PurchaseHelper::getAmount(item(kFirstSeasonalItem)) != 0)
        writePrefsBool(key("TUTORIAL_SHOP_SHOWN"), true);
    startTutorial(2);
}

Mok2Popup* GameController::createTutorialCaption(int32_t kind)
{
    struct Caption {
        int32_t kind = 0;
        int32_t text = 0;
        float frameWidth = 0.0f;
        Vector maxSize;
    };
    static const Caption captions[] = {{1, kStoreTutorialCaption, 220.0f, {250.0f, 200.0f}},
                                       {5, kStoreTutorialCaption, 220.0f, {250.0f, 200.0f}},
                                       {3, kPowerUpTutorialCaption, 250.0f, {450.0f, 210.0f}}};
    // Kind 2 has no row here, so it yields null and its tutorial shows the pointer without a
    // caption.
    for (const Caption& caption : captions) {
        if (caption.kind != kind)
            continue;
        Mok2Popup* popup = Mok2Popup::alloc()->initWithDefaultFrame(false, caption.maxSize.y);
        if (!popup)
            return nullptr;
        popup->autorelease();
        popup->setName(key("tutorial_caption"));
        popup->setSize(caption.frameWidth, popup->height);
        popup->setAnchors(CENTER, CENTER);
        // A missing text becomes an empty label, so the caption's frame still appears.
        ZString* text = TextResources::findString(ResourceId(STR_MENU, caption.text));
        BaseElement* label = TextLabelBuilder(text ? text : ZString::createWithUtf8(""))
                                 .setColor(0.0f, 0.341f, 0.498f, 1.0f)
                                 .setOption()
                                 .setMaxSize(caption.maxSize)
                                 .build();
        if (label) {
            label->setAnchors(CENTER, CENTER);
            label->setPosition(label->x, label->y - 10.0f);
            popup->addChild(label);
        }
        return popup;
    }
    return nullptr;
}

void GameController::onPowerUpUsed(int32_t kind)
{
    // Picking the balloons switched the HUD's touches off to point the player at the candy; using
    // one gives them back.
    if (kind == kBalloonsPowerUp && isBalloonTutorial(scene->tutorialState))
        hud->flags |= FLAG_TOUCHABLE;
    // Hints are paid for in useHint, so spending one here would charge twice. Other kinds cost one
    // per use, and the selection ends with the last: a stock of 1 drops to 0 and the mode is
    // cleared, while an unlimited kind stays selected.
    if (kind != kHintPowerUp) {
        static const char* const items[] = {"", "candyrain", "balloons", "hints", "teleports", "bombs"};
        if (kind >= 1 && kind <= 5) {
            ZString* counter = item(items[kind]);
            PurchaseHelper::spendAmount(counter, 1);
            if (PurchaseHelper::getItemCount(counter) <= 0 && !PurchaseHelper::isUnlimited(counter)) {
                hud->deselectPowerUp();
                setPowerUpMode(0);
            }
        }
    }
    // Kind 4 is deselected after a single use even when more are in stock.
    if (kind == 4)
        hud->deselectPowerUp();
    hud->setPowerUpState(false, false);
    if (GameState::instance()->getGameMode() == 1)
        writePrefsBool(key("PREFS_FRUIT_MISSION_COMPLETED_OR_POWERUPS"), true);
}

void GameController::onFirstTouch()
{
    hud->startTimer();
}

void GameController::onReplayFinished()
{
    hud->deselectPowerUp();
}

void GameController::showCharacterPreview(ZDictionary* params)
{
    if (characterIntroShown || !params)
        return;
    // The new parameters are retained before the old ones are released, so being handed the same
    // dictionary again does not free it.
    params->retain();
    if (characterIntroParams)
        characterIntroParams->release();
    characterIntroParams = params;
    characterIntroPending = true;
}

void GameController::characterIntroStarted(Popup*)
{
    frozen = true;
    scene->updateable = false;
    playMusicFader(0);
}

int32_t GameController::popupIndex(Popup* popup) const
{
    // A popup reports just itself, so its slot is looked up by position. A popup outside the layer
    // gives -1, which the callers pass over.
    for (int32_t i = 0; i < popupLayer->childrenCount(); ++i) {
        if (popupLayer->getChild(i) == popup)
            return i;
    }
    return -1;
}

void GameController::popupDismissed(Popup* popup)
{
    const int32_t index = popupIndex(popup);
    switch (index) {
    case POPUP_CHARACTER_INTRO:
        // Unfrozen before the noted pause is carried out, because onPause refuses while the level
        // is frozen.
        frozen = false;
        scene->updateable = true;
        if (pauseRequested)
            GameState::instance()->pause();
        playMusicFader(1);
        break;
    case POPUP_POWER_UPS_TUTORIAL:
        // The player now has to pick a power-up: the list opens, its buttons are highlighted and
        // the blackout covers the level. The shared lines below then let the scene run on.
        hud->expandPowerList();
        hud->setPowerUpState(true, true);
        blackout->setEnabled(true);
        [[fallthrough]];
    case POPUP_GIFT:
    case POPUP_USE_POWER_UPS:
        frozen = false;
        scene->updateable = true;
        break;
    default:
        break;
    }
}

void GameController::popupCustomButtonPressed(Popup* popup, int32_t)
{
    const int32_t index = popupIndex(popup);
    if (index == POPUP_GIFT) {
        auto* gift = dynamic_cast<PowerGiftPopup*>(popup);
        // A hint gift is used on the spot, with the same steps as the HUD's hint button. Other
        // gifts become the current power-up mode, and the player chooses where to tap.
        if (gift && gift->getKind() == kHintPowerUp) {
            if (hud->isPowerListOpen())
                writePrefsBool(key("PREFS_HUD_POWERLIST_FORCE_EXPAND"), true);
            useHint(true);
            pendingPowerupPopupKind = kHintPowerUp;
        } else if (gift) {
            setPowerUpMode(gift->getKind());
        }
        // Hiding leads to popupDismissed, which unfreezes the level for these slots.
        popup->hide();
    } else if (index == POPUP_USE_POWER_UPS || index == POPUP_POWER_UPS_TUTORIAL) {
        popup->hide();
    }
}

void GameController::onLinkPressed(const std::string& link)
{
    if (link == "lk:hints") {
        useHint(true);
    } else if (link == "lk:cartoons") {
        if (!ZNative::isInternetReachable()) {
            ZString* text = TextResources::findString(ResourceId(STR_MENU, kNoConnectionText));
            Mok2Popup* message = PopupFactory::createMessagePopup(text ? text : ZString::createWithUtf8(""), true);
            message->showIn(this);
            return;
        }
        // leaving for the video channel ends the level: carried out after the touch that asked for it
        requestEnd([this] {
            banner(BANNER_GAMEPLAY_CLOSED);
            removeOnDeactivate = true;
            ZDictionary* parameters = ZDictionary::create();
            // The game mode travels as the value under chType, the name initWithParent reads when
            // a level screen opens.
            parameters->setObjectForKey(ZString::createWithInt(GameState::instance()->getGameMode()), key("chType"));
            switchToChild(ScreenIndex::VideoPlayer, parameters);
        });
    } else if (link == "lk:blueshop" || link == "lk:greenshop") {
        const bool green = link == "lk:greenshop";
        if (BaseElement* store = InAppStore::create(green ? 1 : 0, green ? 7 : 3, nullptr))
            showOverlay(store);
        else
            NX3::log(NX3::LogLevel::Info, "Level", "The in-app store of %1 could not be made", link);
    }
}

void GameController::onStoreClosed()
{
    // Tutorials 1 and 3 have another step after the store and point at the next button. For the
    // rest the tutorial is over: the pointer goes, the scene takes touches again, and the cleared
    // state lets the player pause.
    switch (scene->tutorialState) {
    case 1:
        hud->setPointerTarget(GameHud::POINTER_BALLOONS, false);
        break;
    case 3:
        hud->setPointerTarget(GameHud::POINTER_HINT, false);
        break;
    default:
        hud->setPointerTarget(GameHud::POINTER_NONE, false);
        scene->flags |= FLAG_TOUCHABLE;
        scene->tutorialState = 0;
        break;
    }
}

