/*
 * Runs the main menu: it draws the scene with the title character and buttons and leads on to the
 * map, levels, video channel, store and settings. Play goes through the character, whose finished
 * cheer calls back before the screen changes. Activation and closing child views decide whether
 * the daily gift, an interstitial, a video popup or the cloud prompt may appear. Child views are
 * mostly built when first needed and removed on closing. A shared list of resource groups links
 * preloading to unloading, and screens that reuse a group have it taken off the list first.
 */
#include "game/menus/MenuController.h"

#include "game/ads/InterstitialAdLogic.h"
#include "game/ads/SharedAds.h"
#include "game/banners/BannerSystemManager.h"
#include "game/banners/CurtainBannerSystem.h"
#include "game/devtools/screen/DebugScreen.h"
#include "game/devtools/sections/SecretDebugButton.h"
#include "game/economy/screen/InAppStore.h"
#include "game/effects/AppertureTransition.h"
#include "game/menus/AdjustHeightListener.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/PackSelectController.h"
#include "game/menus/SettingsController.h"
#include "game/online/DailySpinConfig.h"
#include "game/online/DailySpinFtpConfig.h"
#include "game/online/FacebookNetworkManager.h"
#include "game/online/Mok2CloudAccessor.h"
#include "game/online/SocialEvents.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/GameRandom.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/ScreenIndex.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "game/store/StoreHelper.h"
#include "game/store/screen/StoreScreen.h"
#include "game/video/PlaylistInfo.h"
#include "game/widgets/BouncingButton.h"
#include "game/widgets/ButtonFactory.h"
#include "game/shell/MenuStrings.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/Mok2Processing.h"
#include "game/widgets/Mok2SocialGamingHelper.h"
#include "game/widgets/PopupFactory.h"
#include "game/widgets/screen/DailyRewardScreens.h"
#include "nxad/AdsEvents.h"
#include "nxad/InterstitialEvents.h"
#include "nxad/InterstitialSystem.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/platform/ios/ApplicationInfo.h"
#include "nxkit/platform/ios/CloudAccessor.h"
#include "nxkit/platform/ios/Scorer.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Popup.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/WidgetHooks.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kMainMenuPlace = 0;
// the ad reports' code for the main menu, which is not the banners' place number
constexpr int32_t kAfterLoadMenuLocation = 1;
// Together with the place this is the key under which the curtain banner system is looked up.
constexpr int32_t kCurtainType = 0;
constexpr int32_t kMenuSecretButton = 3;
// between the "Debug" button and the developer opener
constexpr float kDebugButtonMargin = 10.0f;
constexpr int32_t kExitQuestion = 218;
constexpr float kSkyScale = 5.0f;
// Crossing time of a cloud up to scale 1. Larger ones take longer in proportion: scale 1.5 needs
// 33 seconds.
constexpr float kCloudSeconds = 22.0f;
// Height factors handed to AdjustHeightListener, with opposite signs for the upper and the lower
// elements. A factor of 0 in addMenuButton means no listener.
constexpr float kUpper = -0.5f;
constexpr float kLower = 0.5f;
constexpr float kSettingsTouchMargin = 15.0f;
constexpr int32_t kScorerIdle = 2;
constexpr int32_t kScorerPress = 3;
constexpr int32_t kFacebookIdle = 1;
constexpr int32_t kFacebookPress = 2;

/// The menu hears of game-service sign-ins only where the services are available.
void listenToScorer(ScorerDelegate* listener, bool listen)
{
    // Without the helper or the services nothing is added or removed, so callers need no check of
    // their own.
    Mok2SocialGamingHelper* helper = Mok2SocialGamingHelper::instance();
    if (!helper || !areGameServicesAvailable())
        return;
    if (listen)
        helper->addDelegate(listener);
    else
        helper->removeDelegate(listener);
}

/// The daily gift and spin; none while the feature is off.
std::shared_ptr<DailyRewardScreens> dailyRewards()
{
    return NX3::Services::instance()->get<DailyRewardScreens>();
}

/// One drifting cloud: its start line, scale range and start delay.
struct CloudDef {
    ResourceId line;
    float minScale = 0.0f;
    float maxScale = 0.0f;
    float delay = 0.0f;
};

const CloudDef kClouds[] = {
    {IMG_MAIN_MENU_BUTTONS_M_line_01, 1.4f, 1.7f, 0.01f},
    {IMG_MAIN_MENU_BUTTONS_M_line_02, 0.2f, 0.4f, 0.2f},
    {IMG_MAIN_MENU_BUTTONS_M_line_03, 0.7f, 0.9f, 0.01f},
    {IMG_MAIN_MENU_BUTTONS_M_line_04, 0.9f, 1.2f, 0.4f},
};

const ResourceId kCloudPictures[] = {IMG_MAIN_MENU_BUTTONS_cloud, IMG_MAIN_MENU_BUTTONS_cloud_2,
                                     IMG_MAIN_MENU_BUTTONS_cloud_3};

/// Uniform in [low, high], from the runtime's seedable source.
float uniform(float low, float high)
{
    // The draw runs from 0 to kSteps inclusive, so both ends can come out. Between 1.4 and 1.7, a
    // draw of half the steps gives 1.55.
    constexpr uint32_t kSteps = 1u << 20;
    return low + (high - low) * static_cast<float>(GameRandom::below(kSteps + 1)) / static_cast<float>(kSteps);
}

// The same corner serves as the image's anchor and as its attachment to the screen, so the picture
// stays in that corner at any screen size.
Image* cornerImage(ResourceId quad, int8_t corner)
{
    Image* image = Image::createWithQuad(quad);
    image->setAnchors(corner, corner);
    ScreenSizeMgr::attachElement(image, corner, ScreenSizeMgr::ANCHOR_SCREEN);
    return image;
}

ZString* text(const char* utf8)
{
    return ZString::createWithUtf8(utf8);
}

} // namespace

MenuController* MenuController::create()
{
    auto* screen = new MenuController();
    screen->autorelease();
    return screen;
}

// The list shared by preloadResources and unloadResources. A group taken off it before the menu is
// left stays loaded. It holds plain pointers, so the groups must be objects that live as long as
// the program.
std::vector<const std::vector<int64_t>*>& MenuController::menuResourceGroups()
{
    static std::vector<const std::vector<int64_t>*> groups;
    return groups;
}

// Adds the wanted groups to the shared list, then queues what is not loaded yet. Loading itself is
// left to the caller.
void MenuController::preloadResources()
{
    std::vector<const std::vector<int64_t>*>& groups = menuResourceGroups();
    std::vector<const std::vector<int64_t>*> wanted = {&GROUP_main_menu,  &GROUP_menu_background, &GROUP_menu_music,
                                                       &GROUP_end_game_popup, &GROUP_daily_spin, &GROUP_map_common};
    if (isDebugEnabled())
        wanted.push_back(&GROUP_cross_promotion);
    // the edition's own art, in no group of the shared table; pictures before the element files showing them
    static const std::vector<int64_t> noAdsArt = {IMG_MENU_PACK_SELECT,        IMG_MENU_PACK_SELECT_ICONS,
                                                  IMG_MENU_MORE_GAMES,         IMG_STORE_ASSETS,
                                                  IMG_STORE_ASSETS_MIDDLE,     IMG_DAILY_SPIN,
                                                  FL_MENU_PACK_SELECT_UNLOCK,  FL_MENU_PACK_SELECT_UNLOCK_FRAME,
                                                  FL_MENU_LEVEL_SELECT_UNLOCK, FL_MENU_PACK_SELECT_COMING_SOON,
                                                  FL_STORE_ANIMATIONS,         FL_DAILY_SPIN};
    // The list keeps this address after the function returns, which is why noAdsArt has to be
    // static.
    if (isPremiumEdition())
        wanted.push_back(&noAdsArt);
    // Groups are compared by address, so calling this again before the list is cleared adds no
    // duplicates.
    for (const std::vector<int64_t>* group : wanted)
        if (std::find(groups.begin(), groups.end(), group) == groups.end())
            groups.push_back(group);
    ResourceMgr* manager = currentResourceMgr();
    if (!manager)
        return;
    // A group's first resource answers for the whole group: if it is loaded, the group is not
    // queued.
    for (const std::vector<int64_t>* group : groups)
        if (!group->empty() && !manager->isResourceLoaded(group->front()))
            queueResourceGroup(manager, *group);
}

void MenuController::unloadResources()
{
    if (ResourceMgr* manager = currentResourceMgr())
        for (const std::vector<int64_t>* group : menuResourceGroups())
            unloadResourceGroup(manager, *group);
    // Emptied so that the next preload starts from the full set, including groups that openMap or
    // openVideoChannel had taken off.
    menuResourceGroups().clear();
}

View* MenuController::initWithParent(View* parent)
{
    Mok2View::initWithParent(parent);
    character = nullptr;
    // A handler that is already registered for the back key is kept.
    if (keyHandlers.find(MenuScreens::kBackKey) == keyHandlers.end())
        setKeyHandler(MenuScreens::kBackKey, [this]() { return onBackKey(); });
    // Comes before the registrations below, because their callbacks use the character and the
    // Facebook button without checking for null.
    createElements();
    listenToScorer(this, true);
    recreatePackSelect();
    PurchaseHelper::addStateChangedDelegate(this);
    FacebookNetworkManager::instance()->addDelegate(this);
    setTransition(AppertureTransition::create(this));
    subscribeToAdEvents();
    return this;
}

// Takes back the registrations that hold a plain pointer to this screen. The lifecycle listener is
// removed here too, for a menu destroyed without having been deactivated.
void MenuController::dealloc()
{
    PurchaseHelper::removeStateChangedDelegate(this);
    listenToScorer(this, false);
    FacebookNetworkManager::instance()->removeDelegate(this);
    removeAppLifecycleListener(appLifecycleListeners(), this);
    Mok2View::dealloc();
}

void MenuController::createElements()
{
    addBackground();
    createClouds();
    Image* foreground = Image::createWithQuad(IMG_MENU_GUBBO_BGR_first_plan);
    foreground->setAnchors(CENTER, CENTER);
    const Vector screen = ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_SCREEN);
    // The larger ratio wins, so the picture fills the screen both ways and may overhang in one. A
    // 200 x 400 picture on a 400 x 600 screen gets max(2, 1.5) = 2 and becomes 400 x 800.
    const float cover = std::max(screen.x / foreground->width, screen.y / foreground->height);
    foreground->setScale(cover);
    ScreenSizeMgr::attachElement(foreground, CENTER, ScreenSizeMgr::ANCHOR_SCREEN);
    addChild(foreground);
    addChild(cornerImage(IMG_MENU_GUBBO_BGR_decor_1, LEFT | TOP));
    addChild(cornerImage(IMG_MENU_GUBBO_BGR_decor_2, RIGHT | TOP));
    addChild(cornerImage(IMG_MENU_GUBBO_BGR_decor_3, RIGHT | BOTTOM));
    addChild(cornerImage(IMG_MENU_GUBBO_BGR_decor_4, LEFT | BOTTOM));

    characterContainer = BaseElement::createWithSize(width, height);
    characterContainer->setAnchors(MenuScreens::kTopLeft, MenuScreens::kTopLeft);
    // The character greets the first time only; greeted is set right after and keeps a rebuilt one
    // quiet.
    character = InteractiveGubbo::create(this, !greeted);
    greeted = true;
    characterContainer->addChild(character);
    addChild(characterContainer);

    Image* title = Image::createWithQuad(IMG_MAIN_MENU_BUTTONS_mok2_title);
    title->setAnchors(MenuScreens::kTopLeft, MenuScreens::kTopLeft);
    Image::setElementPositionWithQuadOffset(title, IMG_MAIN_MENU_BUTTONS_mok2_title);
    title->setName(text("title"));
    addChild(title);
    AdjustHeightListener::attach(title, kUpper);

    candyChanger = CandyChanger::create(this);
    candyChanger->setAnchors(MenuScreens::kTopLeft, MenuScreens::kTopLeft);
    Image::setElementPositionWithQuadOffset(candyChanger, IMG_MAIN_MENU_BUTTONS_mok2_candy_1);
    addChild(candyChanger);
    AdjustHeightListener::attach(candyChanger, kUpper);

    addButtons();
    SecretDebugButton* secret = SecretDebugButton::createWithType(kMenuSecretButton);
    secret->setAnchors(TOP | HCENTER, TOP | HCENTER);
    addChild(secret);
    // Needs the character to exist, since a new banner is handed to it.
    createPromoBanner();
    exitQuestion = nullptr;
}

void MenuController::addBackground()
{
    Image* sky = Image::createWithQuad(IMG_MENU_GUBBO_BGR_second_plan);
    sky->setScale(kSkyScale);
    sky->setAnchors(CENTER, CENTER);
    // Takes over the vertical distance between the centres of the two pictures in the artwork;
    // horizontally the sky stays centred.
    sky->y = Image::getRelativeQuadOffsetAligned(IMG_MENU_GUBBO_BGR_first_plan, CENTER, IMG_MENU_GUBBO_BGR_second_plan,
                                                 CENTER)
                 .y;
    addChild(sky);
}

// Each cloud gets a random picture and scale and two timelines: one that crosses the screen again
// and again, and one that starts the first after a delay.
void MenuController::createClouds()
{
    const float screenWidth = ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_SCREEN).x;
    for (const CloudDef& def : kClouds) {
        Image* cloud = Image::createWithQuad(kCloudPictures[GameRandom::below(std::size(kCloudPictures))]);
        cloud->setAnchors(CENTER, MenuScreens::kTopLeft);
        const float scale = uniform(def.minScale, def.maxScale);
        cloud->setScale(scale);
        const Vector start = Image::getQuadOffset(def.line);
        Timeline* move = Timeline::createWithMaxKeyFrames(2);
        move->addKeyFrame(KeyFrame::makePosition(start.x, start.y, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
        // For a start left of the screen the end lies equally far beyond the right edge: with a
        // width of 320 and a start at -100 it is 320 - 100 + 200 = 420.
        move->addKeyFrame(KeyFrame::makePosition(screenWidth + start.x + 2.0f * std::fabs(start.x), start.y,
                                                 KeyFrame::FRAME_TRANSITION_LINEAR,
                                                 kCloudSeconds * std::max(scale, 1.0f)));
        move->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
        const int32_t moveIndex = cloud->addTimeline(move);
        cloud->setPosition(start.x, start.y);
        // The delay has a timeline of its own, because as part of the replayed movement it would
        // be waited out again on every round.
        Timeline* wait = Timeline::createWithMaxKeyFrames(2);
        wait->addKeyFrame(KeyFrame::makeCallbacks(nullptr, nullptr, 0.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
        // The index is captured by value, since the callback runs long after this loop step. The
        // cloud pointer belongs to the element that carries the timeline itself.
        auto startMoving = [cloud, moveIndex](float) { cloud->playTimeline(moveIndex); };
        wait->addKeyFrame(
            KeyFrame::makeCallbacks(nullptr, startMoving, 1.0f, KeyFrame::FRAME_TRANSITION_LINEAR, def.delay));
        cloud->addTimelineAndPlay(wait);
        cloud->setName(text("cloud"));
        addChild(cloud);
    }
}

BaseElement* MenuController::addMenuButton(int64_t file, int32_t id, ResourceId marker, float heightFactor)
{
    BaseElement* face = FlashAnimation::createCopyOfResource(file, true);
    // If the animation is missing, an empty element of the marker's size keeps the button's place
    // and touch area.
    if (!face)
        face = BaseElement::createWithQuadSize(marker);
    // The Customize id is the one case that gives a BouncingButton. addButtons casts the result to
    // that type without a check, so the two must be changed together.
    AnimatedButtonEx* button = id == Customize ? BouncingButton::create(face, nullptr, 1, 0, 2, id)
                                               : AnimatedButtonEx::create(face, nullptr, 1, 0, id);
    button->delegate = this;
    button->setAnchors(CENTER, MenuScreens::kTopLeft);
    const Vector at = Image::getQuadCenter(marker);
    button->setPosition(at.x, at.y);
    addChild(button);
    if (heightFactor != 0.0f)
        AdjustHeightListener::attach(button, heightFactor);
    return button;
}

void MenuController::addButtons()
{
    BaseElement* fbFace = FlashAnimation::createCopyOfResource(FL_MENU_BUTTON_FACEBOOK, true);
    if (!fbFace)
        fbFace = BaseElement::createWithQuadSize(IMG_MAIN_MENU_BUTTONS_M_marker_fb);
    // The picture goes into the animation's "_fb" element, so it moves with it. An animation
    // without that element simply shows no picture.
    if (BaseElement* slot = fbFace->getChildWithName(text("_fb"))) {
        Image* picture = Image::createWithQuad(IMG_MAIN_MENU_BUTTONS_fb);
        picture->setAnchorAndParentAnchor(CENTER);
        slot->addChild(picture);
    }
    fbFace->playTimeline(0);
    AnimatedButtonEx* fb = AnimatedButtonEx::create(fbFace, nullptr, kFacebookPress, kFacebookIdle, Facebook);
    fb->delegate = this;
    fb->setAnchors(CENTER, MenuScreens::kTopLeft);
    const Vector fbAt = Image::getQuadCenter(IMG_MAIN_MENU_BUTTONS_M_marker_fb);
    fb->setPosition(fbAt.x, fbAt.y);
    fb->setName(text("facebook"));
    addChild(fb);
    AdjustHeightListener::attach(fb, kUpper);
    // Created in every edition and setting; updateFacebookButton decides whether it is enabled.
    facebookButton = fb;

    addMenuButton(FL_MENU_BUTTON_PLAY, Play, IMG_MAIN_MENU_BUTTONS_M_fx_play_btn, kLower)->setName(text("play"));
    // No height factor here, because the button is attached to the safe area's corner below.
    BaseElement* settings = addMenuButton(FL_MENU_BUTTON_SETTINGS, Settings, IMG_MAIN_MENU_BUTTONS_M_fx_setting_btn, 0);
    settings->setName(text("settings"));
    if (auto* button = dynamic_cast<AnimatedButtonEx*>(settings))
        button->setTouchAreaIncrease(kSettingsTouchMargin, kSettingsTouchMargin, kSettingsTouchMargin,
                                 kSettingsTouchMargin);
    ScreenSizeMgr::attachElement(settings, RIGHT | BOTTOM, ScreenSizeMgr::ANCHOR_SAFE_AREA);
    if (isVideoChannelEnabled())
        addMenuButton(FL_MENU_BUTTON_CARTOON, Cartoons, IMG_MAIN_MENU_BUTTONS_M_fx_cartoon_btn, kLower)
            ->setName(text("cartoons"));
    customizeButton = static_cast<BouncingButton*>(
        addMenuButton(FL_MENU_BUTTON_CUSTOMIZE, Customize, IMG_MAIN_MENU_BUTTONS_M_fx_customize_btn, kLower));
    customizeButton->setName(text("menu_store_button"));
    if (areGameServicesAvailable())
        addScorerButton();
    if (isDebugEnabled()) {
        AnimatedButtonEx* debug = createCaptionButtonAlt(text("Debug"), Debug, this);
        // kept left of the developer opener's square at the top centre, so neither covers the other
        const float room = (ScreenSizeMgr::designWidth - SecretDebugButton::kSize) / 2.0f - kDebugButtonMargin;
        // Shrinks the button to the room left beside the opener but does not enlarge it. With 120
        // units of room a button 150 wide gets scale 0.8, and one 100 wide keeps 1.
        debug->setScale(std::min(1.0f, room / debug->width));
        debug->setRotationCenterAligned(MenuScreens::kTopLeft);
        debug->setAnchors(MenuScreens::kTopLeft, MenuScreens::kTopLeft);
        debug->setName(text("debug"));
        addChild(debug);
        ScreenSizeMgr::attachElement(debug, LEFT | TOP, ScreenSizeMgr::ANCHOR_SAFE_AREA);
    }
}

void MenuController::addScorerButton()
{
    // Asks for the idle and press timelines only, and these same two numbers are then passed to
    // the button.
    BaseElement* face = createAnimationParts(FL_MENU_BUTTON_GOOGLE, {kScorerIdle, kScorerPress});
    if (!face)
        face = BaseElement::createWithQuadSize(IMG_MENU_BUTTON_GOOGLE_btn_google_green);
    AnimatedButtonEx* button = AnimatedButtonEx::create(face, nullptr, kScorerPress, kScorerIdle, Scorer);
    button->delegate = this;
    button->setAnchors(CENTER, MenuScreens::kTopLeft);
    const Vector at = Image::getQuadCenter(IMG_MENU_BUTTON_GOOGLE_btn_google_green);
    button->setPosition(at.x, at.y);
    button->setName(text("scorer"));
    addChild(button);
    ScreenSizeMgr::attachElement(button, LEFT | BOTTOM, ScreenSizeMgr::ANCHOR_SAFE_AREA);
    scorerButton = button;
}

// Leaves promoBanner untouched when banners are off or the banner has nothing to set up, so the
// rest of the menu must cope with null.
void MenuController::createPromoBanner()
{
    if (!isPromoBannerEnabled())
        return;
    BannerSystemManager* manager = BannerSystemManager::instance();
    // the start-up registers no curtain systems yet: the menu makes its own
    if (!manager->getBannerSystem(kCurtainType, kMainMenuPlace)) {
        auto* system = (new CurtainBannerSystem())->initWithLocation(kMainMenuPlace);
        manager->registerBannerSystem(system);
        // Gives up the reference that came from new; from here on the manager's hold keeps the
        // system alive.
        system->release();
    }
    auto* banner = new PromoBanner();
    banner->autorelease();
    if (!banner->initWith(kMainMenuPlace, {}))
        return;
    banner->addButterfly();
    banner->delegate = this;
    addChild(banner);
    banner->checkForcedShow();
    promoBanner = banner;
    character->setPromoBanner(banner);
}

// Both pointers to the old banner are cleared before a new one is tried, because createPromoBanner
// may end without making any. The character does not own its banner and would otherwise keep a
// pointer to a removed one.
void MenuController::recreatePromoBanner()
{
    if (promoBanner)
        removeChild(promoBanner);
    promoBanner = nullptr;
    character->setPromoBanner(nullptr);
    createPromoBanner();
}

bool MenuController::isAnyChildActive()
{
    return getActiveChildView() != nullptr;
}

void MenuController::show()
{
    Mok2View::show();
    // An exit question still open from before is closed when the menu is shown again.
    if (exitQuestion)
        exitQuestion->hide();
}

void MenuController::onButtonPressed(int32_t buttonId)
{
    // While a child view is open, presses on the menu's own buttons are ignored.
    if (isAnyChildActive())
        return;
    switch (buttonId) {
    case Play:
        // Nothing is opened yet: the character plays its cheer and then calls onPlayConfirmed.
        // Touches are off in the meantime, so a second press cannot interfere.
        character->cheerUp();
        setFlag(FLAG_TOUCHABLE, false);
        break;
    case Settings:
        activateChild(SettingsChild);
        break;
    case Cartoons:
        openVideoChannel();
        break;
    case Customize:
        customizeButton->stopBouncing();
        openStore("menu_button_shop");
        break;
    case Scorer:
        // The leading colons are needed because the button id Scorer hides the class of that name
        // inside this one.
        if (::Scorer::isLoggedIn())
            ::Scorer::showAchievements();
        else
            ::Scorer::openGameCenterApp();
        break;
    case Debug:
        activateChild(DebugChild);
        break;
    case Facebook:
        if (ZNative::isInternetReachable())
            FacebookNetworkManager::instance()->login(true);
        else
            showNoConnection();
        break;
    default:
        break;
    }
}

void MenuController::openStore(const char* source)
{
    StoreScreen::show(this, StoreChild, source, StoreHelper::Main, StoreHelper::None, StoreHelper::TutorialNone);
}

void MenuController::showNoConnection()
{
    Mok2Popup* popup = PopupFactory::createMessagePopupRT(menuString(MenuScreens::kNoConnectionText), true, false, {});
    popup->showIn(this);
}

// Second half of the Play button, called when the cheer is over. The presence of the pack
// selection child tells which way to go.
void MenuController::onPlayConfirmed()
{
    // the no-ads edition has whole packs instead of the map, once the first level was won
    if (getChildView(PackSelectChild)) {
        // Undoes the lock set by the Play button; the menu stays alive beneath the pack selection
        // and must react again after it closes.
        setFlag(FLAG_TOUCHABLE, true);
        if (isLevelUnlocked(0, 1)) {
            activateChild(PackSelectChild);
            return;
        }
        // Level 1 of pack 0 is still locked, so the player has not got past the first level: play
        // starts there directly, with the intro requested.
        setCurrentPackAndLevel({0, 0});
        if (Preferences::instance)
            Preferences::instance->setBooleanForKey(true, PREFS_PLAY_INTRO, true);
        removeChildView(PackSelectChild);
        switchToChild(ScreenIndex::Level, nullptr);
        return;
    }
    openMap();
}

// Other editions get no such child, which is why getChildView(PackSelectChild) also serves as the
// test for the edition. An existing one is replaced.
void MenuController::recreatePackSelect()
{
    if (!isPremiumEdition())
        return;
    if (getChildView(PackSelectChild))
        removeChildView(PackSelectChild);
    PackSelectController* packs = PackSelectController::create();
    packs->initWithParent(this);
    addChildViewWithIndex(packs, PackSelectChild);
}

// Finds the live menu through the root view. Without a root view or a menu the cast gives null and
// nothing happens.
void MenuController::recreateMenuPackSelect()
{
    View* rootView = WidgetHooks::findRootView();
    if (auto* menu = dynamic_cast<MenuController*>(rootView ? rootView->getChildView(ScreenIndex::Menu) : nullptr))
        menu->recreatePackSelect();
}

void MenuController::openMap()
{
    auto& groups = menuResourceGroups();
    // onDeactivated unloads whatever is still listed, so taking the music off the list keeps it
    // loaded on the way to the map.
    groups.erase(std::remove(groups.begin(), groups.end(), &GROUP_menu_music), groups.end());
    switchToChild(ScreenIndex::Map, nullptr);
}

void MenuController::openVideoChannel()
{
    if (!ZNative::isInternetReachable()) {
        showNoConnection();
        return;
    }
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->stopAllSounds();
    auto& groups = menuResourceGroups();
    // Works as in openMap: the menu background stays loaded while the video screen is open.
    groups.erase(std::remove(groups.begin(), groups.end(), &GROUP_menu_background), groups.end());
    ZDictionary* parameters = ZDictionary::create();
    parameters->setObjectForKey(text("mainMenu"), text("fromView"));
    switchToChild(ScreenIndex::VideoPlayer, parameters);
}

// Links arrive here from the event bus and from the promo banner. Unknown ones are ignored.
void MenuController::onLinkPressed(const std::string& link)
{
    if (link == "lk:cartoons") {
        openVideoChannel();
    } else if (link == "lk:blueshop" || link == "lk:greenshop") {
        const bool blue = link == "lk:blueshop";
        if (BaseElement* store = InAppStore::create(blue ? 0 : 1, blue ? 3 : 7, nullptr))
            showOverlay(store);
        // A player sent to the shop by a link no longer gets the bouncing customise button as a
        // hint.
        customizeBounceDone = true;
    }
}

void MenuController::onPromoBannerLink(ZString* link)
{
    onLinkPressed(link ? link->getUtf8String() : std::string());
}

// A rolled-up banner takes the key first. Otherwise the exit question opens, and while it is open
// further presses do not stack a second one.
bool MenuController::onBackKey()
{
    MenuScreens::playTapSound();
    if (promoBanner && promoBanner->isRolledUp()) {
        promoBanner->onButtonPressed(PromoBanner::BUTTON_BACK_KEY);
        return true;
    }
    if (exitQuestion)
        return true;
    Mok2Popup* popup = PopupFactory::createQuestionPopup(menuString(kExitQuestion));
    popup->delegate = this;
    popup->showIn(this);
    // Remembered so that the popup callbacks can tell this popup from others that also report to
    // the menu.
    exitQuestion = popup;
    return true;
}

void MenuController::popupCustomButtonPressed(Popup* popup, int32_t buttonId)
{
    // Other popups may use the menu as their delegate too; their buttons must not quit the
    // application.
    if (!popup || popup != exitQuestion)
        return;
    if (buttonId == ExitNo)
        popup->hide();
    else if (buttonId == ExitYes)
        ZNative::exitApplication();
}

// Clears the pointer once the popup is gone. Otherwise show would use a dead popup and the back
// key would find the question still open.
void MenuController::popupDismissed(Popup* popup)
{
    if (popup == exitQuestion)
        exitQuestion = nullptr;
}

// Builds the settings, debug and daily gift children just before they open. An existing child is
// used as it is, and an index not handled here is left alone.
void MenuController::onChildWillActivate(int32_t index)
{
    if (getChildView(index))
        return;
    if (index == SettingsChild) {
        auto* settings = SettingsController::create();
        settings->initWithParent(this);
        // Lets a language change reach onLanguageChanged, which rebuilds the parts of the menu
        // that depend on it.
        settings->languageDelegate = this;
        addChildViewWithIndex(settings, SettingsChild);
    } else if (index == DebugChild) {
        View* debug = DebugScreen::create();
        debug->initWithParent(this);
        addChildViewWithIndex(debug, DebugChild);
    } else if (const auto rewards = dailyRewards(); index == DailyGiftChild && rewards) {
        View* gift = rewards->createDailyGift();
        gift->initWithParent(this);
        addChildViewWithIndex(gift, DailyGiftChild);
    }
}

// Settings, debug, gift and store are removed on closing, so the next opening starts fresh. The
// pack selection is kept and only the character goes back to idle.
void MenuController::onChildDeactivated(int32_t index)
{
    if (index == SettingsChild) {
        removeChildView(SettingsChild);
        listenToScorer(this, true);
        // The login state may have changed while the settings were open.
        updateFacebookButton();
    } else if (index == PackSelectChild) {
        character->resetToIdle();
    } else if (index == DebugChild || index == DailyGiftChild || index == StoreChild) {
        removeChildView(index);
    }
    if (index == SettingsChild || index == PackSelectChild) {
        tryShowCloudPrompt();
        Achievement::showNextNotification();
    }
    // this hook runs inside the closing child's transition: opening the gift now would restart that same
    // transition under it, so the check waits for the first update after the transition has ended
    giftCheckPending = true;
}

void MenuController::update(float delta)
{
    Mok2View::update(delta);
    if (giftCheckPending && !isTransitionActive()) {
        // Cleared before the check, so one closed child leads to one attempt.
        giftCheckPending = false;
        tryShowDailyGift();
    }
}

void MenuController::updateFacebookButton()
{
    // All conditions must hold: not the premium edition, not logged in, both Facebook switches on
    // and the player not underage.
    const bool enabled = !isPremiumEdition() && !FacebookNetworkManager::instance()->isLoggedIn() &&
                         isFacebookEnabled() && isFacebookUiEnabled() && !isUserUnderage();
    facebookButton->setEnabled(enabled);
}

// The order sets what may appear: the daily gift comes first, then a return to a sub view, then an
// interstitial, and last the new video popup.
void MenuController::onActivated()
{
    updateFacebookButton();
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(SND_MUSIC_MENU);
    // Done once per menu object. The flag is set even when cloud storage is off, so turning it on
    // later does not trigger the refresh from here.
    if (!cloudRefreshDone) {
        if (isCloudStorageOn())
            // the refresh reads this device's power-ups from the cloud and marks the merge prompt due
            Mok2CloudAccessor::instance()->requestAccess(
                [](bool) { Mok2CloudAccessor::instance()->cloudStorageChanged(); });
        cloudRefreshDone = true;
    }
    const bool shown = tryShowDailyGift();
    const bool returnedToSubView = openPreviousSubView();
    // A gift on screen holds the ad back. The flag takes the result of the attempt, so after a
    // false one the next activation tries again.
    if (!shown && !afterLoadInterstitialTried)
        afterLoadInterstitialTried = InterstitialAdLogic::instance().tryShowAfterLoadInterstitial(kAfterLoadMenuLocation);
    // When a sub view is being opened again the cloud prompt waits; onChildDeactivated asks once
    // the pack selection closes.
    if (!returnedToSubView)
        tryShowCloudPrompt();
    if (!shown && !afterLoadInterstitialTried && isVideoChannelEnabled())
        NewVideoPopup::showIfNeeded(this, this);
    addAppLifecycleListener(appLifecycleListeners(), this);
    Mok2View::onActivated();
}

void MenuController::onDeactivated()
{
    removeAppLifecycleListener(appLifecycleListeners(), this);
    // The pack selection goes before unloadResources takes away the art it shows.
    if (getChildView(PackSelectChild))
        removeChildView(PackSelectChild);
    unloadResources();
    Mok2View::onDeactivated();
}

bool MenuController::openPreviousSubView()
{
    ZDictionary* parameters = getSwitchParameters();
    // Missing parameters, a missing key or a value that is not a string all count as no previous
    // sub view.
    auto* value = parameters ? dynamic_cast<ZString*>(parameters->objectForKey(text("prevSubView"))) : nullptr;
    const std::string previous = value ? value->getUtf8String() : std::string();
    if (previous != "packSelect" && previous != "levelSelect")
        return false;
    // the pack selection exists in the other edition only; the level screen sends these values there
    if (getChildView(PackSelectChild))
        runPendingChildSwitch(previous == "packSelect" ? std::vector<int32_t>{PackSelectChild}
                                                       : std::vector<int32_t>{PackSelectChild, 0});
    return true;
}

bool MenuController::isDailyGiftOpen()
{
    return getActiveChildView() && getActiveChildView() == getChildView(DailyGiftChild);
}

// Returns whether something was shown, which onActivated uses to hold back ads and popups.
// Ads-free builds have the daily spin in place of the gift.
bool MenuController::tryShowDailyGift()
{
    if (isAdsFreeBuild())
        return tryShowDailySpin();
    if (isDailyGiftOpen() || isAnyChildActive())
        return false;
    DailySpinFtpConfig* config = DailySpinFtpConfig::instance();
    if (!config->isEnabled() || isFirstLaunch() || !dailyRewards())
        return false;
    // The gift child does not exist yet; onChildWillActivate builds it when the switch reaches its
    // index.
    runPendingChildSwitch({DailyGiftChild});
    config->setEnabled(false);
    return true;
}

// The spin is an overlay element and not a child view, so isAnyChildActive does not see it. The
// dailySpin pointer keeps a second one from opening.
bool MenuController::tryShowDailySpin()
{
    DailySpinConfig* config = DailySpinConfig::instance();
    const auto rewards = dailyRewards();
    if (dailySpin || isAnyChildActive() || !config->due || isFirstLaunch() || !rewards)
        return false;
    dailySpin = rewards->createDailySpin(this);
    if (!dailySpin)
        return false;
    dailySpin->setAnchorAndParentAnchor(CENTER);
    addChild(dailySpin);
    // Marked as used only after the spin was really created; a failed attempt leaves it due.
    config->due = false;
    return true;
}

void MenuController::tryShowCloudPrompt()
{
    // Keeps the merge question from appearing on top of an open daily gift.
    if (!isDailyGiftOpen())
        Mok2CloudAccessor::instance()->promptMergeIfNeeded();
}

// Without an event bus or an interstitial system the matching subscriptions are left out. The
// cloud prompt follows the ad whether it was shown or failed.
void MenuController::subscribeToAdEvents()
{
    if (auto bus = NX3::getEventBus())
        addSubscription(bus->subscribeVoid<Events::OpenInternalLink>(
            [this](const Events::OpenInternalLink& event) { onLinkPressed(event.link); }));
    if (std::shared_ptr<nxad::InterstitialSystem> system = SharedAds::afterLoadBannerInterstitialSystem()) {
        addSubscription(system->getEventBus().subscribeVoid<nxad::events::Shown>(
            [this](const nxad::events::Shown&) { tryShowCloudPrompt(); }));
        addSubscription(system->getEventBus().subscribeVoid<nxad::events::Failed>(
            [this](const nxad::events::Failed&) { tryShowCloudPrompt(); }));
    }
}

void MenuController::onAppResumed()
{
    // Tries on every return to the application, whatever the flag says. The menu listens only
    // between onActivated and onDeactivated.
    afterLoadInterstitialTried = InterstitialAdLogic::instance().tryShowAfterLoadInterstitial(kAfterLoadMenuLocation);
}

void MenuController::onCharacterGesture()
{
    ++gestureCount;
    // The third gesture starts the bouncing, once. If a shop link already set the flag, it does
    // not start.
    if (gestureCount == 3 && !customizeBounceDone) {
        customizeBounceDone = true;
        customizeButton->startBouncing();
    }
}

void MenuController::onStateChanged(ZString* itemId, int32_t state)
{
    // Reacts to a hat being selected; other items and states leave the character as it is. The
    // head animation follows the new hat.
    if (state == PurchaseHelper::Selected && StoreHelper::isHatId(itemId)) {
        character->putOnHat(itemId);
        character->playAnimation(InteractiveGubbo::Head);
    }
}

void MenuController::onCandyChangerPressed()
{
    openStore("menu_candy_pressed");
}

void MenuController::onLoggedIn(FacebookNetworkManager*)
{
    updateFacebookButton();
    if (auto bus = NX3::getEventBus())
        bus->post(Events::FacebookConnected{"mmenu"});
}

void MenuController::onLoggedOut(FacebookNetworkManager*)
{
    updateFacebookButton();
}

// Signing in leads to a cloud synchronisation only if the player has cloud storage on and the
// check reports it as available.
void MenuController::scorerSignedIn()
{
    if (!isCloudStorageOn())
        return;
    Mok2CloudAccessor::instance()->checkAvailability([](bool available) {
        if (available)
            CloudAccessor::synchronize(Mok2CloudAccessor::instance(), false);
    });
}

// The video's id is stored before the channel opens. Without a popup or a video nothing is stored,
// but the channel opens all the same.
void MenuController::onWatchVideo(NewVideoPopup* popup)
{
    const std::shared_ptr<VideoInfo> video = popup ? popup->getVideo() : nullptr;
    if (Preferences::instance && video) {
        Preferences::instance->setBooleanForKey(true, PREFS_PLAYER_POPUP_LINK_VIDEO_EXIST, true);
        Preferences::instance->setStringForKey(ZString::createWithStdString(video->getId()),
                                               PREFS_PLAYER_POPUP_LINK_VIDEO, true);
    }
    openVideoChannel();
}

// Builds the banner and the pack selection again after the change; the latter takes its own child
// views with it. The menu's other elements stay.
void MenuController::onLanguageChanged(ZString*)
{
    recreatePromoBanner();
    recreatePackSelect();
}
