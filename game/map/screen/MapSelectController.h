#pragma once

#include "game/map/CartoonNode.h"
#include "game/map/ChestNode.h"
#include "game/map/GatesNode.h"
#include "game/map/LevelNode.h"
#include "game/map/ProcessingQueue.h"
#include "game/map/SoloObject.h"
#include "game/map/screen/MapGubboController.h"
#include "game/level/BlueStartHub.h"
#include "game/map/statusbar/StatusBarDelegate.h"
#include "game/menus/OutOfEnergyPopup.h"
#include "game/menus/OutroMovie.h"
#include "game/online/RequestedLogin.h"
#include "game/menus/SalePopupDelegate.h"
#include "game/shell/view/AppResumeListener.h"
#include "game/shell/view/Mok2View.h"
#include "game/video/PlayerControllerDelegate.h"
#include "nxad/AdsEvents.h"
#include "nxkit/core/Subscription.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/PopupDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class AnimatedMapButton;
class FlashAnimation;
class MapElement;
class MissionCompletedPopup;
class Mok2Popup;
class ZDictionary;
class PresentPopup;
namespace NX {
class Timer;
}
class StatusBar;
class WebPlayer;
namespace mok2::visuals {
class TutorialMask;
}

/// The map screen: the scrolling map with the walking character, the status bar, the home,
/// store and spin buttons and the tutorial mask. It is the delegate of every map node, of the
/// walker, of the processing queue and of the status bar. Built anew on every entry; what must
/// outlive a visit lives in the preferences. On entry, before the queue plays the map's openings, it hands out the
/// rewards of completed missions, one popup at a time: the reward shown is the one a tap on the popup claims.
class MapSelectController : public Mok2View,
                            public ButtonDelegate,
                            public LevelNodeDelegate,
                            public PopupDelegate,
                            public EnergyPopupDelegate,
                            public SalePopupDelegate,
                            public GatesNodeDelegate,
                            public ChestNodeDelegate,
                            public CartoonNodeDelegate,
                            public SoloObjectDelegate,
                            public StatusBarDelegate,
                            public BlueStartHubDelegate,
                            public MapGubboControllerDelegate,
                            public ProcessingQueueDelegate,
                            public PlayerControllerDelegate {
public:
    enum ButtonId : int32_t { Home = 0, Store = 1, Achievements = 2, Spin = 3, Present = 4, ExtraLevels = 5 };
    enum ChildView : int32_t { StoreView = 0, SpinView = 1, ExtraLevelsView = 2 };
    static constexpr char kMissionsPopupName[] = "missions_popup";
    /// The missions list that follows the last reward handed out.
    static constexpr char kMissionsListName[] = "MissionPopup";

    /// Autoreleased, not initialised.
    static MapSelectController* create();
    const char* className() const override { return "MapSelectController"; }

    /// Loads the map's resource groups that are not loaded yet (the loading screen calls it).
    static void loadResources();
    static void unloadResources();

    View* initWithParent(View* parent) override;
    void dealloc() override;
    void onActivated() override;
    void onDeactivated() override;
    void show() override;
    void update(float delta) override;
    void onChildWillActivate(int32_t index) override;
    void onChildActivated(int32_t index) override;
    void onChildDeactivated(int32_t index) override;

    /// No jump or walk, no transition or child view, no hub, no energy or missions popup.
    bool isMapIdle();

    void onButtonPressed(int32_t id) override;
    void onLevelNodePressed(LevelNode* node) override;
    void onLevelNodeOpened(LevelNode* node) override;
    void onNodeReached(MapGubbo* character, GraphNode* node) override;
    void onWalkFinished(MapGubbo* character, GraphNode* node) override;
    void onItemProcessed(ProcessingQueue*, ProcessingQueueElement*) override { }
    void onQueueFinished(ProcessingQueue* queue) override;

    void onGatesOpened(GatesNode*) override { }
    void onGatesBuyCoinsRequested(GatesNode* node) override;
    bool canInteract(GatesNode*) override { return isMapIdle(); }
    void onChestAppeared(ChestNode*) override { }
    void onChestOpened(ChestNode*, const ChestReward&) override { }
    void onChestClosed(ChestNode* node) override;
    bool canInteract(ChestNode*) override { return isMapIdle(); }
    void onCartoonQuestionShown(CartoonNode*) override { }
    /// The cartoon, its reward pending until the player is back.
    void onCartoonWatchRequested(CartoonNode* node) override;
    void onCartoonQuestionClosed(CartoonNode* node) override;
    void onCartoonRewardGranted(CartoonNode*) override { }
    void onCartoonRewardClosed(CartoonNode* node) override;
    void onCartoonReplayRequested(CartoonNode* node) override;
    bool canInteract(CartoonNode*) override { return isMapIdle(); }
    /// While the map is idle: the coins pot offers coins for a video, the missions icon opens the missions
    /// popup, the more-games letter the more-games popup.
    void onSoloObjectPressed(SoloObject* object, int32_t type) override;
    /// Over the map, when a more-games banner is ready; its close closes the letter.
    void showMoreGamesPopup(SoloObject* object);
    /// Coins for a cartoon without ads, for a rewarded video when one is ready, else the no-ads popup.
    void showCoinsForVideoOffer();
    /// A link an ad opened: "lk:cartoons" the video screen (online only), "lk:blueshop" and "lk:greenshop" the
    /// in-app store as an overlay when this edition has one; any other link does nothing.
    void onInternalLink(const std::string& link);

    void onCoinsIndicatorPressed(StatusBar* bar, BaseElement* coinsIndicator) override;
    void onEnergyIndicatorPressed(StatusBar* bar, BaseElement* energyIndicator) override;
    /// The connect popup's button asks for a login; every entry popup's button closes it.
    void popupCustomButtonPressed(Popup* popup, int32_t button) override;
    /// The mission reward claimed and the next shown, the present, the coin-fruits walk, the walk resumed.
    void popupDismissed(Popup* popup) override;
    /// A rewarded video: energy and its gift popup once shown, the connection message when it fails.
    void onVideoAdRequest() override;
    void onStoreRequest(int32_t category, const char* source) override;
    /// A sale popup's caption: the store at the offer's category.
    void onSaleStoreRequest(SalePopup* popup, int32_t category, int32_t subcategory) override;
    /// The in-place player is up: every sound stops.
    void onVideoStarted() override;
    /// Counted among the videos the player watched.
    void onVideoPlaying() override;
    /// The pause before the map's music and the cartoon's reward; external purchases allowed again.
    void onPlayerClosed() override;
    /// As a close; the connection message once the application's size changes next.
    void onPlayerFailure() override;
    /// The cartoon could not start: the connection message; nothing to reward, the music and purchases back.
    void showVideoMessage() override;
    /// A cartoon in place when the node has a video, else on the video screen with the parameters.
    void showCartoon(CartoonNode* node, ZDictionary* parameters);
    /// The first cartoon whose reward is pending and not yet granted grants it; a held reward is let go instead.
    /// Whether one was granted.
    static bool grantWatchedCartoonRewards();
    /// Back from the video screen (the switch parameters) with a watched cartoon: its reward.
    void onReturnFromVideoScreen(ZDictionary* parameters);
    /// What the switch to the map asks for on entry: a watched cartoon's reward, "openMissions" the missions popup,
    /// "OpenExtraLevelsScreen" the event screen at once.
    void openFromSwitchParameters(ZDictionary* parameters);
    /// The waiting come-back present, else the after-load interstitial of the map.
    void onAppResumed();
    /// At most one entry popup: coin-fruits end or start, the present, no energy, the personal offer, then the
    /// chain of sales and gifts. Whether one opened.
    bool tryToShowSomePopup();

    void onStartHubEvent(int32_t event) override;
    /// The hub's first tab for a level: the first mode not done, the normal one for the first
    /// four levels or the missions tutorial.
    static int32_t initialHubTab(int32_t pack, int32_t level, bool missionsTutorial);
    void showStartHub(int32_t pack, int32_t level);
    /// Spends one unit of energy, stops every sound 0.3 s later and switches to the level.
    void startGameWithChallenge(int32_t type);
    void showOutOfEnergyPopup();
    /// The coin-fruits announcement on the sixth level's fruit tab: the hub is open, the event wants its start
    /// popup and the level's fruit challenge is not done.
    bool isCoinFruitsAnnouncementDue(int32_t pack, int32_t level) const;
    /// The coin-fruits start popup over the hub, once; when it closes, the hub points at its play button.
    void showCoinFruitsAnnouncement();
    /// The open announcement; null when none.
    Popup* getCoinFruitsAnnouncement() const { return announcement; }
    void updateSpinButton();
    /// The spin tutorial is due: the twelfth level won, the spin never opened, and, online, a rewarded video ready.
    static bool isSpinTutorialPending();
    /// The current extra-levels event's tutorial is pending; it counts only when the event gives a map button,
    /// since without one nothing would end it and the mask would keep every touch from the map.
    static bool isExtraLevelsTutorialPending();

    /// Replaces the event button with the current event's, if it gives one; a new button appears 0.7 s later.
    void recreateExtraLevelsButton();
    /// Darkens the map around the event button, then calls attention to it every 4.5 s.
    void showExtraLevelsTutorial();
    /// The current event's screen as child view 2, at once or through the map's transition.
    void openExtraLevelsScreen(bool immediately);

    MapElement* getMapElement() const { return mapElement; }
    MapGubboController* getWalker() const { return walker.get(); }
    StatusBar* getStatusBar() const { return statusBar; }
    BaseElement* getHomeButton() const { return homeButton; }
    BaseElement* getStoreButton() const { return storeButton; }
    BaseElement* getSpinButton() const { return spinButton; }
    /// Null unless the achievements configuration lets the map offer the screen.
    BaseElement* getAchievementsButton() const { return achievementsButton; }
    AnimatedMapButton* getExtraLevelsButton() const { return extraLevelsButton; }
    BaseElement* getExtraLevelsLayer() const { return extraLevelsLayer; }
    FlashAnimation* getExtraLevelsMarker() const { return extraLevelsMarker; }
    FlashAnimation* getSpinMarker() const { return spinMarker; }
    mok2::visuals::TutorialMask* getTutorialMask() const { return tutorialMask; }
    BlueStartHub* getStartHub() const { return startHub; }
    /// The in-place cartoon player.
    WebPlayer* getWebPlayer() const { return webPlayer.get(); }
    /// The popup of the mission reward being handed out; null when none.
    MissionCompletedPopup* getMissionRewardPopup() const { return missionRewardPopup; }

    /// The root's levels mode (1: the map's own levels); the root controller installs it.
    static inline std::function<void(int32_t)> setLevelsMode;
    /// Seconds from the map's building to a new event button's entrance, and from there to its call for attention.
    static constexpr float kEventButtonDelay = 0.7f;
    /// Seconds between two calls for attention during the event tutorial.
    static constexpr float kEventAttractPeriod = 4.5f;
    /// Seconds from a level's start to the stop of every sound.
    static constexpr double kStopSoundsDelay = 0.3;
    /// The root's external-purchases flag, cleared while a cartoon plays; the root controller installs it.
    static inline std::function<void(bool)> setExternalPurchasesAllowed;
    /// Whether the player had no energy and no refuel level when the program started; the root controller sets it
    /// as it starts.
    static inline bool energyEmptyAtLaunch = false;
    /// The timers of the level start's sound stop; the application's when null.
    static inline NX::Timer* timers = nullptr;
    /// Seconds between two checks that a rewarded video is loaded, for as long as the screen lives.
    static constexpr float kVideoPreloadPeriod = 5.0f;
    /// Whether a cartoon question was shown since the application started.
    static inline bool cartoonQuestionShown = false;
    /// The bundle offer opens at most once per run.
    static inline bool bundleOfferShownThisRun = false;

private:
    MapSelectController() = default;
    void buildButtons();
    void buildAchievementsButton();
    void subscribeToAdEvents();
    /// Asks the video system to load a rewarded video unless one is ready.
    static void preloadRewardedVideo();
    /// The preload again every `kVideoPreloadPeriod` of the screen's frame time, child views shown or not.
    void updateVideoPreload(float step);
    /// The missions list, when some missions are active.
    void showMissionsPopup();
    /// A number the switch parameters carry as text; the fallback when it is missing.
    static int32_t switchParameter(ZDictionary* parameters, const char* name, int32_t fallback);
    void resumeWalk();
    /// After the button's entrance (or at once when it is not new): the tutorial, or a call for attention.
    void extraLevelsButtonShown();
    void extraLevelsButtonPressed();
    void openStore(int32_t category, const char* source, int32_t subcategory = 0);
    /// The first completed, unrewarded mission's reward, drawn once and shown; whether there was one.
    bool showNextMissionReward();
    /// Claims the reward the popup showed; the next reward, else the missions list while some are active.
    void missionRewardClosed();
    /// The chain's first due entry's popup, not shown; null when the chain ends without one.
    Mok2Popup* makeChainPopup();
    void showPresent();
    /// The personal offer's popup where the player is, when its state says it is due; whether it opened.
    bool showPersonalOfferIfDue();
    /// Grants the waiting coins and lets the present play its collect animation.
    void collectPresent();
    /// The coins offers' buttons: a video or a cartoon for coins; the offer closes. Whether the popup was one.
    bool coinsOfferButtonPressed(Popup* popup, int32_t button);
    void watchVideoForCoins();
    void launchRewardedVideo(const Events::AdsContext& context, std::function<void()> reward);
    void grantVideoEnergy();
    void updatePostVideoPause(float delta);
    /// The episode on the in-place player, after the ad the player's ad gate shows before it, if one is due.
    void playCartoonInPlace(const std::string& videoId);
    /// The walk to the event's level, when the map has it.
    void coinFruitsStartClosed();
    /// Lets go of the announcement and its hub; the popup, if it lives on, no longer reports to the map.
    void releaseAnnouncement();

    MapElement* mapElement = nullptr;
    std::unique_ptr<MapGubboController> walker;
    StatusBar* statusBar = nullptr;
    BaseElement* homeButton = nullptr;
    BaseElement* storeButton = nullptr;
    BaseElement* spinButton = nullptr;
    BaseElement* achievementsButton = nullptr;
    /// Points at the spin button during its tutorial.
    FlashAnimation* spinMarker = nullptr;
    BaseElement* extraLevelsLayer = nullptr;
    AnimatedMapButton* extraLevelsButton = nullptr;
    FlashAnimation* extraLevelsMarker = nullptr;
    mok2::visuals::TutorialMask* tutorialMask = nullptr;
    /// Retained while open.
    BlueStartHub* startHub = nullptr;
    MissionCompletedPopup* missionRewardPopup = nullptr;
    /// Entry popups while open; held by the screen as their parent.
    Mok2Popup* entryPopup = nullptr;
    PresentPopup* presentPopup = nullptr;
    Popup* coinFruitsStartPopup = nullptr;
    Popup* offerPopup = nullptr;
    /// The coins offers while open.
    Popup* videoCoinsOffer = nullptr;
    Popup* cartoonCoinsOffer = nullptr;
    int32_t videoOfferCoins = 0;
    /// The coin-fruits announcement and the hub it points at; both retained while it is open.
    Popup* announcement = nullptr;
    BlueStartHub* announcedHub = nullptr;
    /// The event screen was closed back to the map: once it is gone, the personal offer may follow.
    bool offerAfterEventScreen = false;
    bool skipCartoonStops = false;
    bool missionsTutorialHub = false;
    bool postVideoDelayActive = false;
    float postVideoDelayTime = 0.0f;
    int64_t pendingRewardCartoonNodeId = -1;
    bool pendingCartoonReward = false;
    /// Frame time since the last preload check.
    float videoPreloadClock = 0.0f;
    /// The latest rewarded video's callbacks; a new launch ends the previous one's.
    NX3::Subscription videoOfferLauncher;
    NX3::Subscription playerSizeSubscription;
    NX3::Subscription internalLinkSubscription;
    std::unique_ptr<WebPlayer> webPlayer;
    AppResumeListener appResume{[this] { onAppResumed(); }};
    /// The outro after the last level, ended with the game-completed popup over the map.
    OutroMovie::Showing outro{this};
    /// The login the connect popup asks for.
    RequestedLogin connectLogin{"connect_popup"};
};
