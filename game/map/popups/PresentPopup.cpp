/*
 * Runs a gift popup as a chain of animation clips. Once the popup has appeared, the gift arrives
 * and idles in a loop until a touch on the catcher makes it burst; the end of the burst brings in
 * the chest, its rays and the collect button. That button reports to the delegate given at
 * creation, while collect plays the closing clip whose end hides the popup. timelineFinished
 * drives these steps, so the animations need the popup as their timelines' delegate.
 */
#include "game/map/popups/PresentPopup.h"

#include "game/shell/Mok2ResourceMgr.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/TouchElement.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/Timeline.h"

namespace {

/// The gift layer's touch, told through the popup's button operation.
constexpr int32_t kGiftTouch = -7;
/// The button face's appearing clip, and its pressed and released clips.
constexpr int32_t kFaceAppear = 4;
constexpr int32_t kFacePressed = 2;
constexpr int32_t kFaceReleased = 3;
/// Source alpha, one: the glows add light.
constexpr int8_t kAdditiveBlending = 2;

/// An animation of the clips' layers, an empty one when the file is not loaded.
FlashAnimation* parts(int64_t resource, std::initializer_list<int32_t> clips)
{
    // Callers use the result without a null check, so an empty animation stands in; its clips are
    // then missing, and the code must allow for that.
    FlashAnimation* animation = createAnimationParts(resource, clips);
    return animation ? animation : FlashAnimation::create();
}

void pose(BaseElement* element, int32_t clip)
{
    static_cast<FlashAnimation*>(element)->showTimelineStart(clip);
}

void poseAndPlay(BaseElement* element, int32_t clip)
{
    // The pose comes first so that the layers start from the clip's opening frame and not from
    // where the last clip left them.
    pose(element, clip);
    element->playTimeline(clip);
}

void setLooping(BaseElement* element, int32_t clip)
{
    if (Timeline* timeline = element->getTimeline(clip))
        timeline->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
}

void stopAll(BaseElement* element)
{
    for (int32_t clip = 0; clip < element->timelinesCount(); ++clip) {
        if (element->isTimelinePlaying(clip))
            element->stopTimeline(clip);
    }
}

/// The clip of the element's timeline, −1 when the timeline is not the element's.
int32_t clipOf(BaseElement* element, Timeline* timeline)
{
    // Clip indices can repeat between the animations, so the owner is compared first; otherwise
    // clip 0 of one could pass for clip 0 of another.
    return element && timeline->element == element ? element->getTimelineIndex(timeline) : -1;
}

Image* layoutImage(ResourceId quad)
{
    Image* image = Image::createWithQuad(quad);
    image->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    Image::setElementPositionWithRelativeQuadOffset(image, IMG_POPUP_M_popup_back_top_gift, quad);
    return image;
}

/// The y of the quad below the layout's top.
float layoutY(ResourceId quad)
{
    return Image::getRelativeQuadOffset(IMG_POPUP_M_popup_back_top_gift, quad).y;
}

} // namespace

PresentPopup* PresentPopup::create(int32_t coins, ButtonDelegate* buttonDelegate, int32_t buttonId)
{
    auto* popup = new PresentPopup();
    popup->autorelease();
    return popup->initWith(coins, buttonDelegate, buttonId);
}

PresentPopup* PresentPopup::initWith(int32_t coins, ButtonDelegate* buttonDelegate, int32_t buttonId)
{
    // Measured from the layout's top to the lower edge of its bottom quad: a bottom quad at 900
    // that is 100 high gives 1000.
    const float height = layoutY(IMG_POPUP_M_popup_back_bottom_gift) + Image::getQuadSize(IMG_POPUP_M_popup_back_bottom_gift).y;
    Mok2Popup::initWith(IMG_POPUP_popup_back_top, IMG_POPUP_popup_back_middle, IMG_POPUP_popup_back_bottom, height);
    addDimBackground(this);
    addChild(layoutImage(IMG_POPUP_gift_back));
    // Children are added from back to front: gift, chest, title, button, and the touch catcher
    // last, over them all.
    createGiftAnim();
    createChestAnim(coins);
    createTitle();
    createTouchElements(buttonDelegate, buttonId);
    return this;
}

void PresentPopup::createGiftAnim()
{
    gift = parts(FL_MENU_PRESENT_POPUP, {GiftArrival, GiftIdle, GiftBurst});
    giftGlow = parts(FL_MENU_PRESENT_POPUP, {GlowIdle, GlowArrival, GlowBurst});
    for (FlashAnimation* part : {giftGlow, gift}) {
        part->setAnchors(CENTER, CENTER);
        part->setTimelinesDelegate(this);
        addChild(part);
    }
    giftGlow->blendingMode = kAdditiveBlending;
    // A looped idle does not end by itself; onGiftTouched stops it.
    setLooping(gift, GiftIdle);
    setLooping(giftGlow, GlowIdle);
}

void PresentPopup::createChestAnim(int32_t coins)
{
    chestRays = parts(FL_MAP_CHEST_UNLOCK_POPUP, {RaysAppear, RaysCollect, RaysLoop});
    chestRays->blendingMode = kAdditiveBlending;
    chestRays->setAnchors(CENTER, CENTER);
    chestRays->setTimelinesDelegate(this);
    setLooping(chestRays, RaysLoop);
    chestRays->setEnabled(false);
    addChild(chestRays);

    chest = parts(FL_MAP_CHEST_UNLOCK_POPUP, {ChestRise, ChestCollect});
    pose(chest, ChestRise);
    chest->setAnchors(CENTER, CENTER);
    chest->setTimelinesDelegate(this);
    chest->setEnabled(false);
    addChild(chest);
    if (BaseElement* slot = chest->getChildWithName(ZString::createWithUtf8("_icon"))) {
        Image* coin = Image::createWithQuad(IMG_STORE_F2P_candy_coins);
        coin->setAnchors(CENTER, CENTER);
        slot->addChild(coin);
    }
    if (BaseElement* slot = chest->getChildWithName(ZString::createWithUtf8("_number"))) {
        const Vector box = Image::getQuadSize(IMG_MAP_CHEST_UNLOCK_POPUP_M_number);
        RichText* number = TextLabelBuilder(ZString::createWithInt(coins))
                               .setColor(249.0f / 255.0f, 207.0f / 255.0f, 1.0f / 255.0f, 1.0f)
                               .setMaxSize(Vector{box.x, box.y * 1.5f})
                               .build();
        number->setAnchors(CENTER, CENTER);
        slot->addChild(number);
    }
}

void PresentPopup::createTitle()
{
    Image* left = layoutImage(IMG_POPUP_title_ribbon_left);
    addChild(left);
    // The right half of the ribbon is the left quad again, moved to its own marker and mirrored by
    // the negative scale.
    Image* right = layoutImage(IMG_POPUP_title_ribbon_left);
    Image::setElementPositionWithRelativeQuadOffset(right, IMG_POPUP_M_popup_back_top_gift, IMG_POPUP_M_title_ribbon_right);
    right->scaleX = -1.0f;
    addChild(right);
    RichText* title = TextLabelBuilder(ResourceId(STR_MENU, kTitleText))
                          .setMaxSize(Image::getQuadSize(IMG_POPUP_M_title_ribbon_txt))
                          .build();
    title->setAnchors(HCENTER | TOP, HCENTER | TOP);
    title->y = layoutY(IMG_POPUP_M_title_ribbon_txt);
    addChild(title);
}

void PresentPopup::createTouchElements(ButtonDelegate* buttonDelegate, int32_t buttonId)
{
    buttonFace = parts(FL_MENU_BUTTON_LONG, {kFacePressed, kFaceReleased, kFaceAppear});
    const Vector size = Image::getQuadSize(IMG_POPUP_M_green_button_txt);
    RichText* caption = TextLabelBuilder(ResourceId(STR_MENU, kCollectText)).setMaxSize(Vector{size.x, size.y}).build();
    caption->setAnchors(CENTER, CENTER);
    collectButton = AnimatedButtonEx::create(buttonFace, caption, kFacePressed, kFaceReleased, buttonId);
    // Presses skip this popup's own handler and go to the delegate, under the id given at
    // creation.
    collectButton->delegate = buttonDelegate;
    collectButton->setSize(size.x, size.y);
    collectButton->setAnchors(HCENTER | TOP, HCENTER | TOP);
    collectButton->y = layoutY(IMG_POPUP_M_green_button_txt);
    // Kept off until timelineFinished brings in the chest, so nothing can be collected from an
    // unopened gift.
    collectButton->setEnabled(false);
    addChild(collectButton);

    touchCatcher = TouchElement::create();
    // Uses the popup's own size, so the frame must have been made before.
    touchCatcher->setSize(width, height);
    touchCatcher->setAnchors(CENTER, CENTER);
    touchCatcher->hitMode = TouchElement::HIT_ELEMENT;
    touchCatcher->buttonId = kGiftTouch;
    touchCatcher->delegate = this;
    addChild(touchCatcher);
}

void PresentPopup::onButtonPressed(int32_t buttonId)
{
    if (buttonId == kGiftTouch) {
        onGiftTouched();
        return;
    }
    Mok2Popup::onButtonPressed(buttonId);
}

bool PresentPopup::onGiftTouched()
{
    // One opening only: a repeated touch is reported as handled and restarts nothing.
    if (opened)
        return true;
    opened = true;
    // The touch may come during the arrival or the idle loop, so whichever clip runs is stopped
    // before the burst starts.
    stopAll(gift);
    stopAll(giftGlow);
    poseAndPlay(gift, GiftBurst);
    poseAndPlay(giftGlow, GlowBurst);
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(getRandomOf2());
    // The catcher covers the collect button and would keep its touches if it stayed on.
    touchCatcher->setEnabled(false);
    return true;
}

void PresentPopup::collect()
{
    // a chest without its collect clip would keep the popup for good
    if (!chest->getTimeline(ChestCollect)) {
        // Hiding normally waits for the end of that clip, so here it has to be called directly.
        hide();
        return;
    }
    // The rays may be looping and the rise may still be running; both must stop before the collect
    // clips move the same layers.
    stopAll(chest);
    stopAll(chestRays);
    poseAndPlay(chest, ChestCollect);
    poseAndPlay(chestRays, RaysCollect);
}

void PresentPopup::timelineFinished(Timeline* timeline)
{
    const bool shown = timeline == getTimeline(showTimelineIndex);
    Mok2Popup::timelineFinished(timeline);
    if (shown) {
        poseAndPlay(gift, GiftArrival);
        poseAndPlay(giftGlow, GlowArrival);
        return;
    }
    // At most one branch runs for each finished clip; the ends of the glow's burst, the chest's
    // rise and the rays' collect clip match none and lead to no further step.
    if (clipOf(gift, timeline) == GiftArrival) {
        poseAndPlay(gift, GiftIdle);
    } else if (clipOf(giftGlow, timeline) == GlowArrival) {
        poseAndPlay(giftGlow, GlowIdle);
    } else if (clipOf(gift, timeline) == GiftBurst) {
        // The end of the gift's burst is the single place where chest, button and rays are
        // enabled, so they appear together.
        chest->setEnabled(true);
        poseAndPlay(chest, ChestRise);
        collectButton->setEnabled(true);
        poseAndPlay(buttonFace, kFaceAppear);
        chestRays->setEnabled(true);
        poseAndPlay(chestRays, RaysAppear);
    } else if (clipOf(chestRays, timeline) == RaysAppear) {
        poseAndPlay(chestRays, RaysLoop);
    } else if (clipOf(chest, timeline) == ChestCollect) {
        hide();
    }
}
