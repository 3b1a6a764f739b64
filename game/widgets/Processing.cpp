/*
 * Covers the screen with a filled rectangle whose colour is driven by two timelines, one that
 * darkens it and one that clears it. Setup leaves it transparent, so nothing dims until fadeIn
 * plays the first timeline. The three touch handlers pass the event to the base class and then
 * claim it whatever the base answered; lifting a finger also notifies the delegate.
 */
#include "game/widgets/Processing.h"

#include "nxkit/core/ZString.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"

namespace {

constexpr uint8_t kImmediate = KeyFrame::FRAME_TRANSITION_IMMEDIATE;
constexpr uint8_t kProcessingLinear = KeyFrame::FRAME_TRANSITION_LINEAR;
/// Follows the whole screen's left and top edges and its size.
constexpr int32_t kWholeScreen = ScreenSizeMgr::ATTACH_ANCHOR_WIDTH | ScreenSizeMgr::ATTACH_ANCHOR_HEIGHT |
                                 BaseElement::LEFT | BaseElement::TOP;

} // namespace

Processing* Processing::initWith(ProcessingDelegate* newDelegate)
{
    if (!RectangleElement::init())
        return nullptr;
    setName(ZString::createWithUtf8("processing"));
    delegate = newDelegate;
    filled = 1;
    rectColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Starts fully transparent; the key frames below animate this colour.
    color = RGBAColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Children placed on the layer keep their own colours while its alpha changes.
    passColorToChildren = false;
    setFlag(FLAG_TOUCHABLE, true);
    ScreenSizeMgr::attachElement(this, kWholeScreen, 0);

    // the immediate step makes the layer dark from the first frame
    Timeline* show = Timeline::createWithMaxKeyFrames(3);
    show->addKeyFrame(KeyFrame::makeColor(0, 0, 0, 0, kImmediate, 0.0f));
    show->addKeyFrame(KeyFrame::makeColor(0, 0, 0, kDimAlpha, kImmediate, 0.1f));
    show->addKeyFrame(KeyFrame::makeColor(0, 0, 0, kDimAlpha, kProcessingLinear, 0.2f));
    addTimelineWithIndex(show, TIMELINE_SHOW);
    Timeline* hide = Timeline::createWithMaxKeyFrames(2);
    // The fade starts from the full dim value, whatever alpha the layer has when fadeOut is
    // called.
    hide->addKeyFrame(KeyFrame::makeColor(0, 0, 0, kDimAlpha, kImmediate, 0.0f));
    hide->addKeyFrame(KeyFrame::makeColor(0, 0, 0, 0, kProcessingLinear, 0.2f));
    // Only the hide timeline reports to this object, which is how a subclass learns that the fade
    // has ended.
    hide->delegate = this;
    addTimelineWithIndex(hide, TIMELINE_HIDE);
    return this;
}

void Processing::fadeIn()
{
    playTimeline(TIMELINE_SHOW);
}

void Processing::fadeOut()
{
    playTimeline(TIMELINE_HIDE);
}

// Every touch is taken, so nothing beneath reacts.

bool Processing::onTouchDown(const NX::Touch& touch)
{
    BaseElement::onTouchDown(touch);
    return true;
}

bool Processing::onTouchUp(const NX::Touch& touch)
{
    BaseElement::onTouchUp(touch);
    // Runs for each lifted finger, with no check of where it went down or up.
    if (delegate)
        delegate->processingTapped();
    return true;
}

bool Processing::onTouchMove(const NX::Touch& touch)
{
    BaseElement::onTouchMove(touch);
    return true;
}
