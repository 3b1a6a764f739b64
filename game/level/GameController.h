#pragma once

#include "game/economy/ExtraHintsLogic.h"
#include "game/level/CharacterIntroPopup.h"
#include "game/level/DebugMenu.h"
#include "game/level/LevelWin.h"
#include "game/level/PauseBannerHost.h"
#include "game/level/ResultScreenFtp.h"
#include "game/level/hud/GameHudDelegate.h"
#include "game/level/hud/PauseScreenDelegate.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameStateDelegate.h"
#include "game/shell/view/AppResumeListener.h"
#include "game/shell/view/Mok2View.h"
#include "nxkit/core/HasSubscriptions.h"
#include "nxkit/platform/ios/Scorer.h"
#include "nxkit/platform/ios/XMLDomLoaderCallback.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameHud;
class Mok2Popup;
class PauseScreen;
class RectangleElement;
class ZDictionary;

namespace NX3 {
class EventBus;
}

/// The screen of one level: the scene with the HUD, pause screen, result screen, popups and
/// developer menu over it. It starts the level through the game state, answers every life-cycle
/// callback, has a win scored and reported (`LevelWin`, `Events::Game::LevelWon`) and shows its result, restarts
/// (energy permitting) and leaves for the map.
class GameController : public Mok2View,
                       public GameSceneDelegate,
                       public PauseScreenDelegate,
                       public ResultScreenDelegate,
                       public GameHudDelegate,
                       public CharacterIntroPopupDelegate,
                       public GameStateDelegate,
                       public NX3::HasSubscriptions<GameController> {
public:
    /// Stop reasons sent to `GameState::stop`.
    enum StopReason : int32_t {
        STOP_FREE = 0,
        STOP_PAUSE_SCREEN = 1,
        STOP_RESULT_SCREEN = 2,
        STOP_HUD = 3,
        STOP_AFTER_LOSS = 4,
        STOP_DEBUG_MODE = 5,
        STOP_HINT_REPLAY = 6,
    };
    /// Children of `popupLayer` by kind.
    enum PopupIndex : int32_t {
        POPUP_CHARACTER_INTRO = 0,
        POPUP_POWER_UP = 2,
        POPUP_GIFT = 3,
        POPUP_RESULT_EXTRA = 4,
        POPUP_USE_POWER_UPS = 6,
        POPUP_POWER_UPS_TUTORIAL = 7,
    };
    /// Child views.
    enum ChildView : int32_t { CHILD_INTRO = 0, CHILD_STORE = 1, CHILD_DAILY_GIFT = 2 };

    /// Autoreleased, not initialised.
    static GameController* create();
    /// Queues the level screen's resource groups; remembered and unloaded with the controller. The game music is
    /// one track, drawn when no level screen holds one.
    static void preloadResources();

    /// What the level tells the banner systems (the root's banner controller).
    static inline std::function<void(int32_t)> bannerEvents;
    /// The classic result screen in place of the free-to-play one. No edition shows it; set before the level screen
    /// is made, it also loads the classic screen's art with the level's resources.
    static inline bool classicResultScreen = false;
    /// The root's levels mode (1 production levels, 2 a pack played through).
    static inline std::function<int32_t()> levelsMode = [] { return 1; };
    /// The event buses of the interstitial systems, whose shows freeze the level.
    static inline std::function<std::vector<NX3::EventBus*>()> interstitialBuses;
    /// The rhythmic ad logic: answers below 3 when an ad action was taken (the continuation
    /// then runs when the ad ends). Unset, no ad is ever shown.
    static inline std::function<int32_t(int32_t adEvent, const std::function<void()>& continuation)> adLogic;
    /// Drops the show handlers the ad logic holds for this screen; run when it is deactivated.
    static inline std::function<void()> adLogicCleared;
    /// Whether the rate-me prompt is due, and how it shows (its end runs the continuation); told of every won level,
    /// which may owe a prompt.
    static inline std::function<bool()> rateMeDue;
    static inline std::function<void(std::function<void()> onEnd)> showRateMe;
    static inline std::function<void()> rateMeLevelWon;
    /// The social network's and the cloud save's answers to the level, through the hooks below.
    static std::vector<int32_t> socialFriendScores(int32_t pack, int32_t level);
    static void reportSocialProgressData(int32_t pack, int32_t level);
    static void promptCloudMergeIfNeeded();
    /// The friends' scores of a level while the social network session is logged in; empty otherwise.
    static inline std::function<std::vector<int32_t>(int32_t pack, int32_t level)> friendScores = &socialFriendScores;
    /// Tells the social progress provider the level's progress (at a move to the next level).
    static inline std::function<void(int32_t pack, int32_t level)> reportSocialProgress = &reportSocialProgressData;
    /// After a win's result screen: the cloud save asks the player when the cloud differs.
    static inline std::function<void()> promptCloudMerge = &promptCloudMergeIfNeeded;
    /// Whether an achievement back-end (the game service) was chosen, and the choice of the game service, which
    /// a win makes for a new player past the first levels when none was chosen.
    static inline std::function<bool()> gameServiceChosen = &Scorer::isInitialized;
    static inline std::function<void()> chooseGameService = &Scorer::init;

    const char* className() const override { return "GameController"; }
    View* initWithParent(View* parent) override;
    void dealloc() override;
    void update(float delta) override;
    void onActivated() override;
    void onDeactivated() override;
    void onChildWillActivate(int32_t index) override;
    void onChildDeactivated(int32_t index) override;
    bool onKeyDown(int32_t key) override;

    // the scene
    void onFirstTouch() override;
    void onCandyEaten() override;
    void onReplayFinished() override;
    void startTutorial(int32_t kind) override;
    /// The level file's kind 2: the store tutorial, marked shown for an owner of the first seasonal item.
    void startShopTutorial();
    void showCharacterPreview(ZDictionary* params) override;
    /// Where the level's loader delivers each level file.
    XMLDomLoaderDelegate* levelFileReceiver() { return &levelFiles; }
    /// A level file the loader brought: loaded into the scene and started, or back to the menu when it fails.
    void levelFileLoaded(XMLNode* root, ZString* source, bool success);
    /// Hands the parsed level to the scene; false when the scene refuses it.
    bool loadScene(XMLNode* root, ZString* source);
    // the overlays
    void onPauseScreenEvent(int32_t id) override;
    void onResultScreenEvent(int32_t id) override;
    void onHudEvent(int32_t id) override;
    void onDebugMenuEvent(int32_t id);
    void characterIntroStarted(Popup* popup) override;
    void popupDismissed(Popup* popup) override;
    void popupCustomButtonPressed(Popup* popup, int32_t id) override;
    void onLinkPressed(const std::string& link);
    /// The in-app store overlay closed: the store tutorials move their pointer on or end.
    void onStoreClosed();
    // the game state
    void onPowerUpUsed(int32_t kind) override;
    void onWin() override;
    void onLose() override;
    void onPause() override;
    void onResume() override;
    void onNextLevel() override;
    void onStart(StartReason reason) override;
    void onLeave(int32_t kind) override;
    void onStop(int32_t reason) override;
    void onStopWithoutEnergy(int32_t flag) override;
    // the application
    /// Back from the background: the level may show the after-load interstitial.
    void onAppResumed();

    void pauseForAd();
    void resumeAfterAd();
    void useHint(bool fromButton);
    void openStore(const char* placement, int32_t category, int32_t subCategory, int32_t tutorialType);
    void showGiftPopup(int32_t kind);
    bool isHardLevel() const;
    /// The tutorial caption of kinds 1, 3 and 5 ("tutorial_caption"), null for the other kinds.
    static Mok2Popup* createTutorialCaption(int32_t kind);
    /// Pack 0, level 7 in game mode 0.
    static bool isPowerUpIntroLevel();
    /// The hint-gift conditions of the current level.
    static bool hintGiftDue();
    /// The scene holds a hint solution (a loaded replay).
    bool hasHintSolution() const;

    /// The application was suspended while the level loaded: it pauses as it starts.
    void setPauseOnStart() { pauseOnStart = true; }
    bool isPauseOnStart() const { return pauseOnStart; }
    bool isResultScreenVisible() const;

    GameScene* getScene() const { return scene; }
    GameHud* getHud() const { return hud; }
    PauseScreen* getPauseScreen() const { return pauseScreen; }
    ResultScreen* getResultScreen() const { return resultScreen; }
    DebugMenu* getDebugMenu() const { return debugMenu; }
    BaseElement* getPopupLayer() const { return popupLayer; }
    RectangleElement* getBlackout() const { return blackout; }
    BaseElement* getMusicFader() const { return musicFader; }
    int32_t getStartKind() const { return startKind; }
    bool isPaused() const { return paused; }
    bool isFrozen() const { return frozen; }
    bool isRestartAfterLossPending() const { return restartAfterLossPending; }
    bool isHintGiftOffered() const { return hintGiftOffer; }
    bool isReplayHintOffered() const { return replayHintOffer; }
    bool isRestartHintArmed() const { return restartHintTrigger.armed; }
    bool isFruitTutorialPending() const { return fruitTutorialPending; }
    bool isUsePowerupsPopupPending() const { return usePowerupsPopupPending; }
    bool isShopTutorialPending() const { return shopTutorialPending; }
    int32_t getPendingPowerupPopupKind() const { return pendingPowerupPopupKind; }
    /// The scene's power-up mode (0 none, 3 hint replay); 0 without a scene.
    int32_t getPowerUpMode() const;
    /// The music fader's last timeline: 0 lowered, 1 restored, -1 never played.
    int32_t getMusicFaderTimeline() const { return musicFaderTimeline; }
    BaseElement* getHardLevelAnimation() const { return hardLevelAnimation; }
    bool isHardLevelAnimationPlaying() const { return hardLevelAnimationPlaying; }
    bool isFirstFramePending() const { return firstFramePending; }
    PauseBannerHost* getPauseBanner() const { return pauseBanner.get(); }

private:
    /// The selected track of the game music, when it is loaded.
    static void playGameMusic();
    /// Enters the scene's power-up mode.
    void setPowerUpMode(int32_t mode);
    struct RestartHintTrigger {
        int32_t count = 0;
        bool armed = false;
    };

    void createGameView();
    /// The next-level steps, one update after the game state asked for them.
    void leaveForNextLevel();
    void subscribeToAdEvents();
    void showPanel(int32_t kind);
    void hidePanels(bool instant);
    /// Opens the level file again through the map picker (root child 6).
    void reloadLevelFile(StartReason reason);
    /// The tutorial caption goes at the end of the frame.
    void removeTutorialCaption();
    void takeBackTutorialBalloon();
    void feedRestartHintTrigger(int32_t reason);
    void switchToMap();
    void postLevelCompleted(int32_t result);
    /// A win's sounds, then its result screen and prompts, or the leave of an extra level.
    void showWin(const LevelWin::Result& win);
    /// The part of a win stored in the progress; answers whether the score was stored.
    bool rootTransitionActive() const;
    /// The application is rebuilding a lost GL context.
    static bool glRebuilding();
    const char* storePlacement(const char* placement) const;
    int32_t popupIndex(Popup* popup) const;
    void onStartOrRestartLevel(int32_t id);
    bool processAdAndContinue(int32_t adEvent, std::function<void()> continuation, int32_t mode);
    bool processRateMeAndContinue(std::function<void()> continuation, int32_t mode);
    void processResultAction(std::function<void()> continuation);
    void playMusicFader(int32_t timeline);
    void addMusicFaderTimelines();
    /// Plays the hard-level badge; the continuation runs when it ends.
    void showHardLevelAnimation(std::function<void()> continuation);
    /// The blackout fades in, then the HUD locks all but the store button.
    void startDimmedShopTutorial();
    void showPowerupsTutorialPopup();
    /// The current challenge's goals over the result screen, asked for by a tap on its medal.
    void showChallengeGoals();
    void banner(int32_t event) const;
    bool isChildViewActive() const;
    /// A restart after a loss waits for a child view to close and for the root's screen change to end.
    bool mayRestartAfterLoss() const;
    void showPowerupPopup();
    /// The fruit challenge's counters at a start in game mode 1: which tutorial or popup is due.
    void fruitChallengeBookkeeping();
    /// The dimmed shop-button tutorial's conditions (with the loss counter at 2).
    static bool shopTutorialDue();
    /// The fruit-challenge tutorials, the use-power-ups popup or the shop tutorial, at a first frame.
    void firstFrameOffers();
    void showCharacterIntro();
    void runHintGift();
    /// Freezes the level under the extra-hint offer of that kind until the offer's chain ends.
    void showExtraHintsPopup(int32_t kind);
    void restartLevelScreen();
    /// A restart or leave asked for by a touch or an ad's end: the level is over now, the end runs in the next
    /// update.
    void requestEnd(std::function<void()> end);
    bool fruitTutorialLossRule() const;

    RestartHintTrigger restartHintTrigger;
    bool replayHintOffer = false;
    bool hintGiftOffer = false;
    std::unique_ptr<ExtraHintsLogic> extraHintsLogic;
    bool removeOnDeactivate = false;
    bool firstFramePending = false;
    bool paused = false;
    bool frozen = false;
    bool restartAfterLossPending = false;
    /// The level in the scene had its start; one loaded before it (for a screen change) holds still until then.
    bool levelStarted = false;
    /// The level file did not load: the screen goes back to the menu once the root can switch.
    bool backToMenuPending = false;
    /// The end a touch asked for, carried out in the next update; empty for none.
    std::function<void()> requestedEnd;
    bool nextLevelPending = false;
    /// A leave (its kind) asked for while the root changed screens, which takes no switch then; -1 for none.
    int32_t pendingLeaveKind = -1;
    bool characterIntroPending = false;
    bool characterIntroShown = false;
    bool pauseRequested = false;
    bool pauseOnStart = false;
    bool shopTutorialActive = false;
    int32_t pendingPowerupPopupKind = 0;
    /// Retained.
    ZDictionary* characterIntroParams = nullptr;
    GameScene* scene = nullptr;
    /// Retained.
    GameHud* hud = nullptr;
    PauseScreen* pauseScreen = nullptr;
    ResultScreen* resultScreen = nullptr;
    DebugMenu* debugMenu = nullptr;
    BaseElement* popupLayer = nullptr;
    BaseElement* musicFader = nullptr;
    bool usePowerupsPopupPending = false;
    bool fruitTutorialPending = false;
    bool shopTutorialPending = false;
    RectangleElement* blackout = nullptr;
    /// Retained.
    BaseElement* hardLevelAnimation = nullptr;
    bool hardLevelAnimationPlaying = false;
    std::unique_ptr<PauseBannerHost> pauseBanner;
    int32_t startKind = 0;
    bool pauseScreenShownBefore = false;
    int32_t musicFaderTimeline = -1;
    bool destroying = false;
    AppResumeListener appResume{[this] { onAppResumed(); }};
    XMLDomLoaderCallback levelFiles{
        [this](XMLNode* root, ZString* source, bool success) { levelFileLoaded(root, source, success); }};
};
