/*
 * Builds one pack's box from layout quads and passes its taps on to the screen. The pack's status
 * is read once at the start; the shadow, the icon and, on a locked pack, the lock and price then
 * hang on one inner element, so they move and bounce together. The element is its own button
 * delegate: taps on the box and on the unlock button both arrive in onButtonPressed, which tells
 * them apart by id and forwards them. A box that stands is opened by playUnlock, not by a change
 * of the stored status.
 */
#include "game/menus/PackSelectElement.h"

#include "game/menus/NamedPart.h"
#include "game/shell/GameProgress.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/HBox.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>

namespace {

constexpr int32_t kStarPrices[] = {0, 30, 70, 130, 200, 280, 345};
constexpr int32_t kPackBoxes = 7;
constexpr float kShadowScale = 4.0f;
constexpr int32_t kBounceTimeline = 0;

// The icon quads come in pairs, shadow first: pack 2 has its shadow in quad 4 and its picture in
// quad 5. The pack is not range-checked here.
ResourceId shadowQuad(int32_t pack)
{
    return ResourceId(IMG_MENU_PACK_SELECT_ICONS, 2 * pack);
}

ResourceId iconQuad(int32_t pack)
{
    return ResourceId(IMG_MENU_PACK_SELECT_ICONS, 2 * pack + 1);
}

Vector quadCentre(ResourceId quad)
{
    const Vector offset = Image::getQuadOffset(quad);
    const Vector size = Image::getQuadSize(quad);
    return Vector{offset.x + size.x / 2.0f, offset.y + size.y / 2.0f};
}

/// Puts a part of the box where its layout quad stands from the pack's shadow, the box's centre.
void placeFromShadow(BaseElement* part, ResourceId quad, int32_t pack)
{
    const Vector at = quadCentre(quad);
    const Vector shadow = quadCentre(shadowQuad(pack));
    part->setPosition(at.x - shadow.x, at.y - shadow.y);
}

/// The star and the price, as far apart as the layout sets the star's place and the price's area.
HBox* createStarPrice(int32_t price)
{
    const Vector star = Image::getQuadOffset(IMG_MENU_PACK_SELECT_M_star_price);
    const Vector starSize = Image::getQuadSize(IMG_MENU_PACK_SELECT_M_star_price);
    const Vector area = Image::getQuadOffset(IMG_MENU_PACK_SELECT_M_star_price_qty);
    const Vector areaSize = Image::getQuadSize(IMG_MENU_PACK_SELECT_M_star_price_qty);
    auto* stars = new HBox();
    stars->autorelease();
    // The gap runs from the star's right edge to the left edge of the price area: a star at x 10,
    // 40 wide, and an area at x 62 give 12. An overlap would give a negative gap, so it is held at
    // 0.
    stars->initWithAlign(BaseElement::VCENTER, std::max(0.0f, area.x - star.x - starSize.x), 0.0f);
    stars->addChild(Image::createWithQuad(IMG_MENU_PACK_SELECT_star_icon));
    stars->addChild(TextLabelBuilder(ZString::createWithInt(price))
                        .clearOption()
                        .setSingleLine()
                        .setMaxSize(Vector{areaSize.x, 0.0f})
                        .build());
    stars->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    return stars;
}

/// The edition's element file, or a plain animation standing in where this build has no file for it.
FlashAnimation* animationOrPlain(int64_t resource, const char* what)
{
    // A null copy and a copy of another type both fall through to the plain animation, so callers
    // can use the result without a null check.
    if (BaseElement* copy = FlashAnimation::createCopyOfResource(resource, true))
        if (auto* animation = dynamic_cast<FlashAnimation*>(copy))
            return animation;
    NX3::log(NX3::LogLevel::Info, "PackSelect", "No art for the %1: a plain one stands in", std::string(what));
    return FlashAnimation::create();
}

// Squashes the box, stretches it, then settles. The last frame returns to scale 1, so no
// deformation is left when the bounce ends.
Timeline* createBounce()
{
    Timeline* bounce = Timeline::createWithMaxKeyFrames(4);
    bounce->addKeyFrame(KeyFrame::makeScale(1.0f, 1.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    bounce->addKeyFrame(KeyFrame::makeScale(1.09f, 0.90f, KeyFrame::FRAME_TRANSITION_EASE_OUT, 0.12f));
    bounce->addKeyFrame(KeyFrame::makeScale(0.95f, 1.05f, KeyFrame::FRAME_TRANSITION_EASE_OUT, 0.2f));
    bounce->addKeyFrame(KeyFrame::makeScale(1.0f, 1.0f, KeyFrame::FRAME_TRANSITION_EASE_OUT, 0.25f));
    return bounce;
}

} // namespace

// Pack 3 costs 130 stars; a number outside 0 to 6 gives 0 instead of reading past the table.
int32_t PackSelectElement::starPrice(int32_t pack)
{
    return pack >= 0 && pack < kPackBoxes ? kStarPrices[pack] : 0;
}

PackSelectElement* PackSelectElement::initWith(PackSelectElementDelegate* newDelegate, int32_t newPack)
{
    init();
    delegate = this;
    buttonId = Box;
    hitMode = HIT_RECTANGLE;
    packDelegate = newDelegate;
    pack = newPack;
    const int32_t status = getPackStatus(pack);
    // Statuses 0 and 1 both get the lock, but buildLock adds the unlock button for status 0 alone.
    locked = status == 0 || status == 1;
    build(status);
    return this;
}

void PackSelectElement::build(int32_t status)
{
    setSize(ScreenSizeMgr::designWidth, 0.0f);
    setAnchors(CENTER, CENTER);
    const Vector centre = quadCentre(shadowQuad(pack));
    box = BaseElement::create();
    box->setAnchors(CENTER, TOP | LEFT);
    // The box is anchored to the top left, so the shadow's layout centre serves directly as its
    // position. Parts added to it are placed relative to that centre.
    box->setPosition(centre.x, centre.y);
    box->addTimelineWithIndex(createBounce(), kBounceTimeline);
    addChild(box);

    Image* shadow = Image::createWithQuad(shadowQuad(pack));
    shadow->setAnchors(CENTER, CENTER);
    shadow->scaleX = shadow->scaleY = kShadowScale;
    box->addChild(shadow);
    Image* icon = Image::createWithQuad(iconQuad(pack));
    icon->setAnchors(CENTER, CENTER);
    const Vector iconCentre = quadCentre(iconQuad(pack));
    icon->setPosition(iconCentre.x - centre.x, iconCentre.y - centre.y);
    box->addChild(icon);
    // The element is as wide as the design screen and has no height, so the touch area is
    // corrected to the icon's size around the shadow's centre. With the centre at x 400 and an
    // icon 300 wide, the left shift is 250, and the width term cancels the element's own width to
    // leave 300.
    hitRectAdjust = {centre.x - icon->width / 2.0f, centre.y - icon->height / 2.0f, icon->width - width,
                     icon->height - height};
    if (locked)
        buildLock(status);
}

void PackSelectElement::buildLock(int32_t status)
{
    lockOverlay = animationOrPlain(FL_MENU_PACK_SELECT_UNLOCK, "lock");
    lockOverlay->setAnchors(CENTER, CENTER);
    placeFromShadow(lockOverlay, IMG_MENU_PACK_SELECT_M_unlock_anim_marker, pack);
    // The opening must stop at its end when playUnlock starts it.
    lockOverlay->setTimelineLoopTypeForClip(0, Timeline::TIMELINE_NO_LOOP);
    box->addChild(lockOverlay);
    namedPartOr(lockOverlay, "_stars_to_collect")->addChild(createStarPrice(starPrice(pack)));

    // packs 1 to 6 are sold as "unlockbox2" to "unlockbox7"
    if (status != 0 || pack < 1 || pack >= kPackBoxes)
        return;
    unlockFrame = animationOrPlain(FL_MENU_PACK_SELECT_UNLOCK_FRAME, "unlock frame");
    unlockFrame->setAnchors(CENTER, CENTER);
    placeFromShadow(unlockFrame, IMG_MENU_PACK_SELECT_unlock_frame, pack);
    // The frame starts fully transparent; setUnlockButtonVisible brings it in.
    unlockFrame->color = RGBAColor{1.0f, 1.0f, 1.0f, 0.0f};
    AnimatedButtonEx* button = createIconButton(IMG_MENU_BUTTON_ROUND_icon_unlock, Unlock, this);
    button->setAnchors(CENTER, CENTER);
    namedPartOr(unlockFrame, "container_btn_unlock")->addChild(button);
    box->addChild(unlockFrame);
    unlockFrame->playTimeline(0);
}

void PackSelectElement::onButtonPressed(int32_t id)
{
    if (!packDelegate)
        return;
    if (id == Box)
        packDelegate->onPackSelected(this);
    else if (id == Unlock)
        packDelegate->onPackUnlockRequested(this);
}

void PackSelectElement::bounce()
{
    box->playTimeline(kBounceTimeline);
}

// Clearing the flag makes a second call do nothing. It also makes setUnlockButtonVisible ignore
// this box, so a button that should vanish has to be hidden before this call.
void PackSelectElement::playUnlock()
{
    if (!locked)
        return;
    if (lockOverlay)
        lockOverlay->playTimeline(0);
    locked = false;
}

void PackSelectElement::setUnlockButtonVisible(bool visible)
{
    if (!locked || !unlockFrame)
        return;
    // Visibility is set through alpha, and each showing starts the frame's animation again.
    unlockFrame->color = RGBAColor{1.0f, 1.0f, 1.0f, visible ? 1.0f : 0.0f};
    if (visible)
        unlockFrame->playTimeline(0);
}
