#include "game/menus/PackSelectController.h"

#include "game/economy/InAppHelper.h"
#include "game/banners/BannerSystemManager.h"
#include "game/effects/AppertureTransition.h"
#include "game/menus/AdjustHeightListener.h"
#include "game/menus/LevelSelectController.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/MoreGamesElement.h"
#include "game/shell/GameProgress.h"
#include "game/widgets/BulletBar.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/ElementTimelines.h"
#include "game/widgets/MenuStrings.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/Mok2Processing.h"
#include "game/widgets/PopupFactory.h"
#include "game/widgets/ScreenBackgrounds.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/AlertPresenter.h"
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

constexpr int32_t kPackTitleText = 21;
constexpr int32_t kComingSoonTitleText = 30;
constexpr int32_t kComingSoonNewsText = 31;
constexpr int32_t kMoreGamesTitleText = 32;
constexpr int32_t kMoreGamesBannerType = 2;
constexpr float kArrowTouchX = 60.0f;
constexpr float kArrowTouchY = 40.0f;
constexpr float kPackSelectBulletGap = 30.0f;
constexpr float kPackSelectTitleFallbackY = 140.0f;
/// Without the layout the character stands below the middle of the page.
constexpr float kCharacterFallbackY = 620.0f;
constexpr float kWalkFallbackLength = 1.0f;
constexpr float kWalkStartPause = 0.1f;
constexpr float kWalkArrivalLead = 0.42f;
constexpr float kWalkBounceLead = 0.29f;
constexpr float kWalkShortest = 0.1f;
constexpr int32_t kFadeOut = 0;
constexpr int32_t kFadeIn = 1;
const RGBAColor kNewsColour{0.6314f, 0.2824f, 0.0039f, 1.0f};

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

void setAlpha(BaseElement* element, float alpha)
{
    element->color = RGBAColor{1.0f, 1.0f, 1.0f, alpha};
}

} // namespace

PackSelectController* PackSelectController::create()
{
    auto* screen = new PackSelectController();
    screen->autorelease();
    return screen;
}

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
    PurchaseHelper::addStateChangedDelegate(this);
    return this;
}

void PackSelectController::dealloc()
{
    PurchaseHelper::removeStateChangedDelegate(this);
    if (purchasePending && InAppHelper::instance()->getPurchaseDelegate() == this)
        InAppHelper::instance()->setPurchaseDelegate(nullptr);
    Mok2View::dealloc();
}

void PackSelectController::buildView()
{
    addChild(createDefaultBackground());
    pages = ParallaxContainer::create();
    pages->setAnchors(TOP | LEFT, TOP | LEFT);
    pages->setSize(pageWidth(), ScreenSizeMgr::designHeight);
    pages->delegate = this;
    pages->blockDragWhileSnapping = false;
    addChild(pages);
    boxes.clear();
    titles.clear();
    moreGamesPages = 0;
    moreGames = nullptr;

    currentPage = getLastWatchedPack();
    addArrows();
    addMoreGamesPage();
    for (int32_t pack = 0; pack < kPacks; ++pack)
        addPack(pack);
    addComingSoonPage();
    currentPage = clampPage(currentPage, getPageCount());
    addCharacter();

    bullets = BulletBar::createWithImages(IMG_MENU_PACK_SELECT_page_current, IMG_MENU_PACK_SELECT_page,
                                          getPageCount(), kPackSelectBulletGap);
    if (bullets) {
        bullets->setAnchors(CENTER, BOTTOM | HCENTER);
        bullets->setPosition(0.0f, -kPackSelectBulletGap);
        addFadeTimelines(bullets);
        AdjustHeightListener::attach(bullets, 0.5f);
        addChild(bullets);
        bullets->setActiveIndex(currentPage);
        setAlpha(bullets, currentPage < moreGamesPages ? 0.0f : 1.0f);
    }
    addChild(createVignette());
    addChild(createStarsCounter());
    addChild(createCloversCounter());
    addChild(createCornerButton(Back, this, IMG_MENU_BUTTON_ROUND_back, true));

    nextArrowShown = currentPage != getPageCount() - 1;
    previousArrowShown = currentPage != 0;
    setAlpha(nextArrow, nextArrowShown ? 1.0f : 0.0f);
    nextArrow->setFlag(FLAG_TOUCHABLE, nextArrowShown);
    setAlpha(previousArrow, previousArrowShown ? 1.0f : 0.0f);
    previousArrow->setFlag(FLAG_TOUCHABLE, previousArrowShown);
    setAlpha(titles[static_cast<size_t>(currentPage)], 1.0f);
    pages->scrollToPage(static_cast<uint32_t>(currentPage), false);
    if (PackSelectElement* box = getBox(packOfPage(currentPage)))
        box->setUnlockButtonVisible(true);
    if (const int32_t scrollTo = getPackSelectScrollTo()) {
        // a value past the pages scrolls to the last one
        pages->scrollToPage(static_cast<uint32_t>(clampPage(moreGamesPages + scrollTo, getPageCount())), true);
        setPackSelectScrollTo(0);
    }
}

void PackSelectController::addArrows()
{
    const Vector centre = packSelectQuadCentre(IMG_MENU_PACK_SELECT_M_arrow);
    for (const bool next : {true, false}) {
        ::Button* arrow = createImageButton(IMG_MENU_PACK_SELECT_arrow_idle, IMG_MENU_PACK_SELECT_arrow_pressed,
                                            next ? Next : Previous, this, false, 0.9f);
        arrow->setAnchors(CENTER, TOP | LEFT);
        arrow->setPosition(next ? centre.x : pageWidth() - centre.x, centre.y);
        if (!next)
            arrow->scaleX = -1.0f;
        arrow->setTouchAreaIncrease(kArrowTouchX, kArrowTouchX, kArrowTouchY, kArrowTouchY);
        addFadeTimelines(arrow);
        AdjustHeightListener::attach(arrow, -0.5f);
        addChild(arrow);
        (next ? nextArrow : previousArrow) = arrow;
    }
}

void PackSelectController::addMoreGamesPage()
{
    BaseBannerSystem* system = BannerSystemManager::instance()->getBannerSystem(kMoreGamesBannerType, 0);
    if (!MoreGamesElement::hasEntries(system))
        return;
    const Vector crop = Image::getQuadSize(IMG_MENU_MORE_GAMES_M_list_crop_area);
    const float height = crop.y > 0.0f ? crop.y : ScreenSizeMgr::designHeight - 2.0f * kPackSelectTitleFallbackY;
    const float top = crop.y > 0.0f ? Image::getQuadOffset(IMG_MENU_MORE_GAMES_M_list_crop_area).y
                                    : kPackSelectTitleFallbackY + kPackSelectTitleFallbackY / 2.0f;
    BaseElement* holder = BaseElement::createWithSize(pageWidth(), height);
    holder->setAnchors(TOP | LEFT, TOP | LEFT);
    holder->setPosition(0.0f, top);
    moreGames = MoreGamesElement::create()->initWith(system, height + AdjustHeightListener::verticalMargin(), pages);
    moreGames->setAnchors(TOP | HCENTER, TOP | HCENTER);
    holder->addChild(moreGames);
    pages->addPagePosition(0.0f);
    pages->addLayer(holder, 1.0f);
    moreGamesPages = 1;
    addTitle(menuString(kMoreGamesTitleText));
}

void PackSelectController::addPack(int32_t pack)
{
    const float x = pageWidth() * static_cast<float>(moreGamesPages + pack);
    pages->addPagePosition(x);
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
    boxes.push_back(box);
    addTitle(menuString(kPackTitleText + pack));
}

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
    addChild(title);
    titles.push_back(title);
}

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
    news->setPosition(area.x > 0.0f ? centre.x : pageWidth() / 2.0f,
                      area.y > 0.0f ? centre.y : ScreenSizeMgr::designHeight / 2.0f);
    page->addChild(news);
    pages->addLayer(page, 1.0f);
    addTitle(menuString(kComingSoonTitleText));
}

void PackSelectController::addCharacter()
{
    character = dynamic_cast<FlashAnimation*>(FlashAnimation::createCopyOfResource(FL_MENU_PACK_SELECT_GUBBO, true));
    if (!character)
        character = FlashAnimation::create();
    walk = nullptr;
    walkEnded = false;
    characterPage = characterNextPage = characterTargetPage = getCharacterPage();
    const Vector spot = characterSpot(characterPage);
    character->setAnchors(CENTER, TOP | LEFT);
    character->setPosition(spot.x, spot.y);
    pages->addLayer(character, 1.0f);
}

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
    if (!walk && character && characterTargetPage != characterPage)
        startWalk();
}

void PackSelectController::startWalk()
{
    Timeline* steps = character->getTimeline(0);
    const float length = steps ? steps->getLength() : kWalkFallbackLength;
    if (steps)
        character->playTimeline(0);
    const int32_t target = characterTargetPage;
    const Vector spot = characterSpot(target);
    walk = Timeline::createWithMaxKeyFrames(3);
    walk->addKeyFrame(KeyFrame::makePosition(character->x, character->y, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    walk->addKeyFrame(
        KeyFrame::makePosition(character->x, character->y, KeyFrame::FRAME_TRANSITION_IMMEDIATE, kWalkStartPause));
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

void PackSelectController::timelineFinished(Timeline* timeline)
{
    if (timeline == walk)
        walkEnded = true;
}

int32_t PackSelectController::packOfPage(int32_t page) const
{
    const int32_t pack = page - moreGamesPages;
    return pack >= 0 && pack < kPacks ? pack : -1;
}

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

int32_t PackSelectController::getCharacterPage() const
{
    const int32_t pack = packOfPage(currentPage);
    if (pack >= 0 && getPackStatus(pack) != 0)
        return currentPage;
    for (int32_t open = kPacks - 1; open > 0; --open)
        if (getPackStatus(open) != 0)
            return moreGamesPages + open;
    return moreGamesPages;
}

void PackSelectController::fade(BaseElement* element, bool in)
{
    element->stopTimeline(kFadeIn);
    element->stopTimeline(kFadeOut);
    element->playTimeline(in ? kFadeIn : kFadeOut);
}

void PackSelectController::onScrollToPageStarted(ParallaxContainer*, int32_t page, int32_t direction)
{
    const int32_t last = getPageCount() - 1;
    if (bullets)
        bullets->setActiveIndex(page);
    if (packOfPage(page) >= 0 && !isLockedPackPage(page))
        characterTargetPage = page;
    const bool forward = direction == ParallaxContainer::Raised;
    if (forward && page == last && nextArrowShown) {
        fade(nextArrow, false);
        nextArrowShown = false;
    } else if (!forward && page < last && !nextArrowShown) {
        fade(nextArrow, true);
        nextArrowShown = true;
    }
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
    for (size_t index = 0; index < titles.size(); ++index) {
        Text* title = titles[index];
        if (static_cast<int32_t>(index) == page)
            fade(title, true);
        else if (title->color.a > 0.0f)
            fade(title, false);
    }
    currentPage = page;
}

void PackSelectController::onScrollToPageFinished(ParallaxContainer*, int32_t page)
{
    if (page < 0)
        return;
    setLastWatchedPack(page);
    const int32_t pack = packOfPage(page);
    if (pack >= 0 && getPackStatus(pack) != 0)
        characterTargetPage = page;
    if (pack >= 0 && getPackStatus(pack) == 1) {
        // bought or earned while another page showed: the opening plays now
        boxes[static_cast<size_t>(pack)]->playUnlock();
        setPackStatus(pack, 2);
    }
    currentPage = page;
    if (bullets)
        bullets->setActiveIndex(page);
    if (PackSelectElement* box = getBox(pack))
        box->setUnlockButtonVisible(isLockedPackPage(page));
}

void PackSelectController::scrollBy(int32_t step)
{
    // an arrow only acts while the pages rest
    const int32_t resting = pages->isSnapping() ? -1 : pages->getCurrentPageIndex();
    const int32_t target = resting + step;
    if (resting < 0 || target < 0 || target >= getPageCount())
        return;
    pages->scrollToPage(static_cast<uint32_t>(target), true);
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
    case Back:
        if (!getActiveChildView())
            deactivate();
        break;
    default:
        break;
    }
}

void PackSelectController::onPackSelected(PackSelectElement* box)
{
    if (getActiveChildView())
        return;
    setCurrentPack(box->getPack());
    if (getPackStatus(box->getPack()) != 0) {
        activateChild(kLevelSelectChild);
        return;
    }
    const int32_t missing = std::max(0, PackSelectElement::starPrice(box->getPack()) - getTotalStars());
    Mok2Popup* popup = PopupFactory::createLockedPackPopup(missing);
    popup->delegate = this;
    popup->showIn(this);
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
    ZString* item = getUnlockBoxItemId(pack);
    if (!item)
        return;
    Mok2ProcessingSupervisor::instance().show();
    purchasePending = true;
    InAppHelper::instance()->purchase(item, this);
}

void PackSelectController::endPurchase()
{
    purchasePending = false;
    Mok2ProcessingSupervisor::instance().hide();
}

void PackSelectController::onPurchaseSucceeded(ZString*)
{
    // the opening itself comes with the item's state change
    endPurchase();
}

void PackSelectController::onPurchaseCancelled(ZString*)
{
    endPurchase();
}

void PackSelectController::onPurchaseFailed(ZString*, ZString* message)
{
    endPurchase();
    if (ZNative::isInternetReachable()) {
        ZNative::showAlert(ZString::createWithUtf8("Error"), message ? message : ZString::createWithUtf8(""));
        return;
    }
    PopupFactory::createMessagePopupRT(menuString(MenuScreens::kNoConnectionText), true, false, {})->showIn(this);
}

void PackSelectController::onStateChanged(ZString* itemId, int32_t state)
{
    const int32_t pack = isUnlockBoxItemId(itemId);
    if (state != PurchaseHelper::Selected || pack < 0 || packOfPage(currentPage) != pack)
        return;
    // the page shows the pack just bought: it opens now, otherwise when its page next settles
    PackSelectElement* box = boxes[static_cast<size_t>(pack)];
    box->setUnlockButtonVisible(false);
    box->playUnlock();
    setPackStatus(pack, 2);
    characterTargetPage = currentPage;
}

void PackSelectController::onChildWillActivate(int32_t index)
{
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
