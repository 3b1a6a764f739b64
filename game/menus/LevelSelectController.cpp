/*
 * Lays out one pack's levels as a grid and turns taps into a level start, the cartoon, the store
 * or the purchase of the special levels. All of it is built by buildView from the stored progress,
 * and update builds it again when the cloud accessor asks for a refresh. A purchase starts in the
 * popup's callback, which puts up a busy wait. Each purchase result, the back key and dealloc take
 * that wait down through endPurchase, with purchasePending as the shared state.
 */
#include "game/menus/LevelSelectController.h"

#include "game/economy/InAppHelper.h"
#include "game/economy/screen/InAppStore.h"
#include "game/effects/AppertureTransition.h"
#include "game/menus/MenuScreens.h"
#include "game/online/Mok2CloudAccessor.h"
#include "game/shell/BuildSettings.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/ScreenIndex.h"
#include "game/widgets/ButtonFactory.h"
#include "game/shell/MenuStrings.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/Mok2Processing.h"
#include "game/widgets/PurchaseWaitNotices.h"
#include "game/widgets/PopupFactory.h"
#include "game/widgets/ScreenBackgrounds.h"
#include "game/widgets/screen/StoreButton.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/Timeline.h"

namespace {

constexpr float kLevelNumberScale = 0.8f;
constexpr float kLevelSelectFallbackStep = 110.0f;

// The offset names the quad's top left corner, so half the size is added: offset (10, 20) with
// size (40, 60) gives (30, 50). Cells are anchored by their centre and need this point.
Vector levelSelectQuadCentre(ResourceId quad)
{
    const Vector offset = Image::getQuadOffset(quad);
    const Vector size = Image::getQuadSize(quad);
    return Vector{offset.x + size.x / 2.0f, offset.y + size.y / 2.0f};
}

/// The step from one cell to the next, from the layout; a plain grid where this build has no layout.
Vector cellStep()
{
    const Vector from = Image::getQuadOffset(IMG_MENU_PACK_SELECT_level_playable);
    const Vector to = Image::getQuadOffset(IMG_MENU_PACK_SELECT_M_next_level);
    const Vector step{to.x - from.x, to.y - from.y};
    // Both directions must be positive. If one is not, the fallback replaces both, so cells do not
    // end up on top of each other.
    if (step.x > 0.0f && step.y > 0.0f)
        return step;
    return Vector{kLevelSelectFallbackStep, kLevelSelectFallbackStep};
}

} // namespace

LevelSelectController* LevelSelectController::create()
{
    auto* screen = new LevelSelectController();
    screen->autorelease();
    return screen;
}

View* LevelSelectController::initWithParent(View* parent, int32_t newPack)
{
    Mok2View::initWithParent(parent);
    MenuScreens::addBackKey(this, false);
    setTransition(AppertureTransition::create(this));
    // Set before buildView, which reads the pack's progress and lock status.
    pack = newPack;
    buildView();
    return this;
}

// Also called by update after all children were removed, so everything the screen shows has to be
// created here and the pointers to grid and lock set anew.
void LevelSelectController::buildView()
{
    addChild(createDefaultBackground());
    addChild(createVignette());
    grid = BaseElement::create();
    grid->setAnchors(TOP | LEFT, TOP | LEFT);
    grid->setName(ZString::createWithUtf8("lc"));
    // As used here, 0 means closed, 1 opened with the opening animation still to be shown, and 2
    // open without a lock. It is read once, before addSpecialLock may turn 1 into 2.
    const int32_t specialStatus = getSecretLevelStatus(pack);
    // The cells go in first and in level order, which makes the child index equal to the level.
    // getCell depends on this, so nothing may be added to the grid before them.
    for (int32_t level = 0; level < kLevels; ++level)
        grid->addChild(createLevelCell(level, specialStatus == 0));

    const Vector origin = levelSelectQuadCentre(IMG_MENU_PACK_SELECT_M_levels_mesh);
    const Vector step = cellStep();
    ::Button* cartoon = createImageButton(IMG_MENU_PACK_SELECT_btn_video, IMG_MENU_PACK_SELECT_btn_video, Cartoon, this,
                                          false, 1.0f);
    cartoon->setAnchors(CENTER, TOP | LEFT);
    // Column 4 of row 4, the 25th place: the 24 levels end at column 3 of that row.
    cartoon->setPosition(origin.x + step.x * (kColumns - 1), origin.y + step.y * (kColumns - 1));
    grid->addChild(cartoon);
    addSpecialLock(specialStatus);
    addChild(grid);
    addChild(createStoreButton(Store, this));
    addChild(createStarsCounter());
    addChild(createCloversCounter());
    addChild(createCornerButton(Back, this, IMG_MENU_BUTTON_ROUND_back, true));
}

void LevelSelectController::addSpecialLock(int32_t status)
{
    specialLock = nullptr;
    specialLockButton = nullptr;
    if (status == 2)
        return;
    // If the copy is no FlashAnimation, an empty one takes its place, so the lock's position,
    // button and timeline calls still have an element to work on.
    BaseElement* copy = FlashAnimation::createCopyOfResource(FL_MENU_LEVEL_SELECT_UNLOCK, true);
    auto* lock = dynamic_cast<FlashAnimation*>(copy);
    if (!lock)
        lock = FlashAnimation::create();
    const Vector origin = levelSelectQuadCentre(IMG_MENU_PACK_SELECT_M_levels_mesh);
    const Vector step = cellStep();
    lock->setAnchors(CENTER, TOP | LEFT);
    // Levels 20 to 23 stand in row 20 / 5 = 4 and in columns 0 to 3, whose middle is 1.5.
    lock->setPosition(origin.x + step.x * 1.5f, origin.y + step.y * (kFirstSpecialLevel / kColumns));
    lock->setTimelineLoopTypeForClip(0, Timeline::TIMELINE_NO_LOOP);
    grid->addChild(lock);
    specialLock = lock;
    if (status == 1) {
        // the lock's opening is shown once, on this build of the screen
        setSecretLevelStatus(pack, 2);
        lock->playTimeline(0);
        return;
    }
    ::Button* button = createImageButton(IMG_MENU_PACK_SELECT_btn_clover_locked, IMG_MENU_PACK_SELECT_btn_clover_locked,
                                         SpecialLock, this, false, 0.9f);
    button->setAnchorAndParentAnchor(CENTER);
    lock->addChild(button);
    specialLockButton = button;
}

void LevelSelectController::dealloc()
{
    // a wait left open would keep the overlay up and this screen among the waits the back key cancels
    if (purchasePending)
        cancelWait();
    Mok2View::dealloc();
}

void LevelSelectController::onActivated()
{
    Achievement::showNextNotification();
    Mok2CloudAccessor* cloud = Mok2CloudAccessor::instance();
    // Cleared before the merge prompt, so a refresh requested during the prompt is kept for the
    // next update.
    cloud->levelSelectNeedsRefresh = false;
    cloud->promptMergeIfNeeded();
    Mok2View::onActivated();
}

void LevelSelectController::update(float delta)
{
    Mok2View::update(delta);
    Mok2CloudAccessor* cloud = Mok2CloudAccessor::instance();
    if (!cloud->levelSelectNeedsRefresh)
        return;
    // Cleared before the rebuild, so one request gives one rebuild.
    cloud->levelSelectNeedsRefresh = false;
    removeAllChildren();
    buildView();
}

BaseElement* LevelSelectController::createLevelCell(int32_t level, bool specialClosed)
{
    const Vector origin = levelSelectQuadCentre(IMG_MENU_PACK_SELECT_M_levels_mesh);
    const Vector step = cellStep();
    const bool unlocked = isLevelUnlocked(pack, level);
    const ResourceId picture = unlocked ? IMG_MENU_PACK_SELECT_level_playable : IMG_MENU_PACK_SELECT_level_locked;
    ::Button* button = createImageButton(picture, picture, FirstLevel + level, this, false, 1.0f);
    button->setAnchors(CENTER, TOP | LEFT);
    // Level 7, for example, goes to column 7 % 5 = 2 and row 7 / 5 = 1.
    button->setPosition(origin.x + step.x * static_cast<float>(level % kColumns),
                        origin.y + step.y * static_cast<float>(level / kColumns));
    // A special level stays closed to touches while the lock status is 0, even if its own progress
    // says unlocked.
    const bool enabled = unlocked && !(specialClosed && level >= kFirstSpecialLevel);
    button->setFlag(FLAG_TOUCHABLE, enabled);
    if (unlocked) {
        const int32_t stars = getLevelStars(pack, level);
        static const ResourceId kStarPictures[] = {IMG_MENU_PACK_SELECT_stars_0, IMG_MENU_PACK_SELECT_stars_1,
                                                   IMG_MENU_PACK_SELECT_stars_2, IMG_MENU_PACK_SELECT_stars_3};
        // A star count outside 0 to 3 shows the picture for no stars and keeps the index inside
        // the table.
        Image* starImage = Image::createWithQuad(kStarPictures[stars < 0 || stars > 3 ? 0 : stars]);
        starImage->setAnchors(CENTER, CENTER);
        button->addChild(starImage);
        Text* number = Text::createWithFontAndString(FNT_BIG_FONT, ZString::createWithInt(level + 1));
        number->setAnchors(CENTER, CENTER);
        number->setScale(kLevelNumberScale);
        button->addChild(number);
    }
    // Checked apart from the unlocked state, so the medal depends on the finished mode alone. The
    // negative scale below mirrors the picture.
    if (isLevelModeDone(pack, level, 2)) {
        Image* medal = Image::createWithQuad(IMG_MENU_PACK_SELECT_medal_icon);
        medal->setAnchors(CENTER, CENTER);
        medal->scaleX = -1.0f;
        button->addChild(medal);
    }
    return button;
}

// The range check also keeps the cartoon and the lock, which follow the 24 cells in the grid, from
// being returned as a level.
BaseElement* LevelSelectController::getCell(int32_t level) const
{
    return grid && level >= 0 && level < kLevels ? grid->getChild(level) : nullptr;
}

void LevelSelectController::onButtonPressed(int32_t buttonId)
{
    if (buttonId == Back) {
        deactivate();
        return;
    }
    if (buttonId == Store) {
        // null outside the no-ads edition's art: the button then shows nothing
        showOverlay(InAppStore::create(0, 3, nullptr));
        return;
    }
    if (buttonId == Cartoon) {
        openCartoon();
    } else if (buttonId >= FirstLevel && buttonId < FirstLevel + kLevels) {
        openLevel(buttonId - FirstLevel);
    } else {
        // What remains is the special lock's button. With 30 clovers required and 34 owned the
        // difference is -4, and the popup is given 0.
        const int32_t missing = getUnlockBoxRequirement(pack) - getTotalClovers();
        Mok2Popup* popup = PopupFactory::createUnlockBonusLevelsPopup(missing > 0 ? missing : 0);
        popup->delegate = this;
        popup->showIn(this);
    }
    MenuScreens::playTapSound();
}

// Without a store item for this pack the popup just closes.
void LevelSelectController::popupCustomButtonPressed(Popup* popup, int32_t buttonId)
{
    ZString* item = getSpecialLevelsItemId(pack);
    if (buttonId == 1 && item) {
        Mok2ProcessingSupervisor::instance().show(this);
        // The wait and the flag are set up before the purchase call, so an answer given during
        // that call already finds something to end.
        purchasePending = true;
        InAppHelper::instance()->purchase(item, this);
    }
    popup->hide();
}

// The flag makes repeated calls harmless: the wait is hidden once per purchase, whichever callback
// comes first.
void LevelSelectController::endPurchase()
{
    if (!purchasePending)
        return;
    purchasePending = false;
    Mok2ProcessingSupervisor::instance().hide(this);
}

void LevelSelectController::onPurchaseDeferred(ZString*)
{
    // an approval comes later, granted by the bridge alone
    leavePurchaseBridge(this);
    endPurchase();
    tellPurchaseAwaitsApproval();
}

// Leaving the bridge comes first, so that a later result is not delivered to a screen that gave up
// waiting.
void LevelSelectController::cancelWait()
{
    leavePurchaseBridge(this);
    endPurchase();
}

void LevelSelectController::onPurchaseSucceeded(ZString* productId)
{
    // The wait ends for any product. Only one that belongs to a pack's special levels goes on to
    // open cells.
    endPurchase();
    if (getSpecialLevelsPackOfItem(productId) < 0)
        return;
    for (int32_t level = kFirstSpecialLevel; level < kLevels; ++level)
        if (BaseElement* cell = getCell(level))
            cell->setFlag(FLAG_TOUCHABLE, isLevelUnlocked(pack, level));
    if (specialLock) {
        specialLock->playTimeline(0);
        specialLock->setFlag(FLAG_TOUCHABLE, false);
    }
    if (specialLockButton)
        specialLockButton->setFlag(FLAG_TOUCHABLE, false);
}

void LevelSelectController::onPurchaseCancelled(ZString*)
{
    endPurchase();
}

void LevelSelectController::onPurchaseFailed(ZString*, ZString* message)
{
    // The busy wait is taken down before the failure message appears.
    endPurchase();
    MenuScreens::showPurchaseFailure(this, message);
}

void LevelSelectController::openLevel(int32_t level)
{
    setCurrentLevel(level);
    // The very first level also requests the intro. This has to be stored before the switch to the
    // level screen.
    if (pack == 0 && level == 0 && Preferences::instance)
        Preferences::instance->setBooleanForKey(true, PREFS_PLAY_INTRO, true);
    switchToChild(ScreenIndex::Level, nullptr);
}

void LevelSelectController::openCartoon()
{
    if (!ZNative::isInternetReachable()) {
        MenuScreens::showNoConnection(this);
        return;
    }
    ZDictionary* parameters = ZDictionary::create();
    // a pack without a configured cartoon gives the video screen an empty id
    parameters->setObjectForKey(ZString::createWithStdString(getCartoonVideoId(getCurrentPack())),
                                ZString::createWithUtf8("videoId"));
    // MenuController::openPreviousSubView recognises this value under the same key and opens the
    // pack selection with its child 0.
    parameters->setObjectForKey(ZString::createWithUtf8("levelSelect"), ZString::createWithUtf8("prevSubView"));
    parameters->setObjectForKey(ZString::createWithUtf8("levelSelect"), ZString::createWithUtf8("fromView"));
    switchToChild(ScreenIndex::VideoPlayer, parameters);
}
