/*
 * Shows one banner at a time over a dimmed background and reports views and caption presses on the
 * event bus. Creation picks the first banner whose picture is ready and gives null if there is
 * none; the arrows then move to another ready banner and rebuild the content. The current index
 * ties these steps together: the caption's link and the event data are both looked up through it,
 * so it has to be set before a banner is shown.
 */
#include "game/map/screen/MoreGamesFtpElement.h"

#include "game/banners/BannerSystemManager.h"
#include "game/banners/BaseBannerSystem.h"
#include "game/map/GatesNode.h"
#include "game/map/screen/SoloAppElement.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/TapSound.h"
#include "nxad/AdsEvents.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ExternalLinks.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <string>

namespace {

constexpr float kMoreGamesHeight = 300.0f;
constexpr float kMoreGamesButtonPressedScale = 0.9f;
constexpr float kMoreGamesCaptionScale = 0.7f;
// the "more_games" banners placed at "map_more_games"
constexpr int32_t kMoreGamesBannerType = 2;
constexpr int32_t kMoreGamesBannerPlace = 4;

// A missing system or a missing list counts as 0, so loops over the banners simply do not run.
int32_t moreGamesBannerCount(BaseBannerSystem* system)
{
    return system && system->banners ? system->banners->count() : 0;
}

// The index is checked against the list's present size, so an index kept from a longer list gives
// null instead of reading past the end.
BaseBanner* moreGamesBannerAt(int32_t index)
{
    BaseBannerSystem* system = MoreGamesFtpElement::getMoreGamesBanners();
    if (index < 0 || index >= moreGamesBannerCount(system))
        return nullptr;
    return system->banners->objectAtIndex(index);
}

bool isMoreGamesPictureReady(BaseBanner* banner)
{
    return banner && banner->validateImage() != 0;
}

BaseElement* moreGamesChild(BaseElement* parent, const char* name)
{
    return parent ? parent->getChildWithName(ZString::createWithUtf8(name)) : nullptr;
}

} // namespace

BaseBannerSystem* MoreGamesFtpElement::getMoreGamesBanners()
{
    return BannerSystemManager::instance()->getBannerSystem(kMoreGamesBannerType, kMoreGamesBannerPlace);
}

// Applies the same readiness test as initWithOpener, so while the list and its pictures stay
// unchanged, a true result means that method will find a banner too.
bool MoreGamesFtpElement::hasReadyBanner()
{
    BaseBannerSystem* system = getMoreGamesBanners();
    for (int32_t i = 0; i < moreGamesBannerCount(system); ++i) {
        if (isMoreGamesPictureReady(system->banners->objectAtIndex(i)))
            return true;
    }
    return false;
}

MoreGamesFtpElement* MoreGamesFtpElement::create(SoloAppElement* opener)
{
    auto* popup = new MoreGamesFtpElement();
    // Autoreleased before initialisation, so a null from initWithOpener leaves the caller nothing
    // to release.
    popup->autorelease();
    return popup->initWithOpener(opener);
}

MoreGamesFtpElement* MoreGamesFtpElement::initWithOpener(SoloAppElement* letter)
{
    if (!initWithSize(Vector{ScreenSizeMgr::designWidth, kMoreGamesHeight}))
        return nullptr;
    opener = letter;
    const Vector screen = ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_SCREEN);
    RectangleElement* dim = RectangleElement::create();
    dim->filled = 1;
    dim->rectColor = RGBAColor{0.0f, 0.0f, 0.0f, 0.5f};
    // The popup is only 300 high, so the dimming rectangle is made far larger than the screen and
    // centred to reach past every edge. It is added before the content and so lies beneath it.
    dim->setSize(screen.x * 10000.0f, screen.y * 10000.0f);
    dim->setAnchors(CENTER, CENTER);
    addChild(dim);
    BaseBannerSystem* system = getMoreGamesBanners();
    for (int32_t i = 0; i < moreGamesBannerCount(system); ++i) {
        BaseBanner* banner = system->banners->objectAtIndex(i);
        if (isMoreGamesPictureReady(banner)) {
            // Set before showBanner, which posts the watched event for the banner at currentIndex.
            // If banners 0 and 1 are not ready but 2 is, the popup opens at 2.
            currentIndex = i;
            showBanner(banner);
            return this;
        }
    }
    return nullptr;
}

void MoreGamesFtpElement::showBanner(BaseBanner* banner)
{
    if (content) {
        // the pressed arrow lives in the old content: it goes at the end of the frame, not under its own handler
        content->retain();
        content->autorelease();
        removeChild(content);
    }
    content = BaseElement::create();
    content->setSize(width, height);
    content->setAnchors(CENTER, CENTER);
    addChild(content);

    FlashAnimation* animation = FlashAnimation::createFromResourceWithChildren(FL_MAP_MORE_GAMES, {0});
    if (!animation) {
        postAdWatched();
        return;
    }
    animation->playTimeline(0);
    animation->setAnchors(CENTER, CENTER);
    content->addChild(animation);

    if (BaseElement* frame = moreGamesChild(animation, "_banner")) {
        if (Image* picture = banner->createImageElement(true)) {
            picture->setAnchors(CENTER, CENTER);
            // Guards the divisions below against an empty picture. Each axis is scaled on its own:
            // a 200 by 100 picture in a 300 by 200 frame gets 1.5 and 2.0, so it fills the frame
            // without keeping its proportions.
            if (picture->width > 0.0f && picture->height > 0.0f) {
                picture->scaleX = frame->width / picture->width;
                picture->scaleY = frame->height / picture->height;
            }
            frame->addChild(picture);
        }
    }
    // A marker absent from the animation just means that its button is left out. The same quad
    // serves both button states, and the pressed scale tells them apart.
    auto addButton = [this, animation](int32_t id, ResourceId quad, const char* marker) {
        BaseElement* place = moreGamesChild(animation, marker);
        if (!place)
            return;
        Button* button = createImageButton(quad, quad, id, this, false, kMoreGamesButtonPressedScale);
        button->setAnchors(CENTER, CENTER);
        place->addChild(button);
    };
    addButton(kCloseButtonId, IMG_MAP_MORE_GAMES_cross, "_cross");
    // This counts all the banners, ready or not. With two banners and one ready, the arrows still
    // appear and paging comes back round to the same banner.
    if (moreGamesBannerCount(getMoreGamesBanners()) > 1) {
        addButton(Previous, IMG_MAP_MORE_GAMES_arrow, "_arrow_left");
        addButton(Next, IMG_MAP_MORE_GAMES_arrow, "_arrow_right");
    }
    if (BaseElement* marker = moreGamesChild(animation, "_btn_marker")) {
        AnimatedButtonEx* caption = createCaptionButtonAlt(banner->localizedText(), Caption, this);
        caption->setAnchors(CENTER, CENTER);
        caption->scaleX = caption->scaleY = kMoreGamesCaptionScale;
        // onButtonPressed already plays the tap sound for this press, so the button's own sound is
        // turned off.
        caption->playSound = false;
        marker->passTransformationsToChildren = false;
        marker->addChild(caption);
    }
    postAdWatched();
}

void MoreGamesFtpElement::page(int32_t step)
{
    if (!getMoreGamesBanners())
        return;
    // The count is read again before each step, so a list that changes during the search is
    // followed, and an empty one ends the loop before the modulo could divide by zero.
    for (int32_t steps = 0, n = moreGamesBannerCount(getMoreGamesBanners()); steps < n;
         ++steps, n = moreGamesBannerCount(getMoreGamesBanners())) {
        // Adding n keeps the sum from going negative when stepping back: with three banners, index
        // 0 and step -1 give (0 - 1 + 3) % 3 = 2. If none is ready and the count holds, n steps
        // bring the index back to its start and the old content stays.
        currentIndex = (currentIndex + step + n) % n;
        BaseBanner* banner = moreGamesBannerAt(currentIndex);
        if (isMoreGamesPictureReady(banner)) {
            showBanner(banner);
            return;
        }
    }
}

void MoreGamesFtpElement::onButtonPressed(int32_t buttonId)
{
    playTapSound();
    switch (buttonId) {
    case kCloseButtonId:
        // Only the letter is told here; the popup's own handling of the button is left to the base
        // call at the end.
        if (opener)
            opener->closeLetter();
        break;
    case Previous:
        page(-1);
        break;
    case Next:
        page(1);
        break;
    case Caption:
        // The banner is looked up again at press time. If it is gone no link is opened, but the
        // press is still posted, without banner details.
        if (BaseBanner* banner = moreGamesBannerAt(currentIndex))
            openMoreGamesLink(banner->url);
        postAdPressed();
        break;
    default:
        break;
    }
    Popup::onButtonPressed(buttonId);
}

void MoreGamesFtpElement::openMoreGamesLink(ZString* link)
{
    if (!link)
        return;
    // Only this exact link is handled inside the game; all others are passed on as external links.
    if (link->getUtf8String() != "lk:cartoons") {
        ZNative::openExternalLink(link);
        return;
    }
    if (!ZNative::isInternetReachable()) {
        // The message goes on the parent when there is one, and on this popup otherwise.
        GatesNode::showConnectionFailure(parent ? parent : this);
        return;
    }
    if (openCartoons)
        openCartoons();
}

namespace {

Events::AdsContext moreGamesAdsContext(int32_t index)
{
    Events::AdsContext context;
    context.type = 5;
    context.location = 3;
    context.reason = 9;
    context.rewarded = false;
    // With no banner at the index, the banner fields keep their defaults. Kinds map to 3 for
    // Other, 2 for Sponsorship and 1 for the rest.
    if (BaseBanner* banner = moreGamesBannerAt(index)) {
        context.bannerId = std::to_string(banner->id);
        context.bannerKind = banner->kind == BaseBanner::Other ? 3 : banner->kind == BaseBanner::Sponsorship ? 2 : 1;
    }
    return context;
}

} // namespace

void MoreGamesFtpElement::postAdWatched()
{
    Events::AdsAdWatched event;
    // Fills only the context part that the event inherits; postAdPressed does the same for its own
    // event type.
    static_cast<Events::AdsContext&>(event) = moreGamesAdsContext(currentIndex);
    NX3::getEventBus()->post(event);
}

void MoreGamesFtpElement::postAdPressed()
{
    Events::AdsAdPressed event;
    static_cast<Events::AdsContext&>(event) = moreGamesAdsContext(currentIndex);
    NX3::getEventBus()->post(event);
}
