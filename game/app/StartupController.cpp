/*
 * Runs the launch screen: a flask fills while resources load, a splash plays, and a terms or gift
 * popup may follow before the screen ends. onActivated chooses what to preload and starts the
 * background load; update polls the progress and, after a hold at 100, goes on to the update
 * popup, the splash or past it. The splash's end, a press during it or a missing animation all
 * lead to onSplashFinished. Popups report back here and are told apart by name.
 */
#include "game/app/StartupController.h"

#include "game/level/GameController.h"
#include "game/menus/MenuController.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/BuildTable.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/GameProgress.h"
#include "game/shell/Mok2ResourceMgr.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "game/app/Mok2RootController.h"
#include "game/app/ShellSettings.h"
#include "game/app/VersionCompare.h"
#include "game/video/PlayerController.h"
#include "game/widgets/CroppedImage.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"
#include "game/widgets/TouchElement.h"
#include "game/shell/MenuStrings.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ExternalLinks.h"
#include "nxkit/platform/ios/IInfoPresenter.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/Popup.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"

#include <cstdlib>
#include <vector>

namespace {

// a developer start in the game goes straight to the level screen, so its resources load with the start-up's
bool startsInLevelPicker()
{
    // Mode 2 counts only with debugging enabled and once the root controller exists.
    const Mok2RootController* root = Mok2RootController::instance();
    return isDebugEnabled() && root && root->getLevelsMode() == 2;
}

constexpr char kTag[] = "Startup";
constexpr int32_t kLegalPages = 3;
// the device maker's store gift: free coins, reason "samsung_gift"
constexpr int32_t kDeviceGiftCoins = 10000;
constexpr int32_t kDeviceGiftReason = 16;

float managerProgress()
{
    ResourceMgr* resources = currentResourceMgr();
    // Without a manager the load reads as complete, so the screen moves on and does not wait for
    // progress that would never come.
    return resources ? resources->getLoadingProgress() : 100.0f;
}


std::shared_ptr<NX3::Legal::IInfoPresenter> legalPresenter()
{
    return NX3::Services::instance()->get<NX3::Legal::IInfoPresenter>();
}

Vector visibleScreenSize()
{
    return Vector{ScreenSizeMgr::fullWidth, ScreenSizeMgr::fullHeight};
}

RectangleElement* centredRectangle(Vector size, RGBAColor colour)
{
    RectangleElement* rectangle = RectangleElement::create();
    rectangle->filled = 1;
    rectangle->rectColor = colour;
    rectangle->setSize(size.x, size.y);
    rectangle->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    return rectangle;
}

/// Black at half alpha drawn without blending, so it writes plain black: the screen goes dark behind the popup.
RectangleElement* createDimmer()
{
    // Ten thousand times the screen in each direction, so the edges of the dimmer stay far out of
    // view.
    constexpr float kReach = 10000.0f;
    const Vector screen = visibleScreenSize();
    RectangleElement* dimmer = centredRectangle(Vector{screen.x * kReach, screen.y * kReach}, RGBAColor{0.0f, 0.0f, 0.0f, 0.5f});
    dimmer->blendingMode = BLENDING_DISABLED;
    return dimmer;
}

} // namespace

// Replaceable from outside; update treats an empty function as 100 per cent.
std::function<float()> StartupController::progressSource = managerProgress;

StartupController* StartupController::create()
{
    auto* controller = new StartupController();
    controller->autorelease();
    return controller;
}

// The order of the addChild calls is the drawing order: white ground, touch catcher, empty flask,
// then the full flask, which update crops so that it seems to fill over the empty one.
View* StartupController::initWithParent(View* parent)
{
    View::initWithParent(parent);
    state = Loading;
    soundDelay = 0.0f;
    timeLoaded = 0.0f;
    resourcesLoaded = false;
    updateRequired = false;
    const Vector screen = visibleScreenSize();
    RectangleElement* white = centredRectangle(screen, RGBAColor{1.0f, 1.0f, 1.0f, 1.0f});
    addChild(white);
    ScreenSizeMgr::attachElement(white, CENTER, 0);
    TouchElement* catcher = TouchElement::create();
    catcher->setSize(screen.x, screen.y);
    catcher->delegate = this;
    catcher->setAnchors(CENTER, CENTER);
    addChild(catcher);
    backgroundImage = Image::createWithResource(IMG_STARTUP_FLASK_EMPTY);
    backgroundImage->setAnchors(CENTER, CENTER);
    addChild(backgroundImage);
    ScreenSizeMgr::attachElement(backgroundImage, CENTER, 0);
    progressImage = CroppedImage::createWithResource(IMG_STARTUP_FLASK);
    progressImage->setAnchors(CENTER, CENTER);
    addChild(progressImage);
    ScreenSizeMgr::attachElement(progressImage, CENTER, 0);
    return this;
}

void StartupController::dealloc()
{
    // The animation holds a plain pointer to this controller, so it is cleared first in case the
    // animation outlives it. A null splash fails the cast and is skipped.
    if (auto* animation = dynamic_cast<FlashAnimation*>(splash))
        animation->setTimelinesDelegate(nullptr);
    View::dealloc();
}

bool StartupController::onKeyDown(int32_t key)
{
    return key == 0 || View::onKeyDown(key);
}

// The queue is reset first, everything wanted is added next, and the background load starts last.
void StartupController::onActivated()
{
    ResourceMgr* resources = currentResourceMgr();
    if (resources) {
        resources->resetQueue();
        // the chosen language's fonts: the two ids stand for a variant that may differ from their own
        queueLocalizedResources(resources, GROUP_localized_font);
        queueResourceGroup(resources, GROUP_common);
        queueResourceGroup(resources, GROUP_loading_screen);
    }
    const std::string version = ShellSettings::appVersion();
    const std::string minimum = ShellSettings::getString("PREFS_MIN_GAME_VERSION");
    const LevelRef open = getFirstOpenLevel();
    // A negative pack or level turns the shortcut off. Taking it does not skip the choice below,
    // which still makes its own preloads.
    if (open.pack >= 0 && open.level >= 0 && ShellSettings::isPlayNextLevelRequested()) {
        ShellSettings::setInt("PREFS_CURRENT_PACK", open.pack);
        ShellSettings::setInt("PREFS_CURRENT_LEVEL", open.level);
        GameController::preloadResources();
    }
    // A required update comes before the other choices and preloads neither menu nor game, since
    // start-up stops at its popup. An empty minimum sets no limit.
    if (!minimum.empty() && isVersionLower(version, minimum)) {
        updateRequired = true;
    } else if (!useRemoteLevels()) {
        MenuController::preloadResources();
        PlayerController::loadResources();
    } else if (startsInLevelPicker() || ShellSettings::getBool("PREFS_PLAY_INTRO", false)) {
        // Pack and level both go back to 0, so the preload and the level screen start from the
        // first level.
        ShellSettings::setInt("PREFS_CURRENT_LEVEL", 0);
        ShellSettings::setInt("PREFS_CURRENT_PACK", 0);
        GameController::preloadResources();
    } else {
        MenuController::preloadResources();
        PlayerController::loadResources();
    }
    if (resources) {
        // Set before the load starts, so the delegate is in place for its first notification.
        resources->setDelegate(this);
        resources->loadQueuedInBackground();
    }
}

void StartupController::onDeactivated()
{
    ResourceMgr* resources = currentResourceMgr();
    // Cleared only while it is still this controller; otherwise a delegate set by someone else in
    // the meantime would be lost.
    if (resources && resources->delegate == this)
        resources->setDelegate(nullptr);
    unloadResourceGroup(resources, GROUP_start_up);
    unloadResourceGroup(resources, GROUP_age_gate);
}

// Clearing progressImage is what ends the flask phase, because update tests it on each frame. The
// images stay children of the view, hidden and disabled. Both pointers must be set on entry.
void StartupController::forgetFlask()
{
    for (BaseElement* image : {static_cast<BaseElement*>(progressImage), static_cast<BaseElement*>(backgroundImage)}) {
        image->visible = false;
        image->setEnabled(false);
    }
    progressImage = nullptr;
    backgroundImage = nullptr;
}

void StartupController::update(float delta)
{
    View::update(delta);
    if (progressImage) {
        const float percent = progressSource ? progressSource() : 100.0f;
        // The source counts from 0 to 100 and the crop from 0 to 1, so 37 per cent shows 0.37 of
        // the flask.
        progressImage->fraction = percent / 100.0f;
        if (percent >= 100.0f)
            timeLoaded += delta;
        // timeLoaded grows only in frames at 100 per cent, so the full flask stays visible for
        // kLoadedHold before anything follows.
        if (timeLoaded >= kLoadedHold) {
            if (updateRequired) {
                forgetFlask();
                showUpdatePopup();
            } else if (startsInLevelPicker()) {
                // a developer start in the picker has no splash; the flask stays until the screen goes, and a
                // terms popup it may bring is asked for once, not every frame
                if (!splashSkipped) {
                    splashSkipped = true;
                    onSplashFinished();
                }
            } else {
                forgetFlask();
                startSplash();
            }
        }
    }
    if (soundDelay > 0.0f) {
        // Zero means no sound is pending. With 0.1 left and a frame of 0.25 the delay passes below
        // zero, is put back to 0 and the sound plays, once for each startSplash.
        soundDelay -= delta;
        if (soundDelay <= 0.0f) {
            soundDelay = 0.0f;
            if (SoundMgr* sounds = SoundMgr::instance())
                sounds->play(SND_STARTUP_BUBBLES);
        }
    }
}

void StartupController::showUpdatePopup()
{
    Popup* popup = PopupFactory::createForceUpdatePopup();
    popup->delegate = this;
    // popupCustomButtonPressed knows the popup by this name. Its button opens the store page and
    // does not call finish, so start-up goes no further.
    popup->setName(ZString::createWithUtf8("force_update"));
    popup->showIn(this);
}

void StartupController::startSplash()
{
    // The cast also fails for a resource that is not a FlashAnimation. The state then stays
    // Loading, and the screen goes on as if the splash had ended.
    auto* animation = dynamic_cast<FlashAnimation*>(FlashAnimation::createCopyOfResource(FL_STARTUP_FLASK, true));
    if (!animation) {
        NX3::log(NX3::LogLevel::Warning, kTag, "No splash animation: going on");
        onSplashFinished();
        return;
    }
    splash = animation;
    animation->setAnchors(CENTER, CENTER);
    // A looping timeline would never end, and its end is what calls timelineFinished and moves the
    // screen on.
    animation->setTimelineLoopTypeForClip(0, Timeline::TIMELINE_NO_LOOP);
    animation->setTimelinesDelegate(this);
    animation->playTimeline(0);
    // the splash keeps its assets' pixel size whatever the screen's layout scale
    const ResourceInfo currentClass{};
    const std::pair<float, float> screen = ResourceMgr::screenScale();
    // Dividing by the screen scale cancels it: a resource scale of 2 on a screen scale of 4 gives
    // 0.5.
    if (ResourceMgr* resources = currentResourceMgr())
        animation->setScale(resources->getScaleX(currentClass) / screen.first, resources->getScaleY(currentClass) / screen.second);
    addChild(animation);
    state = SplashPlaying;
    soundDelay = kSoundDelay;
}

void StartupController::timelineFinished(Timeline*)
{
    onSplashFinished();
}

void StartupController::onButtonPressed(int32_t)
{
    // Presses while the flask is still filling are ignored; the catcher has been listening since
    // initWithParent.
    if (state != SplashPlaying || !splash)
        return;
    splash->stopActiveTimelines();
    onSplashFinished();
}

// The terms come first, then the gift, then the end. When the terms are shown this method returns,
// and popupCloseButtonPressed takes up the rest.
void StartupController::onSplashFinished()
{
    const std::shared_ptr<NX3::Legal::IInfoPresenter> presenter = legalPresenter();
    const std::string locale = ShellSettings::getString("PREFS_LOCALE");
    if (isLegalInfoEnabled() && presenter && presenter->hasUpdates(kLegalPages, locale)) {
        addChild(createDimmer());
        // The argument is true until the terms popup has been closed for the first time.
        Popup* popup = PopupFactory::createTermsOfServicePopup(!ShellSettings::getBool("PREFS_TOS_POPUP_SHOWN_FIRST_TIME", false));
        popup->setName(ZString::createWithUtf8("tos_popup"));
        popup->delegate = this;
        popup->showIn(this);
        return;
    }
    // The dimmer is added here and not in finishOrShowDeviceGift, because a gift that follows the
    // terms already has their dimmer behind it.
    if (isDeviceGiftDue())
        addChild(createDimmer());
    finishOrShowDeviceGift();
}

bool StartupController::isDeviceGiftDue()
{
    // All three must hold. The stored mark is set by showDeviceGift, so the gift is not due again
    // while the preferences keep it.
    return !ShellSettings::getBool("PREFS_UNKNOWN_POPUP_SHOWN", false) && isAdSupportedBuild() && isSamsungStore();
}

void StartupController::finishOrShowDeviceGift()
{
    if (!isDeviceGiftDue()) {
        finish();
        return;
    }
    showDeviceGift();
}

void StartupController::showDeviceGift()
{
    Popup* popup = PopupFactory::createSamsungGiftPopup();
    if (popup) {
        popup->setName(ZString::createWithUtf8("samsung_gift"));
        popup->delegate = this;
        popup->showIn(this);
    }
    // marked and written at once: a crash before the next save must not give the coins twice
    ShellSettings::setBool("PREFS_UNKNOWN_POPUP_SHOWN", true);
    ShellSettings::save();
    // The coins are added whether or not a popup could be made.
    addCoins(kDeviceGiftCoins, kDeviceGiftReason, kFreeCoins);
    // without a popup no button would ever end the screen
    if (!popup)
        finish();
}

void StartupController::popupCustomButtonPressed(Popup* popup, int32_t)
{
    // the terms popup's links open their pages themselves and leave it open
    const std::string name = popup && popup->name ? popup->name->getUtf8String() : std::string();
    if (name == "force_update") {
        openStorePage();
    } else if (name == "samsung_gift") {
        // Disabled first, so that a second press cannot reach the popup while the screen is
        // closing.
        popup->setEnabled(false);
        finish();
    }
}

void StartupController::popupCloseButtonPressed(Popup* popup)
{
    const std::string name = popup && popup->name ? popup->name->getUtf8String() : std::string();
    // Closing any other popup changes nothing here; the gift popup ends the screen through its
    // custom button.
    if (name != "tos_popup")
        return;
    ShellSettings::setBool("PREFS_TOS_POPUP_SHOWN_FIRST_TIME", true);
    // Recorded for the same pages and stored locale that hasUpdates was asked about, so the next
    // launch compares like with like.
    if (const std::shared_ptr<NX3::Legal::IInfoPresenter> presenter = legalPresenter())
        presenter->markShown(kLegalPages, ShellSettings::getString("PREFS_LOCALE"));
    // the gift follows the terms rather than closing with the screen under them
    finishOrShowDeviceGift();
}

void StartupController::finish()
{
    // Several paths end here, and the state keeps a second call from deactivating the screen
    // again.
    if (state == Finished)
        return;
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->stopAllSounds();
    deactivate();
    state = Finished;
}

void StartupController::openStorePage()
{
    // An entry "123" gives "/app/id123"; an unset one is read as empty, since building a
    // std::string from null is undefined.
    const std::string path = "/app/id" + std::string(buildTable[BT_STORE_APP_ID] ? buildTable[BT_STORE_APP_ID] : "");
    // With no host there is no address to open, so the path is only logged and the popup stays as
    // it is.
    if (storeHost.empty()) {
        NX3::log(NX3::LogLevel::Info, kTag, "No store host set: the store page %1 is not opened", path);
        return;
    }
    ZNative::openExternalLink(ZString::createWithStdString("https://" + storeHost + path));
}
