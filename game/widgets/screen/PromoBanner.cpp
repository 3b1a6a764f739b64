/*
 * Hangs a curtain of promo banners over a screen and moves it by physics: rollDown and rollUp only
 * set the slider's motor and the state, while update steps the Box2D world and copies the driver
 * body's height to the curtain, the dimming and the leaves. New content travels through
 * pendingContent: arrows, rotation, closing and banner updates queue it, and update swaps it in.
 * Touches reach the hook first; while it is held the motor is off, and an open curtain gets a
 * spring instead. initWith must have succeeded before the curtain is rolled, and dealloc detaches
 * rope and hook before it deletes the world.
 */
#include "game/widgets/screen/PromoBanner.h"

#include "game/banners/BannerSystemManager.h"
#include "game/banners/BaseBanner.h"
#include "game/elements/Rope.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/DebugDraw.h"
#include "game/scene/LevelNeighbours.h"
#include "game/shell/BuildTable.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/TapSound.h"
#include "game/widgets/screen/BProcessing.h"
#include "game/widgets/screen/Butterfly.h"
#include "game/widgets/screen/HookButton.h"
#include "game/widgets/screen/LeavesDownParticles.h"
#include "nxad/AdsEvents.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ExternalLinks.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/HorizontallyTiledImage.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kPromoBannerTag = "PromoBanner";
constexpr int32_t kCurtainType = 0;
constexpr int32_t kPauseKind = 1;
constexpr float kStep = 0.0167f;
constexpr int32_t kVelocityIterations = 15;
constexpr int32_t kPositionIterations = 30;
// Metres per second along the slider's downward axis: rollDown uses it as it stands, rollUp and
// the initial state negate it. kMotorForce caps how hard the motor may push to reach it.
constexpr float kMotorSpeed = 10.0f;
constexpr float kMotorForce = 30.0f;
// The driver starts this many units above the design area's offset. createCurtain subtracts it and
// update adds it back, so both must use the same value or the curtain rests at the wrong height.
constexpr float kDriverOffset = 23.0f;
constexpr float kSpringHertz = 2.0f;
constexpr float kSpringDamping = 0.5f;
constexpr int8_t kTopCentre = BaseElement::TOP | BaseElement::HCENTER;
constexpr int8_t kBottomCentre = BaseElement::BOTTOM | BaseElement::HCENTER;

float designWidth()
{
    return ScreenSizeMgr::designWidth > 0.0f ? ScreenSizeMgr::designWidth : 640.0f;
}

float screenWidth()
{
    return ScreenSizeMgr::fullWidth > 0.0f ? ScreenSizeMgr::fullWidth : designWidth();
}

// Width of the strip on each side of the design area: a 768 wide screen with a 640 wide design
// gives 64. It is zero while fullWidth is unset, because screenWidth then falls back to the design
// width.
float margin()
{
    return (screenWidth() - designWidth()) / 2.0f;
}

Vector offsetOf(ResourceId quad)
{
    return Image::getQuadOffset(quad);
}

Vector sizeOf(ResourceId quad)
{
    return Image::getQuadSize(quad);
}

Vector centreOf(ResourceId quad)
{
    return Image::getQuadCenter(quad);
}

// Design units to metres. The y axis points down in both, so no sign changes; update multiplies by
// the same constant on the way back.
b2Vec2 bannerToWorld(float x, float y)
{
    return b2Vec2(x / kPixelsPerMetre, y / kPixelsPerMetre);
}

// Measured to the lower edge of the bottom side's art: an offset of 480 and a height of 90 give
// 570. The bottom band, anchored to the curtain's bottom, then lands where the art was laid out.
float curtainHeight()
{
    return offsetOf(IMG_PROMO_promo_bottom_side).y + sizeOf(IMG_PROMO_promo_bottom_side).y;
}

Image* mirrored(ResourceId quad, int8_t anchor)
{
    Image* image = Image::createWithQuad(quad);
    image->setAnchors(anchor, anchor);
    image->scaleX = -1.0f;
    return image;
}

/// The three parts of a band: mirrored side, tiled middle, side.
HorizontallyTiledImage* tiledMiddle(ResourceId tile, float width, int8_t anchor)
{
    HorizontallyTiledImage* middle = HorizontallyTiledImage::createWithQuad(tile, tile, tile, false);
    middle->setAnchors(anchor, anchor);
    // On a narrow screen the two sides can cover the whole band: 640 - 2 * 350 is -60, which
    // becomes an empty middle instead of a negative width.
    middle->setSize(std::max(0.0f, width), middle->height);
    return middle;
}

// Never null: a missing text becomes an empty caption, so callers can pass the result straight to
// a button.
ZString* captionText(int32_t index)
{
    ZString* text = TextResources::findString(ResourceId(STR_MENU, index));
    return text ? text : ZString::createWithUtf8("");
}

// A missing banner and every kind other than cross promotion and sponsorship share the value 3.
int32_t bannerType(const BaseBanner* banner)
{
    if (!banner)
        return 3;
    return banner->kind == BaseBanner::CrossPromo ? 1 : banner->kind == BaseBanner::Sponsorship ? 2 : 3;
}

} // namespace

float PromoBanner::topOffset()
{
    return ScreenSizeMgr::getRectDifference(0, 2).top;
}

PromoBanner* PromoBanner::initWith(int32_t placement, std::function<bool(BaseBanner*)> bannerFilter)
{
    if (!BaseElement::init())
        return nullptr;
    // The cast also yields null when the manager has no system at all, so the one test below
    // covers both a missing system and one of another type.
    curtainSystem =
        dynamic_cast<CurtainBannerSystem*>(BannerSystemManager::instance()->getBannerSystem(kCurtainType, placement));
    if (!curtainSystem) {
        NX3::log(NX3::LogLevel::Info, kPromoBannerTag, "No curtain banner system for placement %1", placement);
        return nullptr;
    }
    // held, so a system the manager replaces stays valid for this banner
    curtainSystem->retain();
    filter = std::move(bannerFilter);
    curtainSystem->setFilter(filter);
    const char* store = buildTable[BT_STORE_NAME];
    const bool checkBanners = placement == 1 || (placement == 0 && store && std::string(store) == "samsung");
    // Only these placements refuse to exist without banners; elsewhere the curtain is built anyway
    // and createContent falls back to the built-in picture. The retained system is given back by
    // dealloc, not here.
    if (checkBanners && !curtainSystem->hasBanners()) {
        curtainSystem->setFilter({});
        return nullptr;
    }
    // From here the system may call onCurtainBannersUpdated, although the arrows do not exist
    // until createCurtain; that is why enableArrows tests them for null.
    curtainSystem->setDelegate(this);
    setAnchors(kTopCentre, kTopCentre);
    setSize(designWidth(), 0.0f);
    // The order of the addChild calls below sets the depth: dimming, back leaves, curtain with
    // hook and rope, front leaves. On the pause screen the three layers stay null, and later code
    // tests them before use.
    const bool menu = curtainSystem->locationId != kPauseKind;
    if (menu) {
        dimLayer = BProcessing::alloc();
        dimLayer->initWith(nullptr);
        // Touches pass through the dimming while the curtain is up; rollDown turns this on and
        // rollUp turns it off again.
        dimLayer->setFlag(FLAG_TOUCHABLE, false);
        addChild(dimLayer);
        backLeavesLayer = BaseElement::create();
        addChild(backLeavesLayer);
    }
    // A half-built curtain is left as it is on failure: dealloc tests the pointers it needs and
    // frees whatever was made.
    if (!createCurtain())
        return nullptr;
    if (menu) {
        frontLeavesLayer = BaseElement::create();
        addChild(frontLeavesLayer);
    }
    return this;
}

bool PromoBanner::createCurtain()
{
    // the body designs first: a curtain without them cannot move
    ZDictionary* driverDesign = LevelNeighbours::copyDesign("curtain_driver");
    if (!driverDesign) {
        NX3::log(NX3::LogLevel::Error, kPromoBannerTag, "No \"curtain_driver\" in the game design: no curtain");
        return false;
    }
    const float top = topOffset();
    const float sw = screenWidth();
    curtain = BaseElement::create();
    curtain->setAnchors(kTopCentre, kTopCentre);
    curtain->setSize(sw, curtainHeight());
    // The raised position: the full travel plus the strip above the design area, so nothing of the
    // travel stays visible on taller screens. update computes the same value from the driver at
    // rest.
    curtain->y = -kTravel - top;

    // The forced banner is preferred only for this first content; every later call passes false.
    // It can be added directly because nothing is shown yet that would have to be swapped out.
    currentContent = createContent(true);
    curtain->addChild(currentContent);

    // black above the curtain, for a curtain pulled lower than its rest
    auto* cover = RectangleElement::create();
    cover->filled = 1;
    cover->rectColor = RGBAColor{0.0f, 0.0f, 0.0f, 1.0f};
    cover->setSize(ScreenSizeMgr::fullHeight > 0.0f ? ScreenSizeMgr::fullHeight : 960.0f, 200.0f);
    // Its bottom edge is tied to the curtain's top edge, so it moves along with the curtain.
    cover->setAnchors(kBottomCentre, kTopCentre);
    curtain->addChild(cover);

    BaseElement* topBand = BaseElement::create();
    topBand->setSize(sw, 10.0f);
    topBand->setAnchors(kTopCentre, kTopCentre);
    const float topSide = sizeOf(IMG_PROMO_promo_top_side).x;
    topBand->addChild(mirrored(IMG_PROMO_promo_top_side, LEFT | TOP));
    Image* topRight = Image::createWithQuad(IMG_PROMO_promo_top_side);
    topRight->setAnchors(RIGHT | TOP, RIGHT | TOP);
    topBand->addChild(topRight);
    topBand->addChild(tiledMiddle(IMG_PROMO_promo_top_tile, sw - 2.0f * topSide, kTopCentre));
    curtain->addChild(topBand);

    const Vector side = sizeOf(IMG_PROMO_promo_bottom_side);
    BaseElement* bottomBand = BaseElement::create();
    bottomBand->setSize(sw, side.y);
    bottomBand->setAnchors(kBottomCentre, kBottomCentre);
    bottomBand->addChild(mirrored(IMG_PROMO_promo_bottom_side, LEFT | BOTTOM));
    bottomBand->addChild(tiledMiddle(IMG_PROMO_promo_bottom_tile, sw - 2.0f * side.x, kBottomCentre));
    Image* rightSide = Image::createWithQuad(IMG_PROMO_promo_bottom_side);
    rightSide->setAnchors(RIGHT | BOTTOM, RIGHT | BOTTOM);
    for (ResourceId knot : {IMG_PROMO_promo_bottom_knot, IMG_PROMO_top_knot}) {
        Image* image = Image::createWithQuad(knot);
        image->setAnchors(LEFT | TOP, LEFT | TOP);
        // The knots are children of the right side piece, so their place is taken relative to that
        // quad and they follow it to the screen's edge.
        const Vector at = Image::getRelativeQuadOffset(IMG_PROMO_promo_bottom_side, knot);
        image->setPosition(at.x, at.y);
        rightSide->addChild(image);
    }
    bottomBand->addChild(rightSide);

    const Vector arrow = offsetOf(IMG_PROMO_arrow_right_button);
    // Keeps the arrow's distance from the right edge on any width. With a 640 design, an arrow at
    // 560 and a 768 screen this is 768 - 80 = 688.
    const float arrowX = sw - (designWidth() - arrow.x);
    const float arrowY = arrow.y - offsetOf(IMG_PROMO_promo_bottom_side).y;
    nextButton = createImageButton(IMG_PROMO_arrow_right_button, IMG_PROMO_arrow_right_button, BUTTON_NEXT, this,
                                   false, 0.8f);
    nextButton->setAnchors(LEFT | TOP, LEFT | TOP);
    nextButton->setPosition(arrowX, arrowY);
    previousButton = createImageButton(IMG_PROMO_arrow_right_button, IMG_PROMO_arrow_right_button, BUTTON_PREVIOUS,
                                       this, false, 0.8f);
    previousButton->setAnchors(RIGHT | TOP, RIGHT | TOP);
    // Mirrors the next button: anchored by its right edge and moved left by the same amount, it
    // ends 80 units from the left edge in that example.
    previousButton->setPosition(-arrowX, arrowY);
    previousButton->scaleX = -1.0f;
    for (::Button* b : {nextButton, previousButton}) {
        b->touchMarginX = 20.0f;
        b->touchMarginY = 20.0f;
        bottomBand->addChild(b);
    }
    enableArrows(curtainSystem->hasSeveralBanners());
    curtain->addChild(bottomBand);
    addChild(curtain);

    // Gravity is positive because y grows downwards. Sleeping is off so that the bodies keep
    // reacting when the motor or the limits change.
    world = new b2World(b2Vec2(0.0f, 10.0f));
    world->SetContinuousPhysics(true);
    world->SetAllowSleeping(false);
    debugDraw = new DebugDraw(kPixelsPerMetre);
    // No flags means that world->DebugDraw() in draw paints nothing; setting b2Draw bits here
    // shows the bodies and joints over the banner.
    debugDraw->SetFlags(0);
    world->SetDebugDraw(debugDraw);
    // A default definition gives a static body at the origin: the fixed end of both the slider and
    // the spring.
    b2BodyDef groundDef;
    ground = createBodyChecked(world, groundDef);

    const Vector knot = Image::getRelativeQuadOffset(IMG_PROMO_promo_bottom_side, IMG_PROMO_promo_bottom_knot);
    // The centre of the bottom knot in design coordinates, so the rope hangs from it. (designWidth
    // + sw) / 2 is the screen's right edge: with 640 and 768 it is 704, which is 640 plus a margin
    // of 64.
    const float driverX = (designWidth() + sw) / 2.0f - side.x + knot.x + sizeOf(IMG_PROMO_promo_bottom_knot).x / 2.0f;
    const b2Vec2 driverAt = bannerToWorld(driverX, -kDriverOffset - top);
    driver = createBodyAt(world, driverDesign, driverAt.x, driverAt.y);
    if (!driver) {
        NX3::log(NX3::LogLevel::Error, kPromoBannerTag, "The \"curtain_driver\" design makes no body: no curtain");
        return false;
    }
    // Lets the driver move only vertically. Translation 0 is the place where the driver stands
    // now, so this must come after the body has been positioned.
    b2PrismaticJointDef slide;
    slide.Initialize(ground, driver, driver->GetWorldCenter(), b2Vec2(0.0f, 1.0f));
    slide.enableLimit = true;
    slide.lowerTranslation = 0.0f;
    slide.upperTranslation = kUpperLimit;
    slide.enableMotor = true;
    slide.maxMotorForce = kMotorForce;
    // Negative is upwards: the motor presses the driver against the lower limit, and that holds
    // the curtain up against gravity from the first step.
    slide.motorSpeed = -kMotorSpeed;
    slide.collideConnected = true;
    slider = static_cast<b2PrismaticJoint*>(createJointChecked(world, slide));

    const Vector ropeEnd = centreOf(IMG_PROMO_M_marker_rope_end);
    // pooled before its init, so a hook that fails to build goes too
    HookButton* made = HookButton::alloc();
    made->autorelease();
    // The marker is laid out for a lowered curtain; adding the curtain's current, raised y puts
    // the hook where the rope ends at the start.
    hook = made->initWith(world, BUTTON_HOOK, this, ropeEnd.x + margin() + 30.0f, ropeEnd.y + curtain->y);
    if (!hook || !slider)
        return false;
    addChild(hook);
    // The vertical distance between the two markers, so the art decides how long the rope is.
    const float ropeLength = ropeEnd.y - centreOf(IMG_PROMO_M_marker_rope_start).y;
    rope = Rope::createInWorld(world, driver, hook->getBody(), ropeLength, b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, -45.0f));
    rope->setSoundsEnabled(false);
    addChild(rope);
    rolledUp = true;
    state = 0;
    return true;
}

// Gives usable content in every case: no banner, an image that fails validation or a picture that
// cannot be made all lead to the built-in picture.
BaseElement* PromoBanner::createContent(bool preferForced)
{
    BaseBanner* banner = preferForced ? curtainSystem->forcedBanner() : nullptr;
    if (!banner)
        banner = curtainSystem->currentBanner();
    BaseElement* content = banner ? createBannerContent(banner) : nullptr;
    return content ? content : createBuiltInContent();
}

BaseElement* PromoBanner::createBannerContent(BaseBanner* banner)
{
    if (!banner->validateImage())
        return nullptr;
    Image* picture = banner->createImageElement(true);
    if (!picture)
        return nullptr;
    ZString* text = banner->localizedText();
    // The text "#hidden" marks a banner that wants no caption; a null text has the same effect.
    if (text && text->getUtf8String() != "#hidden") {
        AnimatedButtonEx* caption = createCaptionButtonAlt(text, BUTTON_BANNER_CAPTION, this);
        caption->setAnchors(CENTER, kTopCentre);
        // The caption is a child of the picture, so the picture's own offset is taken off the
        // marker's: a marker at 500 over a picture at 100 gives 400.
        caption->y = offsetOf(IMG_PROMO_M_marker_button).y - offsetOf(IMG_PROMOBANNER_promo_banner).y;
        picture->addChild(caption);
        caption->setScale(0.7f);
        // Keeps the divisions below away from an empty picture.
        if (picture->width > 1.0f && picture->height > 1.0f) {
            // the picture fills the banner's area; the caption keeps its own size
            picture->passTransformationsToChildren = false;
            picture->scaleX = screenWidth() / picture->width;
            picture->scaleY = sizeOf(IMG_PROMOBANNER_promo_banner).y / picture->height;
            // Scaling works about the centre, so a stretched picture grows upwards too. A height
            // of 200 stretched to 300 gives d = 50: the picture moves down 50 to put its top edge
            // back, and the caption moves up 50 to stay at its marker.
            const float d = (picture->height * picture->scaleY - picture->height) / 2.0f;
            picture->y += d;
            caption->y -= d;
        }
    }
    picture->setAnchors(kTopCentre, kTopCentre);
    picture->y += offsetOf(IMG_PROMOBANNER_promo_banner).y;
    return picture;
}

BaseElement* PromoBanner::createBuiltInContent()
{
    Image* picture = Image::createWithQuad(IMG_PROMOBANNER_promo_banner);
    picture->setAnchors(kTopCentre, kTopCentre);
    picture->y = offsetOf(IMG_PROMOBANNER_promo_banner).y;
    AnimatedButtonEx* caption = createCaptionButtonAlt(captionText(39), BUTTON_BUILT_IN_CAPTION, this);
    caption->setAnchors(CENTER, kTopCentre);
    caption->y = Image::getRelativeQuadCenter(IMG_PROMO_M_screen, IMG_PROMO_M_marker_button).y -
                 offsetOf(IMG_PROMOBANNER_promo_banner).y;
    caption->setScale(0.7f);
    picture->addChild(caption);
    return picture;
}

// Takes over a reference to the content for the next update. Content queued earlier but not yet
// shown is released, so of several requests between two updates only the last appears. Null just
// empties the slot.
void PromoBanner::setPendingContent(BaseElement* content)
{
    if (pendingContent)
        pendingContent->release();
    pendingContent = content;
    if (pendingContent)
        pendingContent->retain();
}

void PromoBanner::enableArrows(bool enabled)
{
    for (::Button* b : {nextButton, previousButton})
        if (b)
            b->setEnabled(enabled);
}

// Does nothing unless the system both asks for the show and has a forced banner. Marking it
// afterwards keeps the next call from opening the curtain again.
void PromoBanner::checkForcedShow()
{
    if (!curtainSystem || !curtainSystem->shouldForceShow() || !curtainSystem->forcedBanner())
        return;
    rollDown(false);
    curtainSystem->markForceShown();
}

// The child list keeps the butterfly after the autorelease. With the curtain up it takes off at
// once through toggleButterfly.
void PromoBanner::addButterfly()
{
    butterfly = Butterfly::alloc()->initWith(this);
    butterfly->autorelease();
    addChild(butterfly);
    toggleButterfly();
}

// False covers three cases: the curtain is down, there is no butterfly, or it was flying and has
// now been told to land.
bool PromoBanner::toggleButterfly()
{
    if (!rolledUp || !butterfly)
        return false;
    if (butterfly->isFlying()) {
        butterfly->land();
        return false;
    }
    butterfly->takeOff();
    return true;
}

// Only the system moves on at once; the picture follows in the next update. The event is built
// from the system's current banner, so it must be posted after next().
void PromoBanner::rotateBanner(bool reportImpression)
{
    if (!curtainSystem || !curtainSystem->hasSeveralBanners())
        return;
    curtainSystem->next();
    setPendingContent(createContent(false));
    if (reportImpression) {
        reason = 0;
        reportShown();
    }
}

// The curtain does not move here: the motor is only reversed, and the following updates carry it
// down. Setting the limits again drops a longer reach left over from a drag. The reason must be
// set before reportShown, which copies it into the event.
void PromoBanner::rollDown(bool byPlayer)
{
    if (delegate)
        delegate->onPromoBannerRolledDown(byPlayer);
    rolledUp = false;
    slider->SetMotorSpeed(kMotorSpeed);
    slider->EnableMotor(true);
    slider->SetLimits(0.0f, kUpperLimit);
    if (dimLayer)
        dimLayer->setFlag(FLAG_TOUCHABLE, true);
    state = 1;
    reason = byPlayer ? 9 : 0;
    reportShown();
}

// Reverses the motor and leaves the limits alone, as the curtain may still hang below the normal
// one; update restores them once it is nearly up.
void PromoBanner::rollUp()
{
    if (delegate)
        delegate->onPromoBannerRolledUp();
    rolledUp = true;
    slider->SetMotorSpeed(-kMotorSpeed);
    slider->EnableMotor(true);
    if (dimLayer)
        dimLayer->setFlag(FLAG_TOUCHABLE, false);
    state = 0;
}

// Compares with the slider's present limit, not with kUpperLimit: while an open curtain is held
// the limit is 3.175, so one resting at 2.675 does not count as fully down.
bool PromoBanner::isFullyDown() const
{
    return state == 1 && slider && slider->GetJointTranslation() >= slider->GetUpperLimit() - b2_linearSlop;
}

float PromoBanner::curtainTravel() const
{
    return slider ? slider->GetJointTranslation() * kPixelsPerMetre : 0.0f;
}

// A soft pull for an open curtain held by the hook, when the motor is off. It ties the driver to a
// fixed point at the driver's starting height and settles at a length of kUpperLimit, so a curtain
// pulled further springs back.
void PromoBanner::createSpring()
{
    b2DistanceJointDef def;
    def.bodyA = ground;
    def.bodyB = driver;
    def.localAnchorA = ground->GetLocalPoint(bannerToWorld(600.0f, -kDriverOffset - topOffset()));
    def.localAnchorB.SetZero();
    def.length = kUpperLimit;
    def.collideConnected = false;
    setDistanceJointSpring(def, kSpringHertz, kSpringDamping);
    spring = static_cast<b2DistanceJoint*>(createJointChecked(world, def));
}

void PromoBanner::update(float delta)
{
    BaseElement::update(delta);
    if (!world)
        return;
    // One spring per drag: onTouchUp destroys it and clears the pointer, which allows the next
    // one.
    if (state == 1 && dragging && !spring)
        createSpring();
    // a fixed step: the curtain's feel must not depend on the frame rate
    world->Step(kStep, kVelocityIterations, kPositionIterations);
    // The driver starts at -kDriverOffset - top, so the curtain starts at -kTravel - top, as
    // createCurtain placed it. With top 0, a driver at -23 gives -535 and one at 512 gives 0,
    // fully down.
    curtain->y = driver->GetPosition().y * kPixelsPerMetre - kTravel + kDriverOffset;
    // Share of the travel that is open: y = -535 gives 0 and y = -214 gives 321 / 535 = 0.6.
    // Pulling beyond the rest position takes it above 1.
    const float ratio = std::max(0.0f, (curtain->y + kTravel) / kTravel);
    if (dimLayer)
        dimLayer->color = RGBAColor{0.0f, 0.0f, 0.0f, Processing::kDimAlpha * ratio};
    // The wide gap between 0.6 and 0.1 stops a swinging curtain from firing twice. The flag is
    // also set on the pause screen, where no leaves exist, because the banner change below depends
    // on it.
    if (ratio > 0.6f && !leavesShown) {
        leavesShown = true;
        emitLeaves();
    }
    // A curtain pulled down only a little, never past 0.6, does not reach this branch and keeps
    // its banner.
    if (ratio < 0.1f && leavesShown) {
        // back up after an opening: the next banner of the rotation waits for the next one
        leavesShown = false;
        slider->SetLimits(0.0f, kUpperLimit);
        curtainSystem->switchToNextWeighted();
        setPendingContent(createContent(false));
    }
    // The slot's own reference is dropped only after the curtain has the content as its child.
    if (pendingContent) {
        // the emptied slot is refilled first, so the new content stays beneath the bands
        if (currentContent)
            curtain->removeChild(currentContent);
        curtain->addChild(pendingContent);
        currentContent = pendingContent;
        pendingContent->release();
        pendingContent = nullptr;
    }
}

// Does nothing on the pause screen, where both layers are null. Each system is autoreleased before
// its init, so a failed one goes away by itself, and it gets its delegate before it starts.
void PromoBanner::emitLeaves()
{
    const float top = topOffset();
    if (frontLeavesLayer) {
        auto* front = LeavesDownFrontParticles::alloc();
        front->autorelease();
        if (front->initWith(IMG_MENU_SETTINGS_part_leaf_01, IMG_MENU_SETTINGS_part_leaf_02)) {
            front->setPosition(designWidth() / 2.0f, -50.0f - top);
            front->delegate = this;
            frontLeavesLayer->addChild(front);
            front->startSystem(LeavesDownFrontParticles::kCount);
        }
    }
    if (backLeavesLayer) {
        auto* back = LeavesDownBackParticles::alloc();
        back->autorelease();
        if (back->initWith(IMG_MENU_SETTINGS_part_leaf_01, IMG_MENU_SETTINGS_part_leaf_02)) {
            back->setPosition(designWidth() / 2.0f, 200.0f - top);
            back->delegate = this;
            backLeavesLayer->addChild(back);
            back->startSystem(LeavesDownBackParticles::kCount);
        }
    }
}

// Only marks the system, so it is not taken out of its layer from inside its own callback.
void PromoBanner::particleSystemFinished(ParticlesSystem* system)
{
    system->markedForRemoval = true;
}

void PromoBanner::onCurtainBannersUpdated(bool hasSeveralBanners)
{
    enableArrows(hasSeveralBanners);
    setPendingContent(createContent(false));
}

void PromoBanner::draw()
{
    BaseElement::draw();
    if (world)
        world->DebugDraw();
}

// The hook is asked before the other children. Once it is caught the motor stops, so it does not
// work against the player's pull, and an open curtain gets half a metre more reach.
bool PromoBanner::onTouchDown(const NX::Touch& touch)
{
    if (hook && hook->onTouchDown(touch)) {
        slider->EnableMotor(false);
        dragging = true;
        if (state == 1)
            slider->SetLimits(0.0f, kDraggedUpperLimit);
        return true;
    }
    return BaseElement::onTouchDown(touch);
}

bool PromoBanner::onTouchUp(const NX::Touch& touch)
{
    if (hook && hook->onTouchUp(touch)) {
        // The motor resumes with the speed set by the last rollDown or rollUp, so a release that
        // toggles nothing returns the curtain to the end it belongs to.
        slider->EnableMotor(true);
        if (spring) {
            destroyJointChecked(world, spring);
            spring = nullptr;
        }
        dragging = false;
        return true;
    }
    return BaseElement::onTouchUp(touch);
}

bool PromoBanner::onTouchMove(const NX::Touch& touch)
{
    if (hook)
        hook->onTouchMove(touch);
    return BaseElement::onTouchMove(touch);
}

void PromoBanner::onButtonPressed(int32_t id)
{
    if (id == BUTTON_BANNER_CAPTION) {
        // The system can have lost its banners since the picture was made; the press is then
        // dropped without an event.
        BaseBanner* banner = curtainSystem ? curtainSystem->currentBanner() : nullptr;
        if (!banner)
            return;
        const std::string link = banner->url ? banner->url->getUtf8String() : std::string();
        // rfind with position 0 tests for a prefix. "lk:shop" goes to the delegate, while
        // "lk:app:shop" and anything without "lk:" is opened outside the game.
        if (link.rfind("lk:", 0) != 0 || link.rfind("lk:app:", 0) == 0)
            ZNative::openExternalLink(banner->url);
        else if (delegate)
            delegate->onPromoBannerLink(banner->url);
        reportPressed();
        return;
    }
    if (id == BUTTON_BUILT_IN_CAPTION) {
        // The built-in picture leads to the store page whose id the build table holds for tablets
        // or phones, and posts no ad event.
        const char* item = buildTable[isTabletModel() ? BT_STORE_APP_ID : BT_PHONE_STORE_APP_ID];
        ZNative::showStoreProductPage(nullptr, ZString::createWithUtf8(item ? item : ""));
        return;
    }
    // The three ways to toggle the curtain. The butterfly is told to land first, whichever way the
    // curtain goes.
    if (id == BUTTON_BACK_KEY || id == BUTTON_HOOK || id == BUTTON_DIMMED_AREA) {
        if (butterfly)
            butterfly->land();
        if (rolledUp)
            rollDown(true);
        else
            rollUp();
    } else if ((id == BUTTON_NEXT || id == BUTTON_PREVIOUS) && curtainSystem && curtainSystem->hasSeveralBanners()) {
        // The system must move before the content is created and the event is built, since both
        // read its current banner.
        if (id == BUTTON_NEXT)
            curtainSystem->next();
        else
            curtainSystem->previous();
        setPendingContent(createContent(false));
        reason = 9;
        reportShown();
    }
    playTapSound();
}

// Describes the system's banner at the time of the call. Without a banner the id is empty and the
// kind is 3.
Events::AdsContext PromoBanner::adContext()
{
    Events::AdsContext context;
    BaseBanner* banner = curtainSystem ? curtainSystem->currentBanner() : nullptr;
    context.type = 4;
    context.location = curtainSystem && curtainSystem->locationId == kPauseKind ? 4 : 1;
    context.reason = reason;
    context.bannerId = banner ? std::to_string(banner->id) : std::string();
    context.bannerKind = bannerType(banner);
    return context;
}

void PromoBanner::reportShown()
{
    Events::AdsAdWatched event;
    // Fills just the shared context part of the event; without an event bus the event is dropped.
    static_cast<Events::AdsContext&>(event) = adContext();
    if (const auto bus = NX3::getEventBus())
        bus->post(event);
}

void PromoBanner::reportPressed()
{
    Events::AdsAdPressed event;
    static_cast<Events::AdsContext&>(event) = adContext();
    if (const auto bus = NX3::getEventBus())
        bus->post(event);
}

void PromoBanner::dealloc()
{
    // Also runs for a banner whose initWith failed, so the members may still be null.
    setPendingContent(nullptr);
    if (curtainSystem) {
        // The system can outlive this banner, so it must keep neither a pointer to it nor its
        // filter.
        curtainSystem->setDelegate(nullptr);
        curtainSystem->setFilter({});
        curtainSystem->release();
        curtainSystem = nullptr;
    }
    // the rope and the hook may outlive the banner in the autorelease pool: they let go of the world first
    if (rope)
        rope->forgetWorld();
    if (hook)
        hook->forgetWorld();
    removeAllChildren();
    removeAllTimelines(false);
    // Deleting the world frees its remaining bodies and joints, ground, slider and spring
    // included. The debug drawer goes after it, because the world holds a pointer to it.
    if (world) {
        if (driver)
            world->DestroyBody(driver);
        delete world;
        world = nullptr;
    }
    delete debugDraw;
    debugDraw = nullptr;
    BaseElement::dealloc();
}
