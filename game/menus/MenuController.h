#pragma once

#include "game/widgets/screen/DailySpinDelegate.h"
#include "game/menus/CandyChanger.h"
#include "game/menus/InteractiveGubbo.h"
#include "game/menus/LanguageDelegate.h"
#include "game/online/FacebookNetworkManagerDelegate.h"
#include "game/shell/view/AppLifecycleListener.h"
#include "game/shell/view/Mok2View.h"
#include "game/video/NewVideoPopup.h"
#include "game/widgets/screen/PromoBanner.h"
#include "nxkit/core/HasSubscriptions.h"
#include "nxkit/platform/ios/ScorerDelegate.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/PopupDelegate.h"

#include <cstdint>
#include <string>
#include <vector>

class BouncingButton;
class Popup;

/// The main menu, the root's child 2: the title scene with its clouds, the interactive character, the title and
/// the candy chooser, the play, settings, cartoons, customize and Facebook buttons, the scorer button where the game
/// services are available, the promo curtain; it hosts the settings (child 0), the daily gift (3) and the store (4).
class MenuController : public Mok2View,
                       public ButtonDelegate,
                       public PromoBannerDelegate,
                       public InteractiveGubboDelegate,
                       public PurchaseHelper::PurchaseStateChangedDelegate,
                       public CandyChangerDelegate,
                       public LanguageDelegate,
                       public PopupDelegate,
                       public FacebookNetworkManagerDelegate,
                       public AppLifecycleListener,
                       public NewVideoPopupDelegate,
                       public DailySpinDelegate,
                       public ScorerDelegate,
                       public NX3::HasSubscriptions<MenuController> {
public:
    enum Button : int32_t { Play = 0, Settings = 1, Cartoons = 2, Customize = 3, Scorer = 4, Debug = 5, Facebook = 6 };
    enum Child : int32_t { SettingsChild = 0, DebugChild = 1, PackSelectChild = 2, DailyGiftChild = 3, StoreChild = 4 };
    /// The exit question's buttons.
    enum ExitAnswer : int32_t { ExitYes = 1, ExitNo = 2 };

    /// Autoreleased, not initialised.
    static MenuController* create();
    /// Loads every group of the menu's set whose first member is not loaded yet.
    static void preloadResources();
    /// Unloads the groups still in the set and empties it.
    static void unloadResources();
    /// The groups preloading fills; play and the cartoons take out the ones that must stay loaded.
    static std::vector<const std::vector<int64_t>*>& menuResourceGroups();
    /// In the no-ads edition, replaces the pack selection (child 2) by a new one; nothing in the other edition.
    void recreatePackSelect();
    /// The same on the main menu under the root, when there is one: after the progress changed elsewhere.
    static void recreateMenuPackSelect();
    /// Opens the daily gift when its configuration is due and nothing else shows; whether it opened.
    bool tryShowDailyGift();

    void dealloc() override;
    const char* className() const override { return "MenuController"; }
    /// Runs the daily-gift check a closed sub-view left for after its transition.
    void update(float delta) override;
    void show() override;
    View* initWithParent(View* parent) override;
    void onActivated() override;
    void onDeactivated() override;
    void onChildWillActivate(int32_t index) override;
    void onChildDeactivated(int32_t index) override;

    void onButtonPressed(int32_t buttonId) override;
    void onPlayConfirmed() override;
    void onCharacterGesture() override;
    void onStateChanged(ZString* itemId, int32_t state) override;
    void onCandyChangerPressed() override;
    void onLoggedIn(FacebookNetworkManager* manager) override;
    void onLoggedOut(FacebookNetworkManager* manager) override;
    void popupCustomButtonPressed(Popup* popup, int32_t buttonId) override;
    void popupDismissed(Popup* popup) override;
    void onAppResumed() override;
    void onLanguageChanged(ZString* language) override;
    void onPromoBannerLink(ZString* link) override;
    void onPromoBannerRolledDown(bool) override {}
    void onPromoBannerRolledUp() override {}
    void onWatchVideo(NewVideoPopup* popup) override;
    void onDailySpinOpened() override {}
    void onDailySpinClosed() override { dailySpin = nullptr; }
    /// A sign-in brings the cloud copy in step with this device, without taking it over.
    void scorerSignedIn() override;
    void scorerSignedOut() override {}
    void scorerAuthenticated(bool) override {}

    /// The internal links of banners and ads: "lk:cartoons", "lk:blueshop", "lk:greenshop".
    void onLinkPressed(const std::string& link);

    InteractiveGubbo* getCharacter() const { return character; }
    CandyChanger* getCandyChanger() const { return candyChanger; }
    PromoBanner* getPromoBanner() const { return promoBanner; }
    Popup* getExitQuestion() const { return exitQuestion; }
    BouncingButton* getCustomizeButton() const { return customizeButton; }
    BaseElement* getFacebookButton() const { return facebookButton; }
    /// Null where the game services are not available.
    BaseElement* getScorerButton() const { return scorerButton; }
    int32_t getGestureCount() const { return gestureCount; }

    /// The result of the menu's last after-load interstitial attempt in this process.
    static inline bool afterLoadInterstitialTried = false;
    /// Set by the first activation of any menu.
    static inline bool cloudRefreshDone = false;
    /// Set once the customize button bounced, or a store overlay opened from the menu.
    static inline bool customizeBounceDone = false;
    /// The first character of a process greets.
    static inline bool greeted = false;

private:
    void createElements();
    void createClouds();
    void addBackground();
    void addButtons();
    void addScorerButton();
    BaseElement* addMenuButton(int64_t file, int32_t id, ResourceId marker, float heightFactor);
    void createPromoBanner();
    void recreatePromoBanner();
    void updateFacebookButton();
    void tryShowCloudPrompt();
    bool isDailyGiftOpen();
    /// The ads-free edition's daily reward in place of the gift: the butterflies over the menu.
    bool tryShowDailySpin();
    /// A return from the level to the pack or level selection ("prevSubView"); whether the parameters asked for one.
    bool openPreviousSubView();
    bool isAnyChildActive();
    void subscribeToAdEvents();
    void openMap();
    void openVideoChannel();
    void openStore(const char* source);
    void showNoConnection();
    bool onBackKey();

    /// Up while the butterflies are over the menu; the menu's child, cleared when it closes.
    BaseElement* dailySpin = nullptr;
    BaseElement* characterContainer = nullptr;
    InteractiveGubbo* character = nullptr;
    CandyChanger* candyChanger = nullptr;
    Popup* exitQuestion = nullptr;
    BaseElement* facebookButton = nullptr;
    BaseElement* scorerButton = nullptr;
    BouncingButton* customizeButton = nullptr;
    PromoBanner* promoBanner = nullptr;
    int32_t gestureCount = 0;
    /// A sub-view closed: the gift check waits for the end of the transition, which would drop a child activated
    /// inside it.
    bool giftCheckPending = false;
};
