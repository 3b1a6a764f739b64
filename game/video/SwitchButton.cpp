/*
 * Runs a two-position slider as a small state machine. A touch on the knob starts a drag, and one
 * elsewhere on the track a press. Release turns either into a slide, which `update` moves until it
 * passes an end; `setState` then snaps the knob there, swaps its title and reports the side. New
 * touches are refused until the state is idle again.
 */
#include "game/video/SwitchButton.h"

#include "game/widgets/TapSound.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/ui/Image.h"

#include <cmath>

namespace {

/// Slowest slide to an end, and the speed a tap sends the knob at.
constexpr float kSwitchSnapSpeed = 500.0f;
constexpr float kSwitchTapSpeed = 1000.0f;
/// A release closer than this to the press is a tap.
constexpr float kSwitchTapReach = 10.0f;

bool switchRectHolds(const BaseElement* element, float x, float y)
{
    return x >= element->drawX && x < element->drawX + element->width && y >= element->drawY &&
           y < element->drawY + element->height;
}

}  // namespace

SwitchButton* SwitchButton::create(ZString* left, ZString* right)
{
    auto* button = new SwitchButton();
    button->autorelease();
    return button->initWithTitles(left, right);
}

SwitchButton* SwitchButton::initWithTitles(ZString* left, ZString* right)
{
    if (!BaseElement::init())
        return nullptr;
    BaseElement* track = Image::createMirroredPair(IMG_YOUTUBE_PLAYER_slider_bottom);
    track->setAnchors(CENTER, CENTER);
    addChild(track);
    width = track->width;
    height = track->height;

    // Retained because `setState` builds new knob labels from both titles for as long as the
    // button lives.
    left->retain();
    right->retain();
    leftTitle = left;
    rightTitle = right;
    leftLabel = createSideLabel(leftTitle, IMG_YOUTUBE_PLAYER_M_bb_featured);
    rightLabel = createSideLabel(rightTitle, IMG_YOUTUBE_PLAYER_M_bb_collection);
    track->addChild(leftLabel);
    track->addChild(rightLabel);

    knob = Image::createWithQuad(IMG_YOUTUBE_PLAYER_slider_top);
    knob->setAnchors(CENTER, CENTER);
    track->addChild(knob);

    // the first label is built from the longer title so the knob's fitted size suits both
    labelBuilder.setText(leftTitle->length() > rightTitle->length() ? leftTitle : rightTitle)
        .setMaxSize(Image::getQuadSize(IMG_YOUTUBE_PLAYER_M_bb_slider));
    knobLabel = labelBuilder.build();
    knob->addChild(knobLabel);

    const double halfWidth = 0.5 * width;
    // With a track 400 wide and a knob 200 wide the knob's centre travels from -120 to 120, so at
    // an end it overhangs the track by a tenth of its own width.
    const double knobReach = 0.4 * knob->width;
    minKnobX = static_cast<float>(-halfWidth + knobReach);
    maxKnobX = static_cast<float>(halfWidth - knobReach);
    // Comes last, since it needs the knob, its label and both ends.
    setState(SwitchButtonState::Left);
    return this;
}

RichText* SwitchButton::createSideLabel(ZString* title, ResourceId box)
{
    // a deep brown: drawn at 0.7 over the pale track, the labels' usual brown read at under 4:1
    RichText* label = TextLabelBuilder(title)
                          .setMaxSize(Image::getQuadSize(box))
                          .setColor(30.0f / 255.0f, 18.0f / 255.0f, 10.0f / 255.0f, 1.0f)
                          .build();
    label->setAnchors(CENTER, CENTER);
    // The difference of the two layout centres is the label's offset from the track's middle: 300
    // against 200 gives 100.
    const Vector centre = Image::getQuadCenter(box);
    const Vector trackCentre = Image::getQuadCenter(IMG_YOUTUBE_PLAYER_M_slider_bottom);
    label->setPosition(centre.x - trackCentre.x, centre.y - trackCentre.y);
    return label;
}

void SwitchButton::dealloc()
{
    zReleaseAndSet(leftTitle, static_cast<ZString*>(nullptr));
    zReleaseAndSet(rightTitle, static_cast<ZString*>(nullptr));
    BaseElement::dealloc();
}

void SwitchButton::setState(SwitchButtonState newState)
{
    state = newState;
    dragState = Idle;
    dragTime = 0.0f;
    velocity = 0.0f;
    knob->x = newState == SwitchButtonState::Right ? maxKnobX : minKnobX;
    // The label is replaced, not edited, so its parent is read first to receive the new one.
    if (BaseElement* holder = knobLabel ? knobLabel->parent : nullptr) {
        knobLabel->markedForRemoval = true;
        labelBuilder.setText(newState == SwitchButtonState::Right ? rightTitle : leftTitle);
        knobLabel = labelBuilder.build();
        holder->addChild(knobLabel);
    }
    // Called after all fields are settled. A slide back to the side it came from is reported as
    // well, so the owner can hear the same side twice.
    if (onStateChanged)
        onStateChanged(newState);
}

void SwitchButton::update(float delta)
{
    BaseElement::update(delta);
    // the track title under the knob fades out, the other stays at 0.7
    const float half = (maxKnobX - minKnobX) / 2.0f;
    // With the knob at the left end the right title is at 0.7, and it reaches 0 at the middle; the
    // left title mirrors this.
    rightLabel->color = RGBAColor{1.0f, 1.0f, 1.0f, 0.7f * (1.0f - (knob->x - minKnobX) / half)};
    leftLabel->color = RGBAColor{1.0f, 1.0f, 1.0f, 0.7f * (1.0f - (maxKnobX - knob->x) / half)};
    if (dragState == Sliding) {
        // A slow release goes to the nearer end: at x 30 it moves right at 500, and from exactly 0
        // it moves left. A faster flick keeps its own speed and direction wherever the knob is.
        if (std::fabs(velocity) < kSwitchSnapSpeed)
            velocity = knob->x > 0.0f ? kSwitchSnapSpeed : -kSwitchSnapSpeed;
        knob->x += velocity * delta;
        if (knob->x > maxKnobX)
            setState(SwitchButtonState::Right);
        else if (knob->x < minKnobX)
            setState(SwitchButtonState::Left);
    } else if (dragState == Dragging) {
        dragTime += delta;
    }
}

bool SwitchButton::onTouchDown(const NX::Touch& touch)
{
    if (dragState != Idle)
        return false;
    touchStartX = touch.x;
    touchStartY = touch.y;
    if (switchRectHolds(knob, touch.x, touch.y)) {
        // Keeps the grabbed point under the finger, so the knob does not jump to centre itself on
        // the touch.
        dragOffsetX = knob->x - touch.x;
        dragState = Dragging;
        dragTime = 0.0f;
    } else if (switchRectHolds(this, touch.x, touch.y)) {
        dragState = Pressed;
    } else {
        return false;
    }
    playTapSound();
    return true;
}

bool SwitchButton::onTouchMove(const NX::Touch& touch)
{
    if (dragState != Dragging)
        return false;
    const float target = touch.x + dragOffsetX;
    // Speed is the distance over the time `update` gathered since the last move: 20 units in 0.04
    // seconds give 500. A second move within one frame finds no time and keeps the former speed,
    // avoiding a division by zero.
    if (dragTime > 0.000001f)
        velocity = (target - knob->x) / dragTime;
    knob->x = std::fmin(std::fmax(target, minKnobX), maxKnobX);
    dragTime = 0.0f;
    return true;
}

bool SwitchButton::onTouchUp(const NX::Touch& touch)
{
    if (dragState != Pressed && dragState != Dragging)
        return false;
    // Offsets of 6 and 8 make exactly 10, which is no longer a tap. A tap replaces any drag speed
    // and heads away from the current side.
    if (std::hypot(touch.x - touchStartX, touch.y - touchStartY) < kSwitchTapReach)
        velocity = state == SwitchButtonState::Left ? kSwitchTapSpeed : -kSwitchTapSpeed;
    dragState = Sliding;
    return true;
}
