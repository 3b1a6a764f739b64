/*
 * Runs the map screen, from loading its resources to leaving for a level. A tap on a level starts
 * a walk; the walk reports back through onNodeReached, which may halt it for a cartoon or a chest,
 * and onWalkFinished, which opens either the energy popup or the start hub, whose events start the
 * game. Closing a chest or cartoon popup resumes a halted walk, as does a finished processing
 * queue when no popup claims the moment. Several taps are dropped unless isMapIdle holds. The
 * walker's and the queue's delegates are set on activation and cleared on deactivation, so the two
 * must stay paired.
 */
#include "game/map/screen/MapSelectController.h"

#include "game/analytics/AnalyticsSupervisor.h"
#include "game/effects/AppertureTransition.h"
#include "game/effects/TutorialMask.h"
#include "game/map/GatesNode.h"
#include "game/map/popups/MissionCompletedPopup.h"
#include "game/map/popups/CoinFruitsEvent.h"
#include "game/map/popups/MissionsPopup.h"
#include "game/map/screen/MapButtons.h"
#include "game/online/FacebookNetworkManager.h"
#include "game/map/screen/ChestElement.h"
#include "game/map/screen/LevelElement.h"
#include "game/map/screen/MapElement.h"
#include "game/map/screen/MoreGamesFtpElement.h"
#include "game/map/screen/SoloAppElement.h"
#include "game/shell/BuildSwitches.h"
#include "game/map/statusbar/EnergyIndicator.h"
#include "game/map/statusbar/StatusBar.h"
#include "game/online/Mok2CloudAccessor.h"
#include "game/progression/achievements/Mok2LocalAchievements.h"
#include "game/progression/missions/MissionManager.h"
#include "game/progression/missions/MissionTypes.h"
#include "game/shell/EnergyHelper.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/ScreenIndex.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "game/store/StoreHelper.h"
#include "game/store/screen/StoreScreen.h"
#include "game/video/WebPlayer.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/TapSound.h"
#include "game/widgets/screen/StoreButton.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/CloudAccessor.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/ImmediateTransition.h"
#include "nxkit/ui/Popup.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/WidgetHooks.h"

namespace {

constexpr float kLongestFrame = 0.032f;
// screens taller than 16:9 letterbox the outro rather than crop it
constexpr float kOutroFillAspect = 1.7777778f;

ZString* key(const char* name)
{
    return ZString::createWithUtf8(name);
}

// the map's own groups; the menu and the level load the shared ones themselves
const std::vector<const std::vector<int64_t>*>& ownGroups()
{
    static const std::vector<const std::vector<int64_t>*> groups{&GROUP_map, &GROUP_video_player};
    return groups;
}

// the shared groups too, and first the common one: the level unloads what it loaded when it goes, and the map's
// round buttons, mask and character (whose file needs its pictures loaded first) come from it
const std::vector<const std::vector<int64_t>*>& allGroups()
{
    static const std::vector<const std::vector<int64_t>*> groups{
        &GROUP_common,    &GROUP_map,            &GROUP_video_player, &GROUP_map_common,
        &GROUP_menu_music, &GROUP_menu_background, &GROUP_end_game_popup};
    return groups;
}

/// The daily spin's place; none while the feature is off.
std::shared_ptr<MapButtonProvider> cornerButton()
{
    const auto buttons = NX3::Services::instance()->get<MapButtons>();
    return buttons ? buttons->corner : nullptr;
}

/// The running event's place; none while the feature is off.
std::shared_ptr<MapEventButtonProvider> eventButton()
{
    const auto buttons = NX3::Services::instance()->get<MapButtons>();
    return buttons ? buttons->event : nullptr;
}

// the tutorial finger pointing at a button, hidden until a tutorial shows it
FlashAnimation* createAttentionMarker()
{
    // Null when the animation cannot be made, so callers check before showing it. Clip 0 already
    // replays while the marker is hidden; whoever shows it plays the clip again so that the
    // gesture begins at its start.
    FlashAnimation* marker = createAnimationParts(FL_TUTOR, {0});
    if (!marker)
        return nullptr;
    marker->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    marker->rotation = 245.0f;
    marker->setTimelineLoopTypeForClip(0, Timeline::TIMELINE_REPLAY);
    marker->playTimeline(0);
    marker->visible = false;
    return marker;
}

// The button's content keeps the calls for attention: it goes with the button, and unlike the button it is not
// running its own callbacks when the button's entrance ends at once (an element takes no new callback then).
BaseElement* attractionClock(AnimatedMapButton* button)
{
    return button->getContent() ? button->getContent() : button;
}

bool hasChildNamed(BaseElement* parent, const char* name)
{
    return parent->getChildWithName(key(name)) != nullptr;
}

} // namespace

MapSelectController* MapSelectController::create()
{
    auto* screen = new MapSelectController();
    screen->autorelease();
    return screen;
}

void MapSelectController::loadResources()
{
    for (const std::vector<int64_t>* group : allGroups())
        queueResourceGroup(currentResourceMgr(), *group);
}

void MapSelectController::unloadResources()
{
    // Releases two of the seven groups that loadResources queues. A group added to the loading
    // list alone stays loaded when the map goes, so one that belongs to the map has to be put in
    // both lists.
    for (const std::vector<int64_t>* group : ownGroups())
        unloadResourceGroup(currentResourceMgr(), *group);
}

bool MapSelectController::isExtraLevelsTutorialPending()
{
    const auto provider = eventButton();
    // asked of a throwaway button: the events of this game give none
    return provider && provider->shouldShowMapButtonTutorial() && provider->createButton(ExtraLevels, nullptr);
}

bool MapSelectController::isSpinTutorialPending()
{
    // Levels count from 0, so 11 is the twelfth level. The preference is written when the spin
    // button is pressed, which ends this tutorial for good, even if the player leaves the spin
    // without using it.
    if (!isLevelCompleted(0, 11) || readPrefsBool(key("PREFS_SPIN_TO_WIN_SPIN_OPENED")))
        return false;
    // the spin pays with a rewarded video: the tutorial waits until one is ready, which counts only online
    if (!ZNative::isInternetReachable())
        return false;
    // The video system comes from a hook that may be unset; then no video counts as ready and the
    // tutorial is not pending. The answer can change between two calls, as a video gets loaded or
    // the connection drops.
    nxad::InterstitialSystem* videos = GatesNode::videoSystem ? GatesNode::videoSystem() : nullptr;
    return videos && videos->isReady();
}

View* MapSelectController::initWithParent(View* parent)
{
    Mok2View::initWithParent(parent);
    // Takes the same route as a tap on the home button, so both ways out refresh the logged-in
    // player and switch to the menu alike.
    setKeyHandler(0, [this] {
        playTapSound();
        onButtonPressed(Home);
        return true;
    });
    startHub = nullptr;
    setTransition(AppertureTransition::create(this));

    mapElement = MapElement::create();
    mapElement->setSoloObjectDelegate(this);
    mapElement->setCartoonNodeDelegate(isVideoChannelEnabled() ? this : nullptr);
    mapElement->setLevelNodeDelegate(this);
    mapElement->setGatesNodeDelegate(this);
    mapElement->setChestNodeDelegate(this);
    addChild(mapElement);

    statusBar = StatusBar::alloc()->initWithMode(StatusBar::MAP, this);
    statusBar->autorelease();
    addChild(statusBar);
    buildButtons();

    // There is a walker only when the map has a character, which is why later uses test the
    // pointer. It gets this screen as its delegate in onActivated, not here, so the screen hears
    // nothing of a walk before it is active.
    if (MapGubbo* character = mapElement->getCharacter())
        walker = std::make_unique<MapGubboController>(character);
    webPlayer = std::make_unique<WebPlayer>(this);
    // the gate popup's video button and the coins offers show only once a video is loaded
    preloadRewardedVideo();
    subscribeToAdEvents();
    return this;
}

void MapSelectController::updateVideoPreload(float step)
{
    // counted here rather than as a scheduled callback, which would pause while a child view covers the map
    videoPreloadClock += step;
    if (videoPreloadClock < kVideoPreloadPeriod)
        return;
    // Subtracting the period instead of zeroing the clock carries the excess over: a clock that is
    // 0.01 past the period restarts at 0.01, so the average interval does not drift with the frame
    // length.
    videoPreloadClock -= kVideoPreloadPeriod;
    preloadRewardedVideo();
}

void MapSelectController::preloadRewardedVideo()
{
    nxad::InterstitialSystem* videos = GatesNode::videoSystem ? GatesNode::videoSystem() : nullptr;
    // Called at set-up and then once per period, so a request that brought no video is repeated;
    // with a video ready nothing more is asked for.
    if (videos && !videos->isReady())
        videos->preload();
}

void MapSelectController::buildButtons()
{
    // Made first because buildAchievementsButton reads its width to place its own button beside
    // it.
    homeButton = createCornerButton(Home, this, IMG_MENU_BUTTON_ROUND_back, true);
    addChild(homeButton);
    StoreButton* store = createStoreButton(Store, this);
    // the store opens to the player once the eighth level is behind them
    const bool storeOpen = isLevelCompleted(0, 7);
    store->visible = storeOpen;
    store->setEnabled(storeOpen);
    storeButton = store;
    addChild(store);
    buildAchievementsButton();

    // The mask must exist before the event button is built: a button without an entrance animation
    // reaches extraLevelsButtonShown at once, and that may focus the mask on it. It is added to
    // the screen only after the buttons, so that it lies over them.
    tutorialMask = mok2::visuals::TutorialMask::create();
    // With a tutorial due, touches are blocked from the start, so the player cannot press
    // something else before the finger appears. The method that shows the tutorial lifts the block
    // and focuses the mask on one button.
    tutorialMask->setBlockAllTouches(isSpinTutorialPending() || isExtraLevelsTutorialPending());
    recreateExtraLevelsButton();
    const auto corner = cornerButton();
    spinButton = corner ? corner->createButton(Spin, this) : nullptr;
    if (spinButton) {
        addChild(spinButton);
        spinMarker = createAttentionMarker();
        if (spinMarker)
            spinButton->addChild(spinMarker);
    }
    updateSpinButton();
    addChild(tutorialMask);
}

void MapSelectController::buildAchievementsButton()
{
    if (!Mok2LocalAchievements::isMapButtonEnabled())
        return;
    AnimatedButtonEx* button = createCornerButton(Achievements, this, IMG_MENU_BUTTON_ROUND_icon_achievements, false);
    // beside the home button, kept there as the screen's safe area moves: its place in the column, where the home
    // button stands at 0 (its x is already moved to the window's edge, which the attachment adds again)
    button->x = homeButton->width;
    ScreenSizeMgr::attachElement(button, LEFT | BOTTOM, ScreenSizeMgr::ANCHOR_SAFE_AREA);
    achievementsButton = button;
    addChild(button);
}

void MapSelectController::recreateExtraLevelsButton()
{
    // The layer is made once and kept. It was added before the tutorial mask, so a button
    // recreated later still lies under the mask; added to the screen itself, the new button would
    // come after it.
    if (!extraLevelsLayer) {
        extraLevelsLayer = BaseElement::create();
        extraLevelsLayer->setAnchors(CENTER, CENTER);
        extraLevelsLayer->width = ScreenSizeMgr::designWidth;
        extraLevelsLayer->height = ScreenSizeMgr::designHeight;
        addChild(extraLevelsLayer);
    }
    // The old button is hidden at once because marking it leaves the removal for later. Its marker
    // is a child of its content and goes with it, so both pointers are cleared together; otherwise
    // a tutorial could reach for a removed marker.
    if (extraLevelsButton) {
        extraLevelsButton->visible = false;
        extraLevelsButton->markedForRemoval = true;
        extraLevelsButton = nullptr;
        extraLevelsMarker = nullptr;
    }
    const auto provider = eventButton();
    AnimatedMapButton* button = provider ? provider->createButton(ExtraLevels, this) : nullptr;
    if (!button)
        return;
    extraLevelsButton = button;
    button->setAnchors(LEFT | BOTTOM, LEFT | BOTTOM);
    extraLevelsLayer->addChild(button);
    ScreenSizeMgr::attachElement(button, LEFT | BOTTOM, ScreenSizeMgr::ANCHOR_SAFE_AREA);
    extraLevelsMarker = createAttentionMarker();
    if (extraLevelsMarker && button->getContent())
        button->getContent()->addChild(extraLevelsMarker);
    // Without an entrance the button counts as shown right away. Otherwise it stays hidden for the
    // delay, then appears, and extraLevelsButtonShown runs at the end of that animation.
    if (!provider->shouldAnimateMapButton()) {
        extraLevelsButtonShown();
        return;
    }
    button->visible = false;
    button->scheduleCallback(
        [this, button] {
            button->visible = true;
            button->appear([this] { extraLevelsButtonShown(); });
        },
        kEventButtonDelay, false);
}

void MapSelectController::extraLevelsButtonShown()
{
    const auto provider = eventButton();
    // Looked up again because this can run well after the button was built, and by then the button
    // or the feature may be gone.
    if (!extraLevelsButton || !provider)
        return;
    // The tutorial takes precedence over the single call for attention below, and it is asked for
    // even when the button had no entrance animation.
    if (provider->shouldShowMapButtonTutorial()) {
        showExtraLevelsTutorial();
        return;
    }
    if (!provider->shouldAnimateMapButton())
        return;
    AnimatedMapButton* button = extraLevelsButton;
    attractionClock(button)->scheduleCallback([button] { button->attract({}); }, kEventButtonDelay, false);
}

void MapSelectController::showExtraLevelsTutorial()
{
    AnimatedMapButton* button = extraLevelsButton;
    if (!button)
        return;
    tutorialMask->setBlockAllTouches(false);
    tutorialMask->focusOn(button->getContent() ? button->getContent() : button);
    tutorialMask->show();
    FlashAnimation* marker = extraLevelsMarker;
    // The mask is up immediately, while the finger and the first call wait for the delay. Without
    // a marker the button calls once and the repetition is not set up, as the marker is what
    // carries the repeating callback.
    attractionClock(button)->scheduleCallback(
        [button, marker] {
            if (marker) {
                marker->visible = true;
                marker->playTimeline(0);
            }
            button->attract({});
            if (!marker)
                return;
            // the marker repeats the call for as long as it lives
            marker->scheduleCallback(
                [button, marker] {
                    marker->playTimeline(0);
                    button->attract({});
                },
                kEventAttractPeriod, true);
        },
        kEventButtonDelay, false);
}

void MapSelectController::extraLevelsButtonPressed()
{
    openExtraLevelsScreen(false);
    tutorialMask->hide();
    if (extraLevelsMarker)
        extraLevelsMarker->visible = false;
    if (AnalyticsSupervisor* analytics = AnalyticsSupervisor::instance())
        analytics->sendAnalyticsEvent(key("MAP_EVENTBUTTON_PRESSED"));
}

void MapSelectController::openExtraLevelsScreen(bool immediately)
{
    // A view left from an earlier opening is dropped first, so the index is free for the new one.
    if (getChildView(ExtraLevelsView))
        removeChildView(ExtraLevelsView);
    const auto provider = eventButton();
    MapScreenExits exits;
    // A level chosen on the event's screen goes straight into the game as type 0, without a walk
    // or the start hub. The current level is set first, before the switch to the level screen.
    exits.levelChosen = [this](LevelRef level) {
        setCurrentPackAndLevel(level);
        startGameWithChallenge(0);
    };
    exits.closed = [this] {
        // Set before the deactivation, because onChildDeactivated reads the flag and clears it
        // when it looks for a personal offer. The button is rebuilt afterwards, as the event may
        // have changed its state while the screen was open.
        offerAfterEventScreen = true;
        deactivateActiveChild();
        recreateExtraLevelsButton();
    };
    View* screen = provider ? provider->createScreen(exits) : nullptr;
    if (!screen)
        return;
    screen->initWithParent(this);
    addChildViewWithIndex(screen, ExtraLevelsView);
    if (!immediately) {
        activateChild(ExtraLevelsView);
        return;
    }
    // The immediate transition serves this one activation. The usual one is put back right after,
    // so closing the screen and later child views are animated as normal.
    setTransition(ImmediateTransition::create(this));
    activateChild(ExtraLevelsView);
    setTransition(AppertureTransition::create(this));
}

void MapSelectController::dealloc()
{
    // The map's nodes call these delegates through plain pointers, so they are cleared before the
    // screen goes. The same goes for the walker, whose destructor takes itself off the character
    // and releases it.
    mapElement->setLevelNodeDelegate(nullptr);
    mapElement->setGatesNodeDelegate(nullptr);
    mapElement->setChestNodeDelegate(nullptr);
    mapElement->setCartoonNodeDelegate(nullptr);
    mapElement->setSoloObjectDelegate(nullptr);
    walker.reset();
    releaseAnnouncement();
    // The hub is still set here when the map is left without a CLOSE event, for instance by
    // starting a level from it. This gives back the reference taken in showStartHub.
    if (startHub) {
        startHub->release();
        startHub = nullptr;
    }
    Mok2View::dealloc();
}

void MapSelectController::onActivated()
{
    Mok2View::onActivated();
    if (walker)
        walker->setDelegate(this);
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(SND_MUSIC_MENU);
    // the reward comes first: the levels it helped open break open under its popup
    showNextMissionReward();
    ProcessingQueue* queue = ProcessingQueue::instance();
    // The delegate is set before the start, so that a queue which finishes straight away still
    // reaches onQueueFinished.
    queue->setDelegate(this);
    queue->start();
    // True asks for letterboxing: at 1080 by 2340 the limit is 1920 and the screen is taller,
    // while at 1536 by 2048 the limit is about 2731 and the outro fills the screen.
    if (readPrefsBool(PREFS_SHOULD_PLAY_OUTRO))
        outro.start(ScreenSizeMgr::drawableHeight > kOutroFillAspect * ScreenSizeMgr::drawableWidth);
    openFromSwitchParameters(getSwitchParameters());
    appResume.listen();
}

void MapSelectController::openFromSwitchParameters(ZDictionary* parameters)
{
    // The parameters say why the map was entered. A missing one counts as 0, so an ordinary entry
    // opens nothing here. The requests are independent: the missions popup and the event's screen
    // can both be asked for.
    onReturnFromVideoScreen(parameters);
    if (switchParameter(parameters, "openMissions", 0) != 0)
        showMissionsPopup();
    if (switchParameter(parameters, "OpenExtraLevelsScreen", 0) == 0)
        return;
    if (const auto provider = eventButton())
        provider->markScreenReopened();
    openExtraLevelsScreen(true);
}

void MapSelectController::onDeactivated()
{
    appResume.stop();
    ProcessingQueue* queue = ProcessingQueue::instance();
    queue->stop();
    // Cleared here so the shared queue does not report to a screen that is no longer showing; the
    // next activation sets it again.
    queue->setDelegate(nullptr);
    if (walker)
        walker->setDelegate(nullptr);
    unloadResources();
}

void MapSelectController::show()
{
    Mok2View::show();
    mapElement->scrollToCharacter();
}

void MapSelectController::update(float delta)
{
    // After a stall the map advances by at most 0.032 seconds, so a frame of 0.2 does not make
    // animations leap. The pause after a video is given the real delta, while the preload clock
    // counts the shortened step.
    const float step = std::min(delta, kLongestFrame);
    Mok2View::update(step);
    updatePostVideoPause(delta);
    updateVideoPreload(step);
}

void MapSelectController::onChildWillActivate(int32_t index)
{
    const auto corner = cornerButton();
    // The spin's view is built only when it is about to be activated and removed again after it
    // closes, so each visit gets a fresh one. Other child views are added by the code that opens
    // them. With the feature off, nothing is built.
    View* spin = index == SpinView && corner ? corner->createScreen({}) : nullptr;
    if (!spin)
        return;
    spin->initWithParent(this);
    addChildViewWithIndex(spin, SpinView);
}

void MapSelectController::onChildActivated(int32_t)
{
    // While a child view covers the map, the walker has nobody to report to, so no hub or popup
    // opens beneath it. The delegate returns when the child is deactivated.
    if (walker)
        walker->setDelegate(nullptr);
}

void MapSelectController::onChildDeactivated(int32_t index)
{
    if (walker)
        walker->setDelegate(this);
    removeChildView(index);
    // The first visit has set the opened preference, so the button's state is worked out again.
    if (index == SpinView)
        updateSpinButton();
    if (index == ExtraLevelsView && offerAfterEventScreen) {
        offerAfterEventScreen = false;
        showPersonalOfferIfDue();
    }
}

bool MapSelectController::isMapIdle()
{
    // Both tests are needed. The walk's loop ends as soon as the last jump has begun, so the
    // walker is already stopped while the character is in the air; a walk still in its loop, on
    // the other hand, may not have jumped yet.
    if (walker && (walker->getMapGubbo()->isJumping() || !walker->isStopped()))
        return false;
    if (isTransitionActive() || getActiveChildView())
        return false;
    if (startHub)
        return false;
    if (entryPopup || presentPopup || coinFruitsStartPopup || offerPopup || videoCoinsOffer || cartoonCoinsOffer)
        return false;
    // These two popups have no member of their own, so they are looked up among the children by
    // name. A popup shown without its name would leave the map open to taps.
    return !hasChildNamed(this, OutOfEnergyPopup::kName) && !hasChildNamed(this, kMissionsPopupName);
}

void MapSelectController::onButtonPressed(int32_t id)
{
    switch (id) {
    case Home:
        // the menu shows the player's name and picture: fetched again on the way; logged out there is none to fetch
        if (FacebookNetworkManager::instance()->isLoggedIn())
            FacebookNetworkManager::instance()->requestCurrentUser();
        switchToChild(ScreenIndex::Menu, nullptr);
        break;
    case Store:
        if (isMapIdle())
            onStoreRequest(StoreHelper::Main, "map_button_shop");
        break;
    case Achievements:
        switchToChild(ScreenIndex::Achievements, nullptr);
        break;
    case Present:
        collectPresent();
        break;
    case Spin:
        // Written before the view opens: from here on the tutorial is no longer pending, and
        // updateSpinButton keeps the button enabled through this preference, whether or not a
        // video is ready.
        writePrefsBool(key("PREFS_SPIN_TO_WIN_SPIN_OPENED"), true, true);
        // the opened spin is part of the progress the other devices share
        if (CloudAccessor::hasInstance())
            CloudAccessor::synchronize(CloudAccessor::getInstance(), false);
        tutorialMask->hide();
        if (spinMarker)
            spinMarker->visible = false;
        activateChild(SpinView);
        break;
    case ExtraLevels:
        extraLevelsButtonPressed();
        break;
    default:
        break;
    }
}

void MapSelectController::updateSpinButton()
{
    if (!spinButton)
        return;
    const bool pending = isSpinTutorialPending();
    // hidden and never drawn, the button would keep its first place (the top left corner) and take touches there
    spinButton->setEnabled(isSpinToWinEnabled() && isLevelCompleted(0, 11) &&
                           (pending || readPrefsBool(key("PREFS_SPIN_TO_WIN_SPIN_OPENED"))));
    // the event's tutorial goes first; this one waits for a later visit
    if (!pending || isExtraLevelsTutorialPending())
        return;
    tutorialMask->setBlockAllTouches(false);
    if (spinMarker) {
        spinMarker->visible = true;
        spinMarker->playTimeline(0);
    }
    tutorialMask->focusOn(spinButton);
    tutorialMask->show();
}

void MapSelectController::openStore(int32_t category, const char* source, int32_t subcategory)
{
    StoreScreen::show(this, StoreView, source, category, subcategory, 0);
}

void MapSelectController::onStoreRequest(int32_t category, const char* source)
{
    openStore(category, source);
}

void MapSelectController::onSaleStoreRequest(SalePopup*, int32_t category, int32_t subcategory)
{
    openStore(category, "map_salepopup", subcategory);
}

void MapSelectController::onCoinsIndicatorPressed(StatusBar*, BaseElement*)
{
    if (isMapIdle())
        openStore(StoreHelper::Coins, "map_coins_pressed");
}

void MapSelectController::onEnergyIndicatorPressed(StatusBar*, BaseElement*)
{
    // With the gauge full there is nothing to offer, so the tap does nothing.
    if (isMapIdle() && !EnergyHelper::isFull())
        showOutOfEnergyPopup();
}

void MapSelectController::showOutOfEnergyPopup()
{
    OutOfEnergyPopup::create(this, OutOfEnergyPopup::Offers::ofThisBuild())->showIn(this);
}

void MapSelectController::onGatesBuyCoinsRequested(GatesNode*)
{
    openStore(StoreHelper::Coins, "map_gates_buy_intent");
}

void MapSelectController::resumeWalk()
{
    if (walker)
        walker->resume();
}

void MapSelectController::onChestClosed(ChestNode* node)
{
    // The treasure is put away before the walk goes on. The chest was already taken off the path
    // when the walk halted, so resuming moves on to the next node.
    if (auto* element = dynamic_cast<ChestElement*>(node->getView()))
        element->hideTreasure();
    resumeWalk();
}

void MapSelectController::onCartoonQuestionClosed(CartoonNode*)
{
    resumeWalk();
}

void MapSelectController::onCartoonRewardClosed(CartoonNode*)
{
    resumeWalk();
}

void MapSelectController::onSoloObjectPressed(SoloObject* object, int32_t type)
{
    if (!isMapIdle())
        return;
    // The type arrives one lower than the SoloObject constant, hence the subtraction in the cases.
    // Any other type falls through to the more-games popup.
    switch (type) {
    case SoloObject::Ads - 1:
        showCoinsForVideoOffer();
        break;
    case SoloObject::Missions - 1:
        showMissionsPopup();
        break;
    default:
        showMoreGamesPopup(object);
        break;
    }
}

void MapSelectController::showMissionsPopup()
{
    if (MissionsPopup* list = MissionsPopup::create()) {
        list->setName(key(kMissionsPopupName));
        list->delegate = this;
        list->showIn(this);
    }
}

namespace {

// Searches depth first, testing a child before its own children, and returns the first letter that
// belongs to the object. A null parent or no match gives null, which the popup's create is then
// handed.
SoloAppElement* letterOf(BaseElement* parent, SoloObject* object)
{
    for (int32_t i = 0; parent && i < parent->childrenCount(); ++i) {
        BaseElement* child = parent->getChild(i);
        auto* letter = dynamic_cast<SoloAppElement*>(child);
        if (letter && letter->getOwner() == object)
            return letter;
        if (SoloAppElement* deeper = letterOf(child, object))
            return deeper;
    }
    return nullptr;
}

} // namespace

void MapSelectController::showMoreGamesPopup(SoloObject* object)
{
    MoreGamesFtpElement* popup = MoreGamesFtpElement::create(letterOf(mapElement, object));
    if (!popup) {
        NX3::log(NX3::LogLevel::Info, "Map", "No more-games banner is ready");
        return;
    }
    // the channel's own screen, back to the map: no cartoon of the map is played, so the player flag stays
    popup->openCartoons = [this] {
        ZDictionary* parameters = ZDictionary::create();
        parameters->setObjectForKey(ZString::createWithInt(ScreenIndex::Map), key("prevView"));
        switchToChild(ScreenIndex::VideoPlayer, parameters);
    };
    popup->showIn(this);
}

void MapSelectController::onLevelNodePressed(LevelNode* node)
{
    if (!isMapIdle() || !walker)
        return;
    // Recorded before the walk starts, so a walk that halts on the way still leaves the tapped
    // level as the character's place.
    setGubboPlace(LevelRef{node->getPack(), node->getLevel()});
    walker->moveTo(node);
}

void MapSelectController::onLevelNodeOpened(LevelNode* node)
{
    // the first levels greet the player with a bounce
    if (node->getPack() != 0 || node->getLevel() > 3)
        return;
    if (auto* element = dynamic_cast<LevelElement*>(node->getView()))
        element->bounce();
}

void MapSelectController::onNodeReached(MapGubbo*, GraphNode* node)
{
    if (node->getType() == GraphNode::Cartoon) {
        auto* cartoon = static_cast<CartoonNode*>(node);
        // One walk stops for one cartoon: with two unrewarded cartoons on the path, the first
        // halts it and sets skipCartoonStops, and after resuming the second is passed. The flag is
        // cleared when the walk finishes.
        if (isVideoChannelEnabled() && !cartoon->isRewarded() && !skipCartoonStops && !cartoonQuestionShown) {
            cartoon->offerCartoon();
            walker->stop();
            skipCartoonStops = true;
            cartoonQuestionShown = true;
        }
        return;
    }
    if (node->getType() == GraphNode::Chest) {
        auto* chest = static_cast<ChestNode*>(node);
        // A chest in any other state is walked past. Stopping inside this callback is enough,
        // since the walker checks its flag before the next node.
        if (chest->getState() == ChestNode::Available) {
            chest->openChest();
            if (auto* element = dynamic_cast<ChestElement*>(chest->getView()))
                element->showOpened();
            walker->stop();
        }
    }
}

void MapSelectController::onWalkFinished(MapGubbo*, GraphNode* node)
{
    // Cleared ahead of the checks below, so a walk ending without a level also lets the next one
    // stop for cartoons.
    skipCartoonStops = false;
    if (!node || node->getType() != GraphNode::Level)
        return;
    auto* level = static_cast<LevelNode*>(node);
    // Must precede the hub: onStartHubEvent reads the current level back to decide on the intro
    // and the announcement.
    setCurrentPackAndLevel(LevelRef{level->getPack(), level->getLevel()});
    if (EnergyHelper::getCurrentEnergy() < 1)
        showOutOfEnergyPopup();
    else
        showStartHub(level->getPack(), level->getLevel());
}

void MapSelectController::onQueueFinished(ProcessingQueue* queue)
{
    // Only the first finish after an activation is acted on; onActivated registers the screen
    // again.
    queue->setDelegate(nullptr);
    // one popup at a time: the rewards handed out since the entry, and the missions list after them, hold this rest
    if (missionRewardPopup || hasChildNamed(this, kMissionsListName))
        return;
    // a resting point: the cloud restore question goes first, the map's own popups wait for the next one
    if (Mok2CloudAccessor::instance()->promptMergeIfNeeded())
        return;
    if (tryToShowSomePopup())
        return;
    // Reached when nothing has claimed the moment. With no path left, resuming just marks the
    // walker as stopped, so this needs no check for a halted walk.
    resumeWalk();
}

// Picks the first unfinished mode, in the order 0, 1, 2. On pack 1, level 2 with modes 0 and 1
// done it gives 2; with all three done it returns to 0. Levels 0 to 3 of pack 0 and the missions
// tutorial keep tab 0 whatever has been done.
int32_t MapSelectController::initialHubTab(int32_t pack, int32_t level, bool missionsTutorial)
{
    const bool firstLevels = pack == 0 && level < 4;
    if (!isLevelModeDone(pack, level, 0) || firstLevels || missionsTutorial)
        return 0;
    if (!isLevelModeDone(pack, level, 1))
        return 1;
    if (!isLevelModeDone(pack, level, 2))
        return 2;
    return 0;
}

void MapSelectController::showStartHub(int32_t pack, int32_t level)
{
    const int32_t tab = initialHubTab(pack, level, missionsTutorialHub);
    startHub = BlueStartHub::alloc()->initWithLocation(BlueStartHub::MAP);
    // Held until CLOSE or dealloc gives the reference back. While the pointer is set, isMapIdle is
    // false and taps on levels are ignored.
    startHub->retain();
    startHub->showForTab(tab, this, missionsTutorialHub);
    if (missionsTutorialHub) {
        writePrefsBool(key("PREFS_FTP_MISSIONS_TUTORUAL_2ND_MEDAL_PLAYED"), false, false);
        startHub->missionTutorialSelectTab();
    }
    // Used up by this hub, together with the stored preference, so the next level opens an
    // ordinary hub.
    missionsTutorialHub = false;
    addChild(startHub);
}

void MapSelectController::onStartHubEvent(int32_t event)
{
    const LevelRef current = getCurrentPackAndLevel();
    // Done before the switch, since a play event leaves for the level below and the preference has
    // to be in place by then.
    if (event != BlueStartHub::CLOSE && current.pack == 0 && current.level == 0)
        writePrefsBool(key("PREFS_PLAY_INTRO"), true, false);
    switch (event) {
    case BlueStartHub::PLAY_NORMAL:
    case BlueStartHub::PLAY_FRUIT_CHALLENGE:
    case BlueStartHub::PLAY_CHALLENGE:
        // The type is the distance from PLAY_NORMAL, which itself gives 0. The three play
        // constants must therefore keep the same order and spacing as the challenge types the
        // level expects.
        startGameWithChallenge(event - BlueStartHub::PLAY_NORMAL);
        break;
    case BlueStartHub::TAB_FRUIT_CHALLENGE_SELECTED:
        if (isCoinFruitsAnnouncementDue(current.pack, current.level))
            showCoinFruitsAnnouncement();
        break;
    case BlueStartHub::CLOSE:
        // The pointer is cleared after the release, so a second CLOSE finds null and does nothing,
        // and the map counts as free of the hub again.
        if (startHub) {
            startHub->close();
            startHub->release();
            startHub = nullptr;
        }
        break;
    default:
        break;
    }
}

bool MapSelectController::isCoinFruitsAnnouncementDue(int32_t pack, int32_t level) const
{
    // the sixth level's fruit challenge is where the event is introduced
    const auto coinFruits = coinFruitsEvent();
    // Level 5 is the sixth, counted from 0, and the last test asks for its mode 1, the fruit
    // challenge. Once that is done, or the event is active, the announcement is no longer due.
    return startHub && pack == 0 && level == 5 && coinFruits && coinFruits->isEnabled() && !coinFruits->isActive() &&
           !isLevelModeDone(0, 5, 1);
}

void MapSelectController::showCoinFruitsAnnouncement()
{
    // The checks come before the popup is created, so giving up leaves nothing to undo. A popup
    // already held blocks a second one, as selecting the tab again would otherwise replace the
    // pointer and lose its reference.
    if (!WidgetHooks::findRootView())
        return;
    if (announcement || !startHub)
        return;
    const auto coinFruits = coinFruitsEvent();
    if (!coinFruits)
        return;
    Popup* popup = coinFruits->createStartPopup();
    // once it closes, the hub points the player at its play button: both are kept until then
    popup->delegate = this;
    announcement = popup;
    announcement->retain();
    // The hub gets a reference of its own here, because CLOSE may release startHub while the popup
    // is still up.
    announcedHub = startHub;
    announcedHub->retain();
    // shown the popups' own way, which also marks the event as seen
    popup->show();
}

void MapSelectController::releaseAnnouncement()
{
    if (!announcement)
        return;
    // a popup outliving the map must not call back into it
    if (announcement->delegate == this)
        announcement->delegate = nullptr;
    announcement->release();
    announcement = nullptr;
    // Released without a check: announcement and announcedHub are set together in
    // showCoinFruitsAnnouncement and cleared together here, so testing the first covers both.
    announcedHub->release();
    announcedHub = nullptr;
}

void MapSelectController::startGameWithChallenge(int32_t type)
{
    // the gauge must not show the spend on the way out
    if (EnergyIndicator* gauge = statusBar->getEnergyIndicator())
        EnergyHelper::removeEnergyChangedDelegate(gauge);
    EnergyHelper::spendEnergyForLevel();
    NX::Application* application = NX::Application::instance();
    // The screen's own timers are used if set, otherwise the application's. With neither, the
    // sounds are simply not stopped and the level still starts.
    if (NX::Timer* clock = timers ? timers : application ? &application->timers : nullptr) {
        // The callback captures nothing, so it can run after the map is gone, and it looks up the
        // sound manager only when it fires.
        NX::Timer::Handle stopSounds = clock->schedule(kStopSoundsDelay, false, [] {
            if (SoundMgr* sounds = SoundMgr::instance())
                sounds->stopAllSounds();
        });
        // the timer outlives the map
        stopSounds.release();
    }
    if (setLevelsMode)
        setLevelsMode(1);
    ZDictionary* parameters = ZDictionary::create();
    // The type travels as text, so type 1 is handed to the level as "1" and has to be read back as
    // a string.
    parameters->setObjectForKey(ZString::createWithStdString(std::to_string(type)), key("chType"));
    switchToChild(ScreenIndex::Level, parameters);
}
