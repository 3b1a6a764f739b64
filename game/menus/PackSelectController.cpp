/*
 * Builds and runs the scrolling menu of level packs: an optional more-games page, a page for each
 * pack and a closing coming-soon page, with a character that walks to open packs. buildView adds
 * the pages in order, because positions and titles are counted by page. A scroll then drives the
 * screen: its start moves arrows, bullets, titles and shop buttons to the destination, its end
 * stores the page and plays a waiting opening. A purchase goes from buy through the callbacks to
 * endPurchase, while the opening itself comes from onStateChanged. The walk and the rebuild after
 * a cloud merge happen in update.
 */
#include "game/menus/PackSelectController.h"

#include "game/banners/BannerSystemManager.h"
#include "game/economy/InAppHelper.h"
#include "game/economy/InAppProducts.h"
#include "game/economy/screen/InAppStore.h"
#include "game/effects/AppertureTransition.h"
#include "game/effects/HatParts.h"
#include "game/menus/AdjustHeightListener.h"
#include "game/menus/LevelSelectController.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/MoreGamesElement.h"
#include "game/menus/PackSelectView.h"
#include "game/online/Mok2CloudAccessor.h"
#include "game/shell/BuildSettings.h"
#include "game/shell/GameProgress.h"
#include "game/menus/OutroMovie.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/ScreenIndex.h"
#include "game/store/StoreHelper.h"
#include "game/widgets/BulletBar.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/ElementTimelines.h"
#include "game/shell/MenuStrings.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/Mok2Processing.h"
#include "game/widgets/PurchaseWaitNotices.h"
#include "game/widgets/PopupFactory.h"
#include "game/widgets/ScreenBackgrounds.h"
#include "game/widgets/screen/StoreButton.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/platform/ios/ExternalLinks.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>

namespace {

// The first of a run of consecutive strings, one for each pack: pack 0 reads 21 and pack 3 reads
// 24.
constexpr int32_t kPackTitleText = 21;
constexpr int32_t kComingSoonTitleText = 30;
constexpr int32_t kComingSoonNewsText = 31;
constexpr int32_t kMoreGamesTitleText = 32;
constexpr int32_t kUnlockAllText = 47;
constexpr int32_t kMoreGamesBannerType = 2;
constexpr float kArrowTouchX = 60.0f;
constexpr float kArrowTouchY = 40.0f;
// the bundle lays the two bullet pictures out on their own, with no place between them to read the gap and height from
constexpr float kPackSelectBulletGap = 30.0f;
constexpr float kPackSelectTitleFallbackY = 140.0f;
/// Without the layout the character stands below the middle of the page.
constexpr float kCharacterFallbackY = 620.0f;
constexpr float kWalkFallbackLength = 1.0f;
constexpr float kWalkStartPause = 0.1f;
// This lead and the next are taken off the length of the steps clip in startWalk, so a longer clip
// gives a later arrival and bounce.
constexpr float kWalkArrivalLead = 0.42f;
constexpr float kWalkBounceLead = 0.29f;
constexpr float kWalkShortest = 0.1f;
// Timeline ids used by fade; they must match the ones addFadeTimelines gives an element.
constexpr int32_t kFadeOut = 0;
constexpr int32_t kFadeIn = 1;
const RGBAColor kNewsColour{0.6314f, 0.2824f, 0.0039f, 1.0f};

// A quad at offset 100 with size 40 gives 120. The result means something only where the layout
// has the quad, so callers with a fallback test its size for being above zero.
Vector packSelectQuadCentre(ResourceId quad)
{
    const Vector offset = Image::getQuadOffset(quad);
    const Vector size = Image::getQuadSize(quad);
    return Vector{offset.x + size.x / 2.0f, offset.y + size.y / 2.0f};
}

float pageWidth()
{
    return ScreenSizeMgr::designWidth;
}

// Replaces the whole colour with white at this alpha, so it would wipe the tint of an element
// coloured otherwise, such as the news text.
void setAlpha(BaseElement* element, float alpha)
{
    element->color = RGBAColor{1.0f, 1.0f, 1.0f, alpha};
}

} // namespace

// The screen comes back autoreleased and still empty; initWithParent builds it.
PackSelectController* PackSelectController::create()
{
    auto* screen = new PackSelectController();
    screen->autorelease();
    return screen;
}

// With 5 pages a stored 9 becomes 4 and a stored -2 becomes 0. The upper bound is applied first,
// so even a count of 0 yields 0 and not -1.
int32_t PackSelectController::clampPage(int32_t stored, int32_t pageCount)
{
    // a stored page may come from an older layout or a damaged file: both ends are clamped
    return std::max(0, std::min(stored, pageCount - 1));
}

View* PackSelectController::initWithParent(View* parent)
{
    Mok2View::initWithParent(parent);
    MenuScreens::addBackKey(this, false);
    setTransition(AppertureTransition::create(this));
    currentPage = 0;
    buildView();
    // Registered after the build, because onStateChanged reaches into the boxes, the character and
    // the shop buttons.
    PurchaseHelper::addStateChangedDelegate(this);
    return this;
}

void PackSelectController::dealloc()
{
    // The purchase helper and the movie manager are told to let go before the base class tears the
    // view down, so neither calls a screen that is gone.
    PurchaseHelper::removeStateChangedDelegate(this);
    OutroMovie::forget(this);
    // a wait left open would keep the overlay up and this screen among the waits the back key cancels
    if (purchasePending)
        cancelWait();
    Mok2View::dealloc();
}

void PackSelectController::buildView()
{
    // built from the progress as it is now: a merge made before asks no second build, which would drop what the
    // screen shows on its first frame (the end-of-game popup)
    Mok2CloudAccessor::instance()->packSelectNeedsRefresh = false;
    packView = PackSelectView::create();
    packView->background = createDefaultBackground();
    packView->addChild(packView->background);
    pages = ParallaxContainer::create();
    pages->setAnchors(TOP | LEFT, TOP | LEFT);
    pages->setSize(pageWidth(), ScreenSizeMgr::designHeight);
    pages->delegate = this;
    pages->blockDragWhileSnapping = false;
    packView->pages = pages;
    packView->addChild(pages);
    // On a rebuild these still point at elements of the removed view, and the add methods below
    // only append, so they are emptied first.
    boxes.clear();
    titles.clear();
    pageButtons.clear();
    moreGamesPages = 0;
    moreGames = nullptr;

    addComingSoonParts();
    // A page index in spite of the getter's name: onScrollToPageFinished stores the page, which
    // counts the more-games page too.
    currentPage = getLastWatchedPack();
    addHeaderBand();
    addArrows();
    // Must come before the packs: it sets moreGamesPages, from which addPack works out each
    // position, and its title has to be the first one.
    addMoreGamesPage();
    for (int32_t pack = 0; pack < kPacks; ++pack)
        addPack(pack);
    addComingSoonPage();
    // Clamped once the pages are all added and before the character, the bullets and the arrows
    // are set from it.
    currentPage = clampPage(currentPage, getPageCount());
    addCharacter();

    bullets = BulletBar::createWithImages(IMG_MENU_PACK_SELECT_page_current, IMG_MENU_PACK_SELECT_page,
                                          getPageCount(), kPackSelectBulletGap);
    if (bullets) {
        bullets->setAnchors(CENTER, BOTTOM | HCENTER);
        bullets->setPosition(0.0f, -kPackSelectBulletGap);
        addFadeTimelines(bullets);
        AdjustHeightListener::attach(bullets, 0.5f);
        addControl(bullets);
        bullets->setActiveIndex(currentPage);
        // Only page 0 can lie below moreGamesPages, and only when that is 1, so the bullets start
        // hidden just on the more-games page.
        setAlpha(bullets, currentPage < moreGamesPages ? 0.0f : 1.0f);
    }
    addControl(createVignette());
    addControl(createStarsCounter());
    addControl(createCloversCounter());
    addControl(createCornerButton(Back, this, IMG_MENU_BUTTON_ROUND_back, true));
    addShopButtons();

    // The flags must agree with the alpha set here, since onScrollToPageStarted fades an arrow
    // only when its flag has to change.
    nextArrowShown = currentPage != getPageCount() - 1;
    previousArrowShown = currentPage != 0;
    setAlpha(nextArrow, nextArrowShown ? 1.0f : 0.0f);
    nextArrow->setFlag(FLAG_TOUCHABLE, nextArrowShown);
    setAlpha(previousArrow, previousArrowShown ? 1.0f : 0.0f);
    previousArrow->setFlag(FLAG_TOUCHABLE, previousArrowShown);
    setAlpha(titles[static_cast<size_t>(currentPage)], 1.0f);
    pages->scrollToPage(static_cast<uint32_t>(currentPage), false);
    // the page opened on has settled without a scroll: its unlock button, opening, decorations and stored page
    onScrollToPageFinished(pages, currentPage);
    // Zero means no request. Otherwise the value counts from the first pack page: 3 leads to page
    // 4 when there is a more-games page and to page 3 without one.
    if (const int32_t scrollTo = getPackSelectScrollTo()) {
        // a value past the pages scrolls to the last one
        pages->scrollToPage(static_cast<uint32_t>(clampPage(moreGamesPages + scrollTo, getPageCount())), true);
        // The request is used up, so a later rebuild does not scroll again.
        setPackSelectScrollTo(0);
    }
    addChild(packView);
}

// The list belongs to packView, as does the child link, so a rebuild that makes a new packView
// starts with both empty.
void PackSelectController::addControl(BaseElement* control)
{
    packView->controls.push_back(control);
    packView->addChild(control);
}

void PackSelectController::addBatched(BaseElement* element)
{
    packView->batched.push_back(element);
    packView->addChild(element);
}

void PackSelectController::addComingSoonParts()
{
    static const ResourceId markers[kComingSoonParts] = {
        IMG_MENU_PACK_SELECT_M_coming_soon_obj_1, IMG_MENU_PACK_SELECT_M_coming_soon_obj_2,
        IMG_MENU_PACK_SELECT_M_coming_soon_obj_3, IMG_MENU_PACK_SELECT_M_coming_soon_obj_4};
    comingSoonParts.clear();
    for (int32_t part = 0; part < kComingSoonParts; ++part) {
        // part k enters with clip k and leaves with clip k + 4
        FlashAnimation* decoration = FlashAnimation::createFromResource(FL_MENU_PACK_SELECT_COMING_SOON, true,
                                                                        {part, part + kComingSoonParts});
        // Leaves the list shorter than the four parts, or empty; playComingSoon goes by the list's
        // size and copes with either.
        if (!decoration)
            return;
        decoration->setTimelineLoopTypeForClip(part, Timeline::TIMELINE_NO_LOOP);
        decoration->setTimelineLoopTypeForClip(part + kComingSoonParts, Timeline::TIMELINE_NO_LOOP);
        const Vector centre = packSelectQuadCentre(markers[part]);
        decoration->setAnchors(CENTER, TOP | LEFT);
        decoration->setPosition(centre.x, centre.y);
        // Holds the part at the start of its entering clip until playComingSoon runs.
        decoration->showTimelineStart(part);
        addBatched(decoration);
        comingSoonParts.push_back(decoration);
    }
}

// Part 1 plays clip 1 when entering and clip 5 when leaving. Both clips are stopped first, so
// turning back in the middle of one does not leave two clips moving the same part.
void PackSelectController::playComingSoon(bool entering)
{
    for (size_t part = 0; part < comingSoonParts.size(); ++part) {
        FlashAnimation* decoration = comingSoonParts[part];
        const auto clip = static_cast<int32_t>(part) + (entering ? 0 : kComingSoonParts);
        decoration->stopTimeline(static_cast<int32_t>(part));
        decoration->stopTimeline(static_cast<int32_t>(part) + kComingSoonParts);
        decoration->playTimeline(clip);
    }
}

void PackSelectController::addHeaderBand()
{
    for (const bool left : {true, false}) {
        Image* half = Image::createWithQuad(IMG_MENU_PACK_SELECT_header_frame);
        // Without the art the width is zero and the scale below would divide by it, so no band is
        // added.
        if (half->width <= 0.0f)
            return;
        // For a page 640 wide and a half 400 wide the scale is 0.8, which makes the half 320 wide.
        // The centres then fall at 160 and 480, and the height is scaled alike to keep the
        // proportions.
        const float scale = pageWidth() * 0.5f / half->width;
        half->setScale(left ? scale : -scale, scale);
        // each half covers its half of the screen, the right one mirrored
        half->setAnchors(CENTER, TOP | LEFT);
        half->setPosition(pageWidth() * (left ? 0.25f : 0.75f), half->height * scale / 2.0f);
        AdjustHeightListener::attach(half, -0.5f);
        addBatched(half);
    }
}

void PackSelectController::addShopButtons()
{
    storeButton = createStoreButton(Store, this);
    addFadeTimelines(storeButton);
    packView->shopButtons.push_back(storeButton);
    packView->addChild(storeButton);

    unlockAll = Image::createWithQuad(IMG_MENU_PACK_SELECT_unlock_all_frame);
    constexpr int8_t kBottomRight = RIGHT | BOTTOM;
    unlockAll->setAnchors(kBottomRight, kBottomRight);
    ScreenSizeMgr::attachElement(unlockAll, kBottomRight, 1);
    unlockAllButton = createIconButton(IMG_MENU_BUTTON_ROUND_unlock_all, UnlockAll, this);
    // The button's centre sits on the frame's right edge, so half of it overlaps the frame. The
    // caption gets what is left: a frame of 300 and a button of 100 leave 250, centred at 125.
    unlockAllButton->setAnchors(CENTER, RIGHT | VCENTER);
    unlockAll->addChild(unlockAllButton);
    // The width is kept at 1 or more, as missing art would make it zero or negative.
    Text* caption = Text::createWithFontStringAndWidth(FNT_SMALL_FONT, menuString(kUnlockAllText), HCENTER,
                                                       std::max(unlockAll->width - unlockAllButton->width / 2.0f, 1.0f));
    caption->setAnchors(CENTER, LEFT | VCENTER);
    caption->x = unlockAll->width > 0.0f ? (unlockAll->width - unlockAllButton->width / 2.0f) / 2.0f : 0.0f;
    unlockAll->addChild(caption);
    addFadeTimelines(unlockAll);
    packView->shopButtons.push_back(unlockAll);
    packView->addChild(unlockAll);

    // The opening state is set directly, without a fade. Exactly one of the two shows: unlock-all
    // on a locked pack's page, the store button on the others.
    const bool locked = isLockedPackPage(currentPage);
    setAlpha(storeButton, locked ? 0.0f : 1.0f);
    storeButton->setFlag(FLAG_TOUCHABLE, !locked);
    setAlpha(unlockAll, locked ? 1.0f : 0.0f);
    unlockAll->setFlag(FLAG_TOUCHABLE, locked);
    unlockAllShown = locked;
    refreshUnlockAll();
}

void PackSelectController::showShopButtonsFor(bool lockedPack)
{
    // Scrolling between two pages of the same sort must not start the fades again, which would
    // make the buttons flicker.
    if (lockedPack == unlockAllShown)
        return;
    unlockAllShown = lockedPack;
    fade(storeButton, !lockedPack);
    fade(unlockAll, lockedPack);
}

// Asked again at the press, not just when the button is refreshed, since packs or the key may have
// been gained in between.
bool PackSelectController::canBuyUnlockAll()
{
    return hasLockedPacks() && PurchaseHelper::getAmount(PurchaseHelper::makeItemId("key")) == PurchaseHelper::NotOwned;
}

// Enabling follows what can be bought, while showing follows the page, so the frame can be in view
// with its button disabled.
void PackSelectController::refreshUnlockAll()
{
    if (unlockAllButton)
        unlockAllButton->setEnabled(canBuyUnlockAll());
}

void PackSelectController::addArrows()
{
    const Vector centre = packSelectQuadCentre(IMG_MENU_PACK_SELECT_M_arrow);
    for (const bool next : {true, false}) {
        ::Button* arrow = createImageButton(IMG_MENU_PACK_SELECT_arrow_idle, IMG_MENU_PACK_SELECT_arrow_pressed,
                                            next ? Next : Previous, this, false, 0.9f);
        arrow->setAnchors(CENTER, TOP | LEFT);
        // The marker places the next arrow, and the previous one is its mirror image: on a page
        // 640 wide, a marker at 600 puts them at 600 and 40.
        arrow->setPosition(next ? centre.x : pageWidth() - centre.x, centre.y);
        if (!next)
            arrow->scaleX = -1.0f;
        arrow->setTouchAreaIncrease(kArrowTouchX, kArrowTouchX, kArrowTouchY, kArrowTouchY);
        addFadeTimelines(arrow);
        AdjustHeightListener::attach(arrow, -0.5f);
        addBatched(arrow);
        (next ? nextArrow : previousArrow) = arrow;
    }
}

void PackSelectController::addMoreGamesPage()
{
    BaseBannerSystem* system = BannerSystemManager::instance()->getBannerSystem(kMoreGamesBannerType, 0);
    // With nothing to list there is no page at all: moreGamesPages stays 0 and pack 0 is page 0.
    if (!MoreGamesElement::hasEntries(system))
        return;
    const Vector crop = Image::getQuadSize(IMG_MENU_MORE_GAMES_M_list_crop_area);
    // Without the crop area the list starts at 210, one and a half times the title's 140, and is
    // 280 shorter than the screen.
    const float height = crop.y > 0.0f ? crop.y : ScreenSizeMgr::designHeight - 2.0f * kPackSelectTitleFallbackY;
    const float top = crop.y > 0.0f ? Image::getQuadOffset(IMG_MENU_MORE_GAMES_M_list_crop_area).y
                                    : kPackSelectTitleFallbackY + kPackSelectTitleFallbackY / 2.0f;
    // the list keeps the crop area's top: the bundle's header band ends above the title, so a list hung from the band
    // would run under the title
    BaseElement* holder = BaseElement::createWithSize(pageWidth(), height);
    holder->setAnchors(TOP | LEFT, TOP | LEFT);
    holder->setPosition(0.0f, top);
    moreGames = MoreGamesElement::create()->initWith(system, height + AdjustHeightListener::verticalMargin(), pages);
    moreGames->setAnchors(TOP | HCENTER, TOP | HCENTER);
    holder->addChild(moreGames);
    pages->addPagePosition(0.0f);
    pages->addLayer(holder, 1.0f);
    // Set before addTitle, which tells the more-games title from the others by this count and by
    // the still empty titles.
    moreGamesPages = 1;
    addTitle(menuString(kMoreGamesTitleText));
}

void PackSelectController::addPack(int32_t pack)
{
    const float x = pageWidth() * static_cast<float>(moreGamesPages + pack);
    pages->addPagePosition(x);
    // Each tile leads on to the next pack, so the last pack has none. The tiles of even packs are
    // turned upside down, which makes the track alternate.
    if (pack < kPacks - 1) {
        Image* track = Image::createWithQuad(IMG_MENU_PACK_SELECT_track_tile);
        track->setAnchors(CENTER, TOP | LEFT);
        const Vector centre = packSelectQuadCentre(IMG_MENU_PACK_SELECT_M_track_tile);
        track->setPosition(centre.x + x, centre.y);
        if (pack % 2 == 0)
            track->scaleY = -1.0f;
        pages->addLayer(track, 1.0f);
    }
    PackSelectElement* box = PackSelectElement::alloc()->initWith(this, pack);
    box->autorelease();
    box->setAnchors(TOP | LEFT, TOP | LEFT);
    box->setPosition(x, 0.0f);
    pages->addLayer(box, 1.0f);
    // Boxes are added in pack order, so a pack's number is its index here; getBox and
    // openBoughtPack rely on it.
    boxes.push_back(box);
    addTitle(menuString(kPackTitleText + pack));
}

// Must be called once for each page and in page order, because titles are looked up by page index.
// Each starts invisible; buildView shows the one of the opening page and the scroll callbacks fade
// the rest.
void PackSelectController::addTitle(ZString* caption)
{
    const Vector size = Image::getQuadSize(IMG_MENU_PACK_SELECT_M_title_text_area);
    const float width = size.x > 0.0f ? size.x : pageWidth();
    Text* title = Text::createWithFontStringAndWidth(FNT_BIG_FONT, caption, HCENTER, width);
    title->setAnchors(CENTER, TOP | LEFT);
    // without the edition's layout the titles stand at the top, below the counters
    const Vector centre = size.x > 0.0f ? packSelectQuadCentre(IMG_MENU_PACK_SELECT_M_title_text_area)
                                        : Vector{pageWidth() / 2.0f, kPackSelectTitleFallbackY};
    title->setPosition(centre.x, centre.y);
    setAlpha(title, 0.0f);
    addFadeTimelines(title);
    AdjustHeightListener::attach(title, -0.5f);
    // the more-games title is left to the view's base pass
    if (moreGamesPages == 0 || !titles.empty())
        packView->titles.push_back(title);
    packView->addChild(title);
    titles.push_back(title);
}

// Has to follow the packs: it takes the position right after the last of them and ends the scroll
// range there.
void PackSelectController::addComingSoonPage()
{
    const float x = pageWidth() * static_cast<float>(kPacks + moreGamesPages);
    pages->addPagePosition(x);
    pages->maxPosition = x;
    BaseElement* page = BaseElement::createWithSize(pageWidth(), ScreenSizeMgr::designHeight);
    page->setAnchors(TOP | LEFT, TOP | LEFT);
    page->setPosition(x, 0.0f);
    const Vector area = Image::getQuadSize(IMG_MENU_PACK_SELECT_M_news_text_area);
    Text* news = Text::createWithFontStringAndWidth(FNT_SMALL_FONT, menuString(kComingSoonNewsText), HCENTER,
                                                    area.x > 0.0f ? area.x : pageWidth() * 0.8f);
    news->color = kNewsColour;
    news->setAnchors(CENTER, TOP | LEFT);
    const Vector centre = packSelectQuadCentre(IMG_MENU_PACK_SELECT_M_news_text_area);
    // The two directions fall back separately, each to the middle of the page when the layout
    // gives that size as zero.
    news->setPosition(area.x > 0.0f ? centre.x : pageWidth() / 2.0f,
                      area.y > 0.0f ? centre.y : ScreenSizeMgr::designHeight / 2.0f);
    page->addChild(news);
    addSocialButtons(page);
    pages->addLayer(page, 1.0f);
    addTitle(menuString(kComingSoonTitleText));
}

void PackSelectController::addSocialButtons(BaseElement* page)
{
    struct PageButton {
        int32_t id = 0;
        ResourceId icon;
        ResourceId marker;
    };
    const bool underage = isUserUnderage();
    std::vector<PageButton> shown;
    if (!underage) {
        shown.push_back({FirstSocial, IMG_MENU_BUTTON_ROUND_fb, IMG_MENU_PACK_SELECT_M_fb_butt_marker});
        shown.push_back({SecondSocial, IMG_MENU_BUTTON_ROUND_twitter, IMG_MENU_PACK_SELECT_M_twitter_butt_marker});
    }
    // For an underage user this is the only button, and it takes the place of the second social
    // one.
    shown.push_back({Cartoons, IMG_MENU_BUTTON_ROUND_youtube,
                     underage ? IMG_MENU_PACK_SELECT_M_twitter_butt_marker : IMG_MENU_PACK_SELECT_M_youtube_butt_marker});
    for (const PageButton& entry : shown) {
        AnimatedButtonEx* button = createIconButton(entry.icon, entry.id, this);
        const Vector centre = packSelectQuadCentre(entry.marker);
        button->setAnchors(CENTER, TOP | LEFT);
        button->setPosition(centre.x, centre.y);
        page->addChild(button);
        pageButtons.push_back(button);
    }
}

// Null also for a button that exists but is not on the page now, such as the social ones for an
// underage user.
BaseElement* PackSelectController::getPageButton(int32_t buttonId) const
{
    for (BaseElement* button : pageButtons)
        if (auto* pressable = dynamic_cast<::Button*>(button); pressable && pressable->buttonId == buttonId)
            return button;
    return nullptr;
}

void PackSelectController::addCharacter()
{
    character = dynamic_cast<FlashAnimation*>(FlashAnimation::createCopyOfResource(FL_MENU_PACK_SELECT_GUBBO, true));
    // An empty animation stands in for missing art, so the walking code can use the character
    // without a check. It has no steps clip, which startWalk allows for.
    if (!character)
        character = FlashAnimation::create();
    walk = nullptr;
    walkEnded = false;
    // All three are equal at first, so update finds nothing to walk to and the character simply
    // stands at its page.
    characterPage = characterNextPage = characterTargetPage = getCharacterPage();
    const Vector spot = characterSpot(characterPage);
    character->setAnchors(CENTER, TOP | LEFT);
    character->setPosition(spot.x, spot.y);
    pages->addLayer(character, 1.0f);
    dressCharacterHat(StoreHelper::getSelectedHat());
}

// The layers scroll with the pages, so a page's spot is the marker moved by whole page widths: a
// marker at 320 on a page 640 wide gives 1600 for page 2.
Vector PackSelectController::characterSpot(int32_t page) const
{
    const Vector marker = Image::getQuadSize(IMG_MENU_PACK_SELECT_M_gubbo_marker);
    const Vector spot = marker.x > 0.0f ? packSelectQuadCentre(IMG_MENU_PACK_SELECT_M_gubbo_marker)
                                        : Vector{pageWidth() / 2.0f, kCharacterFallbackY};
    return Vector{spot.x + pageWidth() * static_cast<float>(page), spot.y};
}

void PackSelectController::update(float delta)
{
    Mok2View::update(delta);
    if (walkEnded) {
        // removed here rather than in its own finishing call
        character->removeTimeline(walk);
        walk = nullptr;
        walkEnded = false;
        characterPage = characterNextPage;
    }
    // One walk at a time. If the target moves on from page 2 to page 4 during a walk to page 2,
    // the character arrives there first and the next walk starts from it.
    if (!walk && character && characterTargetPage != characterPage)
        startWalk();
    Mok2CloudAccessor* cloud = Mok2CloudAccessor::instance();
    if (cloud->packSelectNeedsRefresh) {
        // merged cloud progress may open packs and move the stars: the screen is built again
        cloud->packSelectNeedsRefresh = false;
        // The walk goes before the children do: its callback holds a plain pointer to a box that
        // the removal may free.
        if (walk)
            character->removeTimeline(walk);
        walk = nullptr;
        walkEnded = false;
        removeAllChildren();
        // The new build opens on the page stored when a scroll last settled, and places the
        // character afresh without a walk.
        buildView();
    }
}

// Plays the steps clip and moves the character alongside it, with the arrival and the box's bounce
// timed from the clip's length.
void PackSelectController::startWalk()
{
    Timeline* steps = character->getTimeline(0);
    const float length = steps ? steps->getLength() : kWalkFallbackLength;
    if (steps)
        character->playTimeline(0);
    // Copied because a scroll may change characterTargetPage during the walk; characterNextPage
    // keeps the page this walk really ends on.
    const int32_t target = characterTargetPage;
    const Vector spot = characterSpot(target);
    walk = Timeline::createWithMaxKeyFrames(3);
    walk->addKeyFrame(KeyFrame::makePosition(character->x, character->y, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    // The same position again holds the character still for the pause while the steps clip is
    // already running.
    walk->addKeyFrame(
        KeyFrame::makePosition(character->x, character->y, KeyFrame::FRAME_TRANSITION_IMMEDIATE, kWalkStartPause));
    // The fallback length of 1 gives 0.58 here and 0.71 for the bounce. A clip shorter than the
    // leads would give a negative time, so both are kept at 0.1 or more.
    walk->addKeyFrame(KeyFrame::makePosition(spot.x, spot.y, KeyFrame::FRAME_TRANSITION_EASE_OUT,
                                             std::max(kWalkShortest, length - kWalkArrivalLead)));
    PackSelectElement* box = getBox(packOfPage(target));
    walk->addKeyFrame(KeyFrame::makeCallbacks({}, [box](float) {
        if (box)
            box->bounce();
    }, 0.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, std::max(kWalkShortest, length - kWalkBounceLead)));
    walk->delegate = this;
    character->addTimelineAndPlay(walk);
    characterNextPage = target;
}

// Only raises the flag; update removes the timeline and records the page reached.
void PackSelectController::timelineFinished(Timeline* timeline)
{
    if (timeline == walk)
        walkEnded = true;
}

// With a more-games page, page 0 gives -1 and page 1 gives pack 0. The coming-soon page gives -1
// as well, so callers must be ready for it.
int32_t PackSelectController::packOfPage(int32_t page) const
{
    const int32_t pack = page - moreGamesPages;
    return pack >= 0 && pack < kPacks ? pack : -1;
}

// Status 0 is locked, 1 is open with its opening still to be played, and 2 is open with the
// opening played. Pages without a pack count as not locked.
bool PackSelectController::isLockedPackPage(int32_t page) const
{
    const int32_t pack = packOfPage(page);
    return pack >= 0 && getPackStatus(pack) == 0;
}

PackSelectElement* PackSelectController::getBox(int32_t pack) const
{
    return pack >= 0 && pack < static_cast<int32_t>(boxes.size()) ? boxes[static_cast<size_t>(pack)] : nullptr;
}

Text* PackSelectController::getTitle(int32_t page) const
{
    return page >= 0 && page < static_cast<int32_t>(titles.size()) ? titles[static_cast<size_t>(page)] : nullptr;
}

// The character stands only at open packs: at the current page if its pack is open, otherwise at
// the furthest open one. With packs 0 to 2 open, a more-games page and a locked pack in view, that
// is page 3.
int32_t PackSelectController::getCharacterPage() const
{
    const int32_t pack = packOfPage(currentPage);
    if (pack >= 0 && getPackStatus(pack) != 0)
        return currentPage;
    // Stops before pack 0, which is the answer when no other pack is open, whatever its status.
    for (int32_t open = kPacks - 1; open > 0; --open)
        if (getPackStatus(open) != 0)
            return moreGamesPages + open;
    return moreGamesPages;
}

// Both fades are stopped first, since a fade still running the other way would go on changing the
// alpha. The element must have had addFadeTimelines.
void PackSelectController::fade(BaseElement* element, bool in)
{
    element->stopTimeline(kFadeIn);
    element->stopTimeline(kFadeOut);
    element->playTimeline(in ? kFadeIn : kFadeOut);
}

// Prepares everything for the destination while the pages are still moving. The opening, the
// unlock button and the stored page wait for onScrollToPageFinished.
void PackSelectController::onScrollToPageStarted(ParallaxContainer*, int32_t page, int32_t direction)
{
    const int32_t last = getPageCount() - 1;
    if (bullets)
        bullets->setActiveIndex(page);
    // A locked pack's page, or one without a pack, leaves the target alone, so the character stays
    // where it was last sent.
    if (packOfPage(page) >= 0 && !isLockedPackPage(page))
        characterTargetPage = page;
    const bool forward = direction == ParallaxContainer::Raised;
    if (forward && page == last && nextArrowShown) {
        fade(nextArrow, false);
        nextArrowShown = false;
    } else if (!forward && page < last && !nextArrowShown) {
        fade(nextArrow, true);
        nextArrowShown = true;
        // The next arrow is hidden only on the last page, so its return also means that the
        // coming-soon page is being left.
        playComingSoon(false);
    }
    // Tested apart from the next arrow, because a jump from the first page to the last changes
    // both.
    if (!forward && page == 0 && previousArrowShown) {
        fade(previousArrow, false);
        previousArrowShown = false;
        // the more-games page has no bullets
        if (bullets && moreGamesPages > 0)
            fade(bullets, false);
    } else if (forward && page > 0 && !previousArrowShown) {
        fade(previousArrow, true);
        previousArrowShown = true;
        if (bullets && moreGamesPages > 0)
            fade(bullets, true);
    }
    showShopButtonsFor(isLockedPackPage(page));
    for (size_t index = 0; index < titles.size(); ++index) {
        Text* title = titles[index];
        if (static_cast<int32_t>(index) == page)
            fade(title, true);
        else if (title->color.a > 0.0f)
            fade(title, false);
    }
    currentPage = page;
}

// Also called by buildView for the page opened on, so it must work without a scroll having
// started.
void PackSelectController::onScrollToPageFinished(ParallaxContainer*, int32_t page)
{
    if (page < 0)
        return;
    setLastWatchedPack(page);
    const int32_t pack = packOfPage(page);
    // Repeats the choice made at the start of the scroll, since the pack may have been opened
    // while the pages moved.
    if (pack >= 0 && getPackStatus(pack) != 0)
        characterTargetPage = page;
    if (pack >= 0 && getPackStatus(pack) == 1) {
        // bought or earned while another page showed: the opening plays now
        boxes[static_cast<size_t>(pack)]->playUnlock();
        // Marks the opening as played, so that it does not play each time the page settles.
        setPackStatus(pack, 2);
    }
    currentPage = page;
    if (bullets)
        bullets->setActiveIndex(page);
    if (page == getPageCount() - 1)
        playComingSoon(true);
    // The box is null on a page without a pack. On an open pack the same call hides the button.
    if (PackSelectElement* box = getBox(pack))
        box->setUnlockButtonVisible(isLockedPackPage(page));
}

void PackSelectController::scrollBy(int32_t step)
{
    // an arrow only acts while the pages rest
    const int32_t resting = pages->isSnapping() ? -1 : pages->getCurrentPageIndex();
    const int32_t target = resting + step;
    // The resting page needs its own test: during a snap it is -1, and a step of 1 would give
    // target 0, which is in range. The tap sound is left for steps that really scroll.
    if (resting < 0 || target < 0 || target >= getPageCount())
        return;
    pages->scrollToPage(static_cast<uint32_t>(target), true);
    MenuScreens::playTapSound();
}

void PackSelectController::onButtonPressed(int32_t buttonId)
{
    switch (buttonId) {
    case Next:
    case NextToo:
        scrollBy(1);
        break;
    case Previous:
        scrollBy(-1);
        break;
    case Store:
        // null outside the no-ads edition's art: the button then shows nothing
        showOverlay(InAppStore::create(0, 3, nullptr));
        break;
    case UnlockAll:
        if (canBuyUnlockAll())
            buy(PurchaseHelper::makeItemId("key"));
        break;
    case Back:
        // A press that arrives while a child view is up must not close the screen beneath it.
        if (!getActiveChildView())
            deactivate();
        break;
    case FirstSocial:
    case SecondSocial:
        // The distance from FirstSocial is the network's number, so FirstSocial itself opens
        // network 0.
        openSocialPage(buttonId - FirstSocial);
        break;
    case Cartoons:
        openCartoons();
        break;
    default:
        break;
    }
}

void PackSelectController::onPackSelected(PackSelectElement* box)
{
    if (getActiveChildView())
        return;
    // Must be set before the child is activated, because onChildWillActivate builds the level grid
    // from the current pack.
    setCurrentPack(box->getPack());
    if (getPackStatus(box->getPack()) != 0) {
        activateChild(kLevelSelectChild);
    } else {
        // A price of 100 with 80 stars leaves 20 missing. A total above the price gives 0, not a
        // negative number.
        const int32_t missing = std::max(0, PackSelectElement::starPrice(box->getPack()) - getTotalStars());
        Mok2Popup* popup = PopupFactory::createLockedPackPopup(missing);
        // Brings the popup's button back to popupCustomButtonPressed.
        popup->delegate = this;
        popup->showIn(this);
    }
    MenuScreens::playTapSound();
}

void PackSelectController::onPackUnlockRequested(PackSelectElement* box)
{
    if (!getActiveChildView())
        buyPack(box->getPack());
}

void PackSelectController::popupCustomButtonPressed(Popup* popup, int32_t buttonId)
{
    if (buttonId == 1)
        buyPack(packOfPage(currentPage));
    popup->hide();
}

void PackSelectController::buyPack(int32_t pack)
{
    // A pack without an unlock item cannot be bought and the request ends here, before any overlay
    // is shown.
    if (ZString* item = getUnlockBoxItemId(pack))
        buy(item);
}

void PackSelectController::buy(ZString* item)
{
    // The overlay and the flag come before the purchase: a result reported within that call would
    // otherwise find no wait to end, and the overlay would then stay up.
    Mok2ProcessingSupervisor::instance().show(this);
    purchasePending = true;
    InAppHelper::instance()->purchase(item, this);
}

void PackSelectController::openSocialPage(int32_t network)
{
    const std::string page = getSocialPage(network);
    MenuScreens::playTapSound();
    if (page.empty()) {
        NX3::log(NX3::LogLevel::Info, "PackSelect", "No page is set for social network %1", network);
        return;
    }
    ZNative::openExternalLink(ZString::createWithStdString(page));
}

void PackSelectController::openCartoons()
{
    // Checked before anything is opened, so without a connection the player stays on this screen
    // and sees the notice.
    if (!ZNative::isInternetReachable()) {
        MenuScreens::showNoConnection(this);
        return;
    }
    if (getActiveChildView())
        return;
    ZDictionary* parameters = ZDictionary::create();
    parameters->setObjectForKey(ZString::createWithUtf8("packSelect"), ZString::createWithUtf8("prevSubView"));
    parameters->setObjectForKey(ZString::createWithUtf8("packSelect"), ZString::createWithUtf8("fromView"));
    switchToChild(ScreenIndex::VideoPlayer, parameters);
}

void PackSelectController::endPurchase()
{
    // Makes a second call harmless: the overlay is hidden once for each time buy showed it,
    // whichever callback comes first.
    if (!purchasePending)
        return;
    purchasePending = false;
    Mok2ProcessingSupervisor::instance().hide(this);
}

void PackSelectController::onPurchaseDeferred(ZString*)
{
    // an approval comes later, granted by the bridge alone
    leavePurchaseBridge(this);
    // The overlay goes before the notice is shown, and the bridge has been left already, so this
    // screen waits for nothing more.
    endPurchase();
    tellPurchaseAwaitsApproval();
}

// Gives up the wait from this side: the bridge is left first, then the overlay goes. It does not
// call the purchase itself off.
void PackSelectController::cancelWait()
{
    leavePurchaseBridge(this);
    endPurchase();
}

void PackSelectController::onPurchaseSucceeded(ZString*)
{
    // the opening itself comes with the item's state change
    endPurchase();
    refreshUnlockAll();
}

void PackSelectController::onPurchaseCancelled(ZString*)
{
    endPurchase();
}

void PackSelectController::onPurchaseFailed(ZString*, ZString* message)
{
    // Ended first, so that the failure message does not appear with the processing overlay still
    // up.
    endPurchase();
    MenuScreens::showPurchaseFailure(this, message);
}

void PackSelectController::onStateChanged(ZString* itemId, int32_t state)
{
    // Hats and bought items are both acted on in this one state; the other states change nothing
    // here.
    if (state != PurchaseHelper::Selected)
        return;
    if (StoreHelper::isHatId(itemId)) {
        dressCharacterHat(itemId);
        return;
    }
    // Returns the pack's number and not a yes or no, so pack 0 counts as a match and only a
    // negative value means another item.
    const int32_t pack = isUnlockBoxItemId(itemId);
    // A pack bought while another page shows is left alone here; onScrollToPageFinished plays its
    // opening once its page settles with status 1.
    if (pack >= 0 && packOfPage(currentPage) == pack)
        openBoughtPack(pack);
    refreshUnlockAll();
}

// Requires the pack to be the one on the current page, which also keeps the index within the
// boxes.
void PackSelectController::openBoughtPack(int32_t pack)
{
    // the page shows the pack just bought: it opens now, otherwise when its page next settles
    PackSelectElement* box = boxes[static_cast<size_t>(pack)];
    box->setUnlockButtonVisible(false);
    box->playUnlock();
    // Without this the next settling on the page could play the opening a second time.
    setPackStatus(pack, 2);
    characterTargetPage = currentPage;
    // The page no longer holds a locked pack, so the store button takes the place of unlock-all
    // without a scroll.
    showShopButtonsFor(false);
}

void PackSelectController::dressCharacterHat(ZString* hatId)
{
    if (!character)
        return;
    struct HatSlot {
        const char* part = nullptr;
        int32_t kind = 0;
    };
    static const HatSlot slots[] = {{"hat_front_top", 2}, {"hat_front", 0}, {"hat_back", 3}};
    // A negative id means there is no hat to draw. The loop still empties the holders, so the old
    // hat comes off.
    const int64_t hat = InAppProducts::getProductResourceId(hatId);
    for (const HatSlot& slot : slots) {
        BaseElement* holder = character->getChildWithName(ZString::createWithUtf8(slot.part));
        if (!holder)
            continue;
        holder->removeAllChildren();
        if (BaseElement* part = hat >= 0 ? createHatPart(hat, slot.kind) : nullptr)
            holder->addChild(part);
    }
}

void PackSelectController::onActivated()
{
    Achievement::showNextNotification();
    // The outro takes the place of the merge question, so the two never come up in the same
    // activation.
    if (shouldPlayOutro()) {
        playOutro();
    } else {
        ZDictionary* parameters = getSwitchParameters();
        auto* from = parameters ? dynamic_cast<ZString*>(parameters->objectForKey(ZString::createWithUtf8("prevSubView")))
                                : nullptr;
        // back from the level grid the grid has just asked
        if (!from || !from->isEqualToString(ZString::createWithUtf8("levelSelect")))
            Mok2CloudAccessor::instance()->promptMergeIfNeeded();
    }
    Mok2View::onActivated();
}

// Without a movie manager this runs onMovieFinished at once, still inside onActivated.
void PackSelectController::playOutro()
{
    OutroMovie::play(this, false);
}

void PackSelectController::onMovieFinished(ZString*)
{
    // The pages move on to the coming-soon page beneath the popup that finish shows over this
    // screen.
    pages->scrollToPage(static_cast<uint32_t>(getPageCount() - 1), true);
    OutroMovie::finish(this, this);
}

void PackSelectController::onChildWillActivate(int32_t index)
{
    // Built only when first needed and when none is there yet; a child already in place is kept.
    if (index != kLevelSelectChild || getChildView(index))
        return;
    LevelSelectController* levels = LevelSelectController::create();
    levels->initWithParent(this, getCurrentPack());
    addChildViewWithIndex(levels, kLevelSelectChild);
}

void PackSelectController::onChildDeactivated(int32_t index)
{
    if (index == kLevelSelectChild)
        removeChildView(kLevelSelectChild);
}
