/*
 * Shows a scrolling column of developer toggles and buttons, built once and only when debugging is
 * enabled. Most presses arrive in `onButtonPressed`, which runs the action for the id and then
 * saves the preferences. Buttons made without a delegate carry their own click handler and bypass
 * that switch. The host, when there is one, supplies the loading picture, the levels mode and the
 * push registration; without it those steps are skipped.
 */
#include "game/devtools/screen/DebugController.h"

#include "game/banners/views/IronfrayCrossPromo.h"
#include "game/devtools/Menu.h"
#include "game/devtools/screen/DebugScreenHost.h"
#include "game/economy/RoyalBundle.h"
#include "game/map/MapStructure.h"
#include "game/online/Mok2ProgressNotifications.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PurchaseHelper.h"
#include "game/shell/ScreenIndex.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/ScreenBackgrounds.h"
#include "game/widgets/screen/DailyRewardScreens.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/platform/ios/CloudStorage.h"
#include "nxkit/platform/ios/GameCenter.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/ScrollableContainer.h"
#include "nxkit/ui/ToggleButton.h"
#include "nxkit/ui/VBox.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr float kDebugColumnGap = 20.0f;
constexpr float kDebugButtonScale = 0.7f;
constexpr float kDebugColumnTail = 100.0f;
constexpr int32_t kDebugPackCount = 7;
// The position is the picture number. "DEFAULT" has to stay last, because the last entry serves as
// the fallback.
const char* const kDebugPictureNames[DebugController::kLoadingPictures] = {
    "GUBBO", "HELICOPTER", "FROG", "GREMLIN", "THROWER", "BOOKA", "SNAIL", "FIREBALL", "DEFAULT"};

ZString* debugKey(const char* key)
{
    return ZString::createWithUtf8(key);
}

// A key never stored reads as false, so its first flip stores true. `onButtonPressed` saves the
// preferences after the flip.
void flipPreference(const char* key)
{
    Preferences::instance->setBooleanForKey(!Preferences::instance->getBooleanForKey(debugKey(key), false),
                                            debugKey(key), false);
}

// Scaled to 0.7; the column lays out the scaled height.
void scaleDebugItem(BaseElement* item)
{
    item->setScale(kDebugButtonScale);
}

ZString* loadingCaption(int32_t picture)
{
    return ZString::createWithStdString(std::string("Loading:") + DebugController::loadingPictureName(picture));
}

// Without a host the answer is the last picture, number 8 of 0 to 8.
int32_t currentLoadingPicture()
{
    return DebugController::host ? DebugController::host->getLoadingPicture() : DebugController::kLoadingPictures - 1;
}

} // namespace

DebugController* DebugController::create()
{
    auto* screen = new DebugController();
    screen->autorelease();
    return screen;
}

// A number outside the table, such as -1 or 9, gets the last name instead of reading past the
// array.
const char* DebugController::loadingPictureName(int32_t picture)
{
    return picture >= 0 && picture < kLoadingPictures ? kDebugPictureNames[picture]
                                                      : kDebugPictureNames[kLoadingPictures - 1];
}

// With debugging off the view stays empty, and `column` and `loadingLabel` are not created.
View* DebugController::initWithParent(View* parent)
{
    Mok2View::initWithParent(parent);
    if (isDebugEnabled())
        createDebugView();
    return this;
}

void DebugController::addToggle(const char* off, const char* on, int32_t id, const char* key)
{
    ToggleButton* toggle = createTextToggleButton(debugKey(off), debugKey(on), id, this);
    // Debug information has its own getter and not a preference key, which is why its toggle may
    // be added with a null key.
    const bool storedOn = id == DebugInfo ? isDebugInformationOn()
                                     : Preferences::instance->getBooleanForKey(debugKey(key), false);
    // Moves the new toggle to its second caption, so it shows the stored state from the start.
    if (storedOn)
        toggle->toggle();
    scaleDebugItem(toggle);
    column->addChild(toggle);
}

BaseElement* DebugController::addCaptionButton(const char* caption, int32_t id)
{
    // A negative id means no delegate: the press never reaches `onButtonPressed`, and the caller
    // has to add a click handler to the returned button.
    AnimatedButtonEx* button = createCaptionButtonAlt(debugKey(caption), id, id < 0 ? nullptr : this);
    button->setName(debugKey(caption));
    scaleDebugItem(button);
    column->addChild(button);
    return button;
}

void DebugController::addLoadingButton()
{
    // Made without a caption, because the text changes with each press and is kept in
    // `loadingLabel`. There is no delegate either, so the click handler does all the work.
    AnimatedButtonEx* button = createCaptionButtonAlt(nullptr, Loading, nullptr);
    loadingLabel = Text::createWithFontAndString(FNT_BIG_FONT, loadingCaption(currentLoadingPicture()));
    loadingLabel->setAnchorAndParentAnchor(CENTER);
    button->addChild(loadingLabel);
    button->setName(debugKey("Loading"));
    button->addClickHandler(std::make_shared<std::function<void(::Button*)>>([this](::Button*) {
        nextLoadingPicture();
    }));
    scaleDebugItem(button);
    column->addChild(button);
}

// The order of the calls is the order on screen: background and vignette first, then the column
// from top to bottom, and last the back button, which lies over the list and does not scroll with
// it.
void DebugController::createDebugView()
{
    addChild(createDefaultBackground());
    addChild(createVignette());
    const Vector screen = ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_SCREEN);
    column = VBox::alloc();
    column->initWithAlign(HCENTER, kDebugColumnGap, ScreenSizeMgr::designWidth);
    const bool premium = isPremiumEdition();
    addToggle("debug info invisible", "debug info visible", DebugInfo, nullptr);
    addToggle("start normally", "start into server levels", StartInGame, "START_IN_GAME_ON");
    addToggle("levels from server", "levels built-in", LocalLevels, "USE_LOCAL_LEVELS");
    if (!premium) {
        addToggle("map.xml from bundle", "map.xml from server", FetchMap, "FETCH_MAP");
        addToggle("store.xml from bundle", "store.xml from server", FetchStore, "FETCH_STORE");
    }
    // The cast holds because `addCaptionButton` returns the button it has just made, only typed as
    // a plain element.
    auto* newMenu = static_cast<::Button*>(addCaptionButton(">> NEW MENU <<", -1));
    newMenu->addClickHandler(std::make_shared<std::function<void(::Button*)>>([this](::Button*) {
        openDeveloperMenu();
    }));
    for (const auto& [caption, id] :
         {std::pair{"Play server levels", PlayServerLevels}, std::pair{"Popups", Popups},
          std::pair{"Unlock packs", UnlockPacks}, std::pair{"Complete all levels", CompleteAllLevels},
          std::pair{"Achievements", Achievements}, std::pair{"Unlock achievements", UnlockAchievements},
          std::pair{"Reset Achvmnts", ResetAchievements}, std::pair{"Reset purchases", ResetPurchases},
          std::pair{"Start game with intro", StartWithIntro}, std::pair{"Reset icloud", ResetCloud}})
        addCaptionButton(caption, id);
    // The same id serves both editions under different captions; `addMedals` looks at the edition
    // again when pressed.
    if (premium) {
        addCaptionButton("+stars", Medals);
    } else {
        addCaptionButton("Reload map", ReloadMap);
        addCaptionButton("Tune Energy", TuneEnergy);
        addCaptionButton("Daily Spin Ftp", DailySpin);
        addLoadingButton();
        addCaptionButton("+medals", Medals);
    }
    for (const auto& [caption, id] :
         {std::pair{"Native crash", NativeCrash}, std::pair{"Send push", SendPush},
          std::pair{"Show cross promo", ShowCrossPromo}, std::pair{"Reset cross promo shown flag", ResetCrossPromo}})
        addCaptionButton(caption, id);
    // Read once, while the column is built; changing the switch later does not add the button to
    // an open screen.
    if (royalBundleResetSwitch)
        addRoyalBundleReset();
    // An empty element as the last item leaves 100 units below the final button, so it can be
    // scrolled clear of the screen's edge.
    column->addChild(BaseElement::createWithSize(ScreenSizeMgr::designWidth, kDebugColumnTail));
    // Laid out once all items are in and before the scroller takes the column as its content.
    column->layout();
    ScrollableContainer* scroller = ScrollableContainer::alloc();
    scroller->autorelease();
    scroller->initWithViewSize(column, screen.x, screen.y);
    scroller->setAnchorAndParentAnchor(CENTER);
    scroller->setName(debugKey("debugColumn"));
    addChild(scroller);
    addChild(createCornerButton(Back, this, IMG_MENU_BUTTON_ROUND_back, true));
}

void DebugController::addRoyalBundleReset()
{
    auto* reset = static_cast<::Button*>(addCaptionButton("Reset Royal Bundle Purchase", -1));
    // the store's purchase reset for the bundle's product does nothing on this platform: only the flag goes
    reset->addClickHandler(std::make_shared<std::function<void(::Button*)>>([](::Button*) {
        resetRoyalBundleBought();
    }));
}

// Does nothing when no menu service is registered.
void DebugController::openDeveloperMenu()
{
    if (auto menu = NX3::Services::instance()->get<mok::debugmenu::Menu>())
        menu->show();
}

void DebugController::nextLoadingPicture()
{
    // Wraps around: after picture 8 comes 0.
    const int32_t next = (currentLoadingPicture() + 1) % kLoadingPictures;
    if (host)
        host->setLoadingPicture(next);
    if (loadingLabel)
        loadingLabel->setString(loadingCaption(currentLoadingPicture()));
}

// Each press advances all packs by one step, and the stored count tells which step is next. The
// first press also unlocks all progress. Once the count reaches `kMedalSteps`, further presses
// change nothing.
void DebugController::addMedals()
{
    const int32_t count = Preferences::instance->getIntForKey(debugKey("DEV_PREFS_ADD_STARS_MEDALS"), 0);
    if (count >= kMedalSteps)
        return;
    if (count == 0)
        unlockAllProgress();
    // The new count is stored here, but the loop below still works with the old one: on the first
    // press `count` is 0, and the premium edition gives each level 1 star.
    Preferences::instance->setIntForKey(count + 1, debugKey("DEV_PREFS_ADD_STARS_MEDALS"), false);
    const bool premium = isPremiumEdition();
    for (int32_t pack = 0; pack < kDebugPackCount; ++pack)
        for (int32_t level = 0; level < kLevelsPerPack; ++level) {
            if (premium) {
                // On the last premium step the final level of each pack is left out, so it stays
                // one short of the full number.
                if (count + 1 < kMedalSteps || level != kLevelsPerPack - 1)
                    setLevelStars(pack, level, count + 1);
            } else if (count == 0) {
                // In the other edition the first press gives every level its full stars at once.
                // Later presses use the old count as the mode number, so the second press marks
                // mode 1, and only on levels that have extra medals.
                setLevelStars(pack, level, kMedalSteps);
            } else if (areExtraMedalsAvailable(pack, level)) {
                setLevelModeDone(pack, level, count, true);
            }
        }
}

// Shows one achievement's notification per press and goes round the list; nothing is unlocked by
// it.
void DebugController::showNextAchievement()
{
    ZArray<Achievement>* all = Achievement::getAll();
    if (!all || all->count() == 0)
        return;
    // The cursor is kept between presses, so it is checked against the present size of the list
    // before it is used as an index.
    if (achievementCursor >= static_cast<uint32_t>(all->count()))
        achievementCursor = 0;
    all->objectAtIndex(static_cast<int32_t>(achievementCursor))->enqueueNotification();
    achievementCursor = (achievementCursor + 1) % static_cast<uint32_t>(all->count());
}

void DebugController::unlockAchievements()
{
    if (ZArray<Achievement>* all = Achievement::getAll())
        for (int32_t i = 0; i < all->count(); ++i) {
            Achievement* achievement = all->objectAtIndex(i);
            // Kinds 0 and 1 are completed outright. A percent achievement has its count set to the
            // target, and the remaining kinds have the full target added to what they already
            // count.
            if (achievement->kind == 0 || achievement->kind == 1)
                achievement->complete();
            else if (achievement->kind == Achievement::Percent)
                achievement->setCount(achievement->target);
            else
                achievement->addCount(achievement->target);
        }
    GameCenter::instance()->resetAchievements();
}

void DebugController::showDailySpin()
{
    const auto rewards = NX3::Services::instance()->get<DailyRewardScreens>();
    if (!rewards)
        return;
    ResourceMgr* manager = currentResourceMgr();
    // The first resource stands for the whole group: if it is loaded, nothing is queued. The
    // emptiness test must come before `front`, which is undefined on an empty container.
    if (manager && !GROUP_daily_spin.empty() && !manager->isResourceLoaded(GROUP_daily_spin.front()))
        queueResourceGroup(manager, GROUP_daily_spin);
    View* gift = rewards->createDailyGift();
    gift->initWithParent(this);
    // The gift view takes child slot 0, the slot that `onChildDeactivated` empties when it closes.
    addChildViewWithIndex(gift, 0);
    activateChild(0);
}

void DebugController::showCrossPromo()
{
    IronfrayCrossPromo* promo = IronfrayCrossPromo::create();
    promo->adLocation = 0;
    promo->adReason = 9;
    promo->setAnchorAndParentAnchor(CENTER);
    addChild(promo);
    promo->show([] {});
}

// The index can be ignored, because this screen puts its only child view, the daily gift, in slot
// 0. Removing it lets `showDailySpin` use the slot again.
void DebugController::onChildDeactivated(int32_t index)
{
    (void)index;
    removeChildView(0);
}

// Every case except the native crash falls out of the switch to the save at the end, so the cases
// need not save what they change.
void DebugController::onButtonPressed(int32_t buttonId)
{
    Preferences* prefs = Preferences::instance;
    switch (buttonId) {
    case DebugInfo:
        setDebugInformation(!isDebugInformationOn());
        break;
    case StartInGame:
        flipPreference("START_IN_GAME_ON");
        break;
    case LocalLevels:
        flipPreference("USE_LOCAL_LEVELS");
        break;
    case FetchMap:
        flipPreference("FETCH_MAP");
        break;
    case FetchStore:
        flipPreference("FETCH_STORE");
        break;
    case PlayServerLevels:
        // Set before the switch to the level screen. Without a host the screen still opens, with
        // the mode left as it was.
        if (host)
            host->setLevelsMode(kPickerLevelsMode);
        switchToChild(ScreenIndex::Level, nullptr);
        break;
    case UnlockPacks:
        // Registration is requested only while the stored flag is unset; the packs are unlocked in
        // either case.
        if (host && !prefs->getBooleanForKey(debugKey("PREFS_PUSH_SERVER_REGISTRATION_REQUESTED"), false))
            host->requestPushRegistration();
        unlockAllProgress();
        prefs->setBooleanForKey(false, debugKey("PREFS_PLAY_INTRO"), false);
        break;
    case ReloadMap:
        if (!isPremiumEdition())
            MapStructure::instance()->reload();
        break;
    case StartWithIntro:
        // Level and pack go back to 0 and the intro flag is set before the level screen opens, so
        // it finds them in place.
        setCurrentLevel(0);
        setCurrentPack(0);
        prefs->setBooleanForKey(true, debugKey("PREFS_PLAY_INTRO"), false);
        if (host)
            host->setLevelsMode(kNormalLevelsMode);
        switchToChild(ScreenIndex::Level, nullptr);
        break;
    case ResetPurchases:
        PurchaseHelper::resetPurchases();
        break;
    case Achievements:
        showNextAchievement();
        break;
    case ResetAchievements:
        GameCenter::instance()->resetAchievements();
        break;
    case UnlockAchievements:
        unlockAchievements();
        break;
    case ResetCloud:
        resetCloudProgress();
        break;
    case Popups:
        createPopupShowcase()->show();
        break;
    case TuneEnergy:
        createTuneEnergyPopup()->show();
        break;
    case DailySpin:
        showDailySpin();
        break;
    case Medals:
        addMedals();
        break;
    case NativeCrash:
        // Does not return, so the case needs no `break` and the save below is not reached.
        std::abort();
    case SendPush:
        Mok2TestNotification().schedule();
        break;
    case ShowCrossPromo:
        showCrossPromo();
        break;
    case ResetCrossPromo:
        prefs->setBooleanForKey(false, debugKey("PREFS_CROSS_PROMO_ALREADY_SHOWN"), false);
        break;
    case Back:
        deactivate();
        break;
    case CompleteAllLevels:
        completeAllLevels();
        break;
    default:
        break;
    }
    // Runs for unknown ids too, and also after Back has deactivated the screen.
    prefs->savePreferences();
}

// A free function that reads nothing of the screen, so it can be called without a
// `DebugController`.
void resetCloudProgress()
{
    CloudStorage::clear();
}
