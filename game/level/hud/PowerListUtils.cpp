/*
 * Builds the buttons of the power-up row, each a picture cut from the HUD animation with numbered
 * timelines that slide and fade it. The button builders make the picture, wrap it, add the slide
 * timelines and enter the button in the caller's map under its id. Both ends of each slide are
 * worked out from layout quads through `rowPlaces` and `expandedPlace`, so the whole row has to be
 * built with the same `variant` flag to move as one. The timelines are only prepared here; the
 * caller plays them, and its timeline delegate hears when a slide or fade ends.
 */
#include "game/level/hud/PowerListUtils.h"

#include "game/level/hud/AmountContainer.h"
#include "game/shell/PurchaseHelper.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/ActionData.h"
#include "nxkit/ui/BlendingMode.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>

namespace PowerListUtils {

namespace {

constexpr const char* kTag = "PowerList";
// Shared by the moves and the fades, so buttons sliding and buttons fading at the same moment
// finish together.
constexpr float kSlideSeconds = 0.25f;
constexpr uint8_t kImmediate = KeyFrame::FRAME_TRANSITION_IMMEDIATE;
constexpr uint8_t kEaseOut = KeyFrame::FRAME_TRANSITION_EASE_OUT;
constexpr uint8_t kEaseIn = KeyFrame::FRAME_TRANSITION_EASE_IN;

// The first key frame puts the element at `from` at time 0, so the slide starts there wherever the
// element stood before; the second eases it to `to`.
Timeline* moveTimeline(Vector from, Vector to)
{
    Timeline* timeline = Timeline::createWithMaxKeyFrames(2);
    timeline->addKeyFrame(KeyFrame::makePosition(from.x, from.y, kImmediate, 0.0f));
    timeline->addKeyFrame(KeyFrame::makePosition(to.x, to.y, kEaseOut, kSlideSeconds));
    return timeline;
}

void addTimeline(BaseElement* element, Timeline* timeline, int32_t index, TimelineDelegate* delegate)
{
    timeline->delegate = delegate;
    element->addTimelineWithIndex(timeline, index);
}

AnimatedButtonEx* makeButton(BaseElement* content, ButtonDelegate* delegate, int32_t pressed, int32_t released,
                             int32_t id)
{
    AnimatedButtonEx* button = AnimatedButtonEx::create(content, nullptr, pressed, released, id);
    button->delegate = delegate;
    // The box is the content's own size; `coverLayers` later measures against it how far the
    // layers stick out.
    button->setSize(content->width, content->height);
    return button;
}

/// The slot's ring and its counter stand out of the button's box: the touch area reaches over every layer of the
/// picture, so a press on the ring is not lost.
void coverLayers(AnimatedButtonEx* button)
{
    BaseElement* content = button->getChild(0);
    if (!content)
        return;
    // Positions are refreshed from the button inwards, before the loop subtracts them from each
    // other.
    button->calculateDrawPosition(false);
    content->calculateDrawPosition(false);
    // Starting at 0 means a layer inside the box never shrinks the touch area. With the button at
    // x 100 and 80 wide, a layer at x 90 and 110 wide gives left 10 and right 90 + 110 - 100 - 80
    // = 20.
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    for (int32_t i = 0; i < content->childrenCount(); ++i) {
        BaseElement* layer = content->getChild(i);
        if (!layer)
            continue;
        layer->calculateDrawPosition(false);
        left = std::max(left, button->drawX - layer->drawX);
        top = std::max(top, button->drawY - layer->drawY);
        right = std::max(right, layer->drawX + layer->width - button->drawX - button->width);
        bottom = std::max(bottom, layer->drawY + layer->height - button->drawY - button->height);
    }
    button->setTouchAreaIncrease(left, right, top, bottom);
}

} // namespace

FlashAnimation* createHudLayers(const std::vector<int32_t>& clips)
{
    FlashAnimation* copy = FlashAnimation::createFromResource(FL_HUD, true, clips);
    if (!copy) {
        NX3::log(NX3::LogLevel::Warning, kTag, "The HUD animation is not loaded: the row's buttons are empty");
        // An empty animation stands in for null, so the builders can size it and search it for
        // children without a check.
        return FlashAnimation::create();
    }
    return copy;
}

RowPlaces rowPlaces(bool variant)
{
    const float front = Image::getQuadCenter(IMG_HUD_M_slot_01).x;
    const float last = Image::getQuadCenter(variant ? IMG_HUD_M_slot_04 : IMG_HUD_M_slot_shop).x;
    // The sign of the distance carries the direction. With the front centre at 900 and the last at
    // 300 it is 600, and a button expanded at 700 collapses to 700 - 600 = 100.
    return {front - last, ScreenSizeMgr::offsetX, ScreenSizeMgr::offsetY};
}

Vector expandedPlace(ResourceId quad, bool variant)
{
    const RowPlaces row = rowPlaces(variant);
    const Vector centre = Image::getQuadCenter(quad);
    // The margin is taken off x but added to y: a centre of (100, 50) with offsets (20, 10) lands
    // on (80, 60).
    return {centre.x - row.marginX, centre.y + row.marginY};
}

// The indices must match the TL_ constants, because the row plays these timelines by number.
// Slides 0 and 1 are the same path in opposite directions, as are 4 and 5.
void addSlideTimelines(BaseElement* element, TimelineDelegate* delegate, ResourceId quad, bool variant, bool powerUp)
{
    const float distance = rowPlaces(variant).distance;
    const Vector expanded = expandedPlace(quad, variant);
    const Vector collapsed{expanded.x - distance, expanded.y};
    addTimeline(element, moveTimeline(collapsed, expanded), TL_SLIDE_OUT, delegate);
    addTimeline(element, moveTimeline(expanded, collapsed), TL_SLIDE_IN, delegate);

    Timeline* fadeOut = Timeline::createWithMaxKeyFrames(2);
    fadeOut->addKeyFrame(KeyFrame::makeColor(1, 1, 1, 1, kImmediate, 0.0f));
    fadeOut->addKeyFrame(KeyFrame::makeColor(1, 1, 1, 0, kEaseIn, kSlideSeconds));
    addTimeline(element, fadeOut, TL_FADE_OUT, delegate);

    Timeline* fadeIn = Timeline::createWithMaxKeyFrames(3);
    // This extra frame runs an action on the element at time 0, ahead of the two frames that raise
    // alpha from 0 to 1.
    fadeIn->addKeyFrame(KeyFrame::makeSingleAction(element, ActionData::AC_SV, 0.0f, 1.0f, 0.0f));
    fadeIn->addKeyFrame(KeyFrame::makeColor(1, 1, 1, 0, kImmediate, 0.0f));
    fadeIn->addKeyFrame(KeyFrame::makeColor(1, 1, 1, 1, kEaseOut, kSlideSeconds));
    addTimeline(element, fadeIn, TL_FADE_IN, delegate);

    // Other elements end here with timelines 0 to 3; 4 and 5 exist on power-up buttons only.
    if (!powerUp)
        return;
    // the picked power-up stands in the collapsed row's front place
    const Vector front = expandedPlace(IMG_HUD_M_slot_01, variant);
    // Front minus distance is the expanded x of the row's last slot: with 900 and 300 as above,
    // 900 - 600 = 300, less the margin.
    const Vector collapsedFront{front.x - distance, front.y};
    addTimeline(element, moveTimeline(expanded, collapsedFront), TL_TO_FRONT, delegate);
    addTimeline(element, moveTimeline(collapsedFront, expanded), TL_FROM_FRONT, delegate);
}

AnimatedButtonEx* createButton(BaseElement* content, ButtonDelegate* delegate, TimelineDelegate* timelineDelegate,
                               ResourceId quad, int32_t id, int32_t pressedTimeline, int32_t releasedTimeline,
                               ButtonMap& buttons, bool variant, bool powerUp)
{
    AnimatedButtonEx* button = makeButton(content, delegate, pressedTimeline, releasedTimeline, id);
    button->setAnchors(BaseElement::CENTER, BaseElement::LEFT | BaseElement::TOP);
    addSlideTimelines(button, timelineDelegate, quad, variant, powerUp);
    // The map holds a plain pointer, and a second button built with the same id takes over the
    // entry.
    buttons[id] = button;
    return button;
}

ExpandCollapseCancelButton* ExpandCollapseCancelButton::create(BaseElement* content)
{
    auto* button = new ExpandCollapseCancelButton();
    button->autorelease();
    // Timelines 13 and 14 with `ID_EXPAND` match the initial `cancelMode` of false, so a new
    // button needs no call to `setCancelMode`.
    button->initWith(content, nullptr, 13, 14, ID_EXPAND);
    button->setSize(content->width, content->height);
    return button;
}

// The release timeline is the one after the press timeline: 15 and 16 for cancel, 13 and 14 for
// expand. The timelines are swapped before the state is reset, and the first frame is shown last
// so that it is the look that stays. Setting the mode it already has resets the button just the
// same.
void ExpandCollapseCancelButton::setCancelMode(bool cancel)
{
    cancelMode = cancel;
    buttonId = cancel ? ID_CANCEL : ID_EXPAND;
    const int32_t press = cancel ? 15 : 13;
    setTimelines(press, press + 1);
    setState(STATE_RELEASED);
    showFirstFrame(press);
    dropNextMove = true;
}

bool ExpandCollapseCancelButton::onTouchMove(const NX::Touch& touch)
{
    // a press begun in the other mode must not fire in this one
    if (dropNextMove) {
        // The flag is spent on the first move even if the button is already released; later moves
        // go straight to the base class.
        dropNextMove = false;
        if (state != STATE_RELEASED) {
            clicked = true;
            setState(STATE_RELEASED);
            return true;
        }
    }
    return AnimatedButtonEx::onTouchMove(touch);
}

ExpandCollapseCancelButton* createExpandCollapseCancelButton(ButtonDelegate* delegate,
                                                             TimelineDelegate* timelineDelegate, ButtonMap& buttons,
                                                             bool variant)
{
    ExpandCollapseCancelButton* button = ExpandCollapseCancelButton::create(createHudLayers({13, 14, 15, 16, 18, 17}));
    button->delegate = delegate;
    button->setAnchors(BaseElement::CENTER, BaseElement::LEFT | BaseElement::TOP);
    addSlideTimelines(button, timelineDelegate, IMG_HUD_M_slot_maximize, variant, false);
    // The entry stays under `ID_EXPAND` even in cancel mode, when the button itself reports
    // `ID_CANCEL`.
    buttons[ID_EXPAND] = button;
    return button;
}

AnimatedButtonEx* createPowerUpButton(ButtonDelegate* delegate, TimelineDelegate* timelineDelegate, BaseElement* icon,
                                      ResourceId quad, int32_t id, ButtonMap& buttons, bool variant)
{
    FlashAnimation* content = createHudLayers({4, 5, 7, 8, 6, 9});
    // The slots are looked up by name and may be absent, as in the empty fallback animation; the
    // button is then built without an icon or a counter.
    if (BaseElement* slot = content->getChildWithName(ZString::createWithUtf8("_container_icon"))) {
        icon->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
        slot->addChild(icon);
    }
    if (BaseElement* slot = content->getChildWithName(ZString::createWithUtf8("_container_text")))
        slot->addChild(AmountContainer::create());
    AnimatedButtonEx* button =
        createButton(content, delegate, timelineDelegate, quad, id, 4, 5, buttons, variant, true);
    // Runs once the button has its content and size, since it compares the layers with both.
    coverLayers(button);
    return button;
}

BaseElement* createIcon(ResourceId quad)
{
    Image* icon = Image::createWithQuad(quad);
    icon->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    return icon;
}

BaseElement* createHintIcon()
{
    FlashAnimation* figure = createHudLayers({20});
    figure->showTimelineStart(20);
    if (BaseElement* glow = figure->getChildWithName(ZString::createWithUtf8("glow")))
        glow->blendingMode = BLENDING_ADDITIVE;
    figure->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    return figure;
}

void updateAmountText(BaseElement* button, ZString* itemId)
{
    // A button without a badge is left alone, because the cast of a null child is null too.
    // `button` itself must not be null.
    auto* amount = dynamic_cast<AmountContainer*>(button->getChildWithName(ZString::createWithUtf8("amount")));
    if (amount)
        amount->setAmount(PurchaseHelper::getAmountText(itemId));
}

// Loops the content's press timeline 4, then its release timeline 5, then a pause of one second.
// With lengths of 0.2 and 0.3 the frames wait 0, 0.2 and 1.3 seconds, a loop of 1.5. The callbacks
// keep a plain pointer to the content, so it must not be replaced while the bounce can play. The
// index is not one of the TL_ constants, so the caller has to keep the returned value.
int32_t addBounceTimeline(AnimatedButtonEx* button)
{
    BaseElement* content = button->getChild(0);
    auto length = [content](int32_t index) {
        // A missing content or timeline counts as length 0, which leaves just the pause.
        Timeline* timeline = content ? content->getTimeline(index) : nullptr;
        return timeline ? timeline->getLength() : 0.0f;
    };
    auto play = [content](int32_t index) {
        return [content, index](float) {
            if (content)
                content->playTimeline(index);
        };
    };
    Timeline* bounce = Timeline::createWithMaxKeyFrames(3);
    bounce->addKeyFrame(KeyFrame::makeCallbacks(nullptr, play(4), 0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 0.0f));
    bounce->addKeyFrame(KeyFrame::makeCallbacks(nullptr, play(5), 0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, length(4)));
    bounce->addKeyFrame(KeyFrame::makeCallbacks(nullptr, nullptr, 0.0f, KeyFrame::FRAME_TRANSITION_LINEAR,
                                                length(5) + 1.0f));
    bounce->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
    return button->addTimeline(bounce);
}

} // namespace PowerListUtils
