/*
 * Runs a popup from its first animation to its removal, with the ends of its two timelines driving
 * each change of state. The init methods size it, add a layer and build both timelines, leaving
 * touches locked; the end of the show timeline lifts the lock in timelineFinished. Hiding locks
 * touches again and plays the other timeline, whose end tells the delegate and marks the popup for
 * removal. Buttons and the back key meet in onButtonPressed, so both close by the same path. An
 * init must come before showing, since the play methods do nothing while the timelines are
 * missing.
 */
#include "nxkit/ui/Popup.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/Shared.h"
#include "nxkit/core/StringFormatter.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/IUiLog.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/PopupDelegate.h"
#include "nxkit/ui/TiledImage.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"

namespace {

constexpr int32_t kBackKey = 0;
constexpr uint8_t kLinear = 0;
constexpr uint8_t kEaseOut = 3;
constexpr int8_t kTopCentre = BaseElement::TOP | BaseElement::HCENTER;
constexpr int8_t kBottomCentre = BaseElement::BOTTOM | BaseElement::HCENTER;

} // namespace

void Popup::setUpWithSize(const Vector& size)
{
    setSize(size.x, size.y);
    setAnchors(CENTER, CENTER);
    BaseElement* layer = BaseElement::create();
    layer->setSize(size.x, size.y);
    layer->setAnchors(CENTER, CENTER);
    // Added before any other child, so the layer stays child 0 and the frame images of
    // initWithFrameQuads come after it.
    addChild(layer);
    createShowTimeline();
    createHideTimeline();
    modal = true;
    touchLock = true;
}

Popup* Popup::initWithSize(const Vector& size)
{
    if (!BaseElement::init())
        return nullptr;
    setUpWithSize(size);
    return this;
}

Popup* Popup::initWithSizeOfQuad(ResourceId quad)
{
    if (!BaseElement::init())
        return nullptr;
    setUpWithSize(Image::getQuadSize(quad));
    return this;
}

Popup* Popup::initWithFrameQuads(ResourceId top, ResourceId middle, ResourceId bottom, float frameHeight)
{
    if (!BaseElement::init())
        return nullptr;
    Image* topImage = Image::createWithQuad(top);
    TiledImage* middleStrip = TiledImage::createWithQuad(middle, false);
    Image* bottomImage = Image::createWithQuad(bottom);
    // The strip has to exist by now because its width becomes the popup's.
    setUpWithSize(Vector{middleStrip->width, frameHeight});
    topImage->setAnchors(kTopCentre, kTopCentre);
    addChild(topImage);
    bottomImage->setAnchors(kBottomCentre, kBottomCentre);
    addChild(bottomImage);
    middleStrip->y = topImage->height;
    // `height` is the popup's own, just set from frameHeight. With a frame of 400, a top of 60 and
    // a bottom of 80, the strip starts at 60 and is 260 tall, ending where the bottom image
    // begins.
    middleStrip->setSize(middleStrip->width, height - (topImage->height + bottomImage->height));
    middleStrip->setAnchors(kTopCentre, kTopCentre);
    addChild(middleStrip);
    return this;
}

void Popup::createShowTimeline()
{
    Timeline* timeline = Timeline::createWithMaxKeyFrames(4);
    timeline->addKeyFrame(KeyFrame::makeScale(0.0f, 0.0f, kLinear, 0.0f));
    timeline->addKeyFrame(KeyFrame::makeScale(1.1f, 1.0f, kEaseOut, 0.3f));
    timeline->addKeyFrame(KeyFrame::makeScale(0.9f, 0.9f, kEaseOut, 0.1f));
    timeline->addKeyFrame(KeyFrame::makeScale(1.0f, 1.0f, kEaseOut, 0.2f));
    addTimelineWithIndex(timeline, showTimelineIndex);
    // This link is what brings timelineFinished, and with it the unlocking; an override that
    // builds another show timeline has to set it too.
    timeline->delegate = this;
}

void Popup::createHideTimeline()
{
    Timeline* timeline = Timeline::createWithMaxKeyFrames(2);
    timeline->addKeyFrame(KeyFrame::makeScale(1.0f, 1.0f, kEaseOut, 0.0f));
    timeline->addKeyFrame(KeyFrame::makeScale(0.0f, 0.0f, kLinear, 0.3f));
    addTimelineWithIndex(timeline, hideTimelineIndex);
    timeline->delegate = this;
}

bool Popup::isPlaying(int32_t index)
{
    // The count is checked first, so an index without a timeline is never looked up and counts as
    // not playing.
    return index < timelinesCount() && isTimelinePlaying(index);
}

void Popup::playShowTimeline()
{
    if (showTimelineIndex < timelinesCount())
        playTimeline(showTimelineIndex);
}

void Popup::playHideTimeline()
{
    if (hideTimelineIndex < timelinesCount())
        playTimeline(hideTimelineIndex);
}

void Popup::showIn(BaseElement* newParent)
{
    if (!newParent)
        return;
    newParent->addChildWithIndex(this, newParent->childrenCount());
    playShowTimeline();
}

void Popup::show()
{
    // Already in a tree: never added a second time, only passed on to the children.
    if (parent) {
        BaseElement::show();
        return;
    }
    View* root = WidgetHooks::findRootView();
    View* screen = root ? root->getDeepestActiveView() : nullptr;
    if (!screen) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "No view to show a popup in");
        return;
    }
    showIn(screen);
}

void Popup::replayShow()
{
    if (isPlaying(showTimelineIndex))
        return;
    touchLock = true;
    playShowTimeline();
}

void Popup::hide()
{
    if (isPlaying(hideTimelineIndex))
        return;
    touchLock = true;
    playHideTimeline();
}

void Popup::logTrail(const char* format)
{
    if (name)
        IUiLog::post(NX3::formatString(format, name->getUtf8String()));
}

void Popup::timelineFinished(Timeline* timeline)
{
    if (hideTimelineIndex < timelinesCount() && timeline == getTimeline(hideTimelineIndex)) {
        if (delegate) {
            PopupDelegate* told = delegate;
            // Cleared before the call, so the dismissal is reported once and a delegate set during
            // the callback is not wiped afterwards.
            delegate = nullptr;
            told->popupDismissed(this);
            logTrail("[POPUP HIDDEN] %1");
        }
        markedForRemoval = true;
        return;
    }
    touchLock = false;
    logTrail("[POPUP SHOWN] %1");
}

void Popup::onButtonPressed(int32_t buttonId)
{
    if (isPlaying(showTimelineIndex))
        return;
    // The delegate may let go of the popup in its callback; this reference keeps it alive until
    // hide() has run.
    utility::shared<Popup> hold(this);
    if (buttonId != kCloseButtonId) {
        if (delegate)
            delegate->popupCustomButtonPressed(this, buttonId);
        return;
    }
    if (delegate)
        delegate->popupCloseButtonPressed(this);
    hide();
}

bool Popup::onKeyDown(int32_t key)
{
    if (key != kBackKey)
        return false;
    if (backKeyMode == BACK_KEY_CLOSES) {
        // During the show animation onButtonPressed drops the press, yet the key still counts as
        // handled.
        onButtonPressed(kCloseButtonId);
        return true;
    }
    return backKeyMode == BACK_KEY_SWALLOWED;
}

// While locked nothing reaches the children; a modal popup takes every touch.

bool Popup::onTouchDown(const NX::Touch& touch)
{
    if (touchLock)
        return modal;
    // The children are asked first: with the operands swapped, a modal popup would never pass a
    // touch to its buttons.
    return BaseElement::onTouchDown(touch) || modal;
}

bool Popup::onTouchUp(const NX::Touch& touch)
{
    if (touchLock)
        return modal;
    return BaseElement::onTouchUp(touch) || modal;
}

bool Popup::onTouchMove(const NX::Touch& touch)
{
    if (touchLock)
        return modal;
    return BaseElement::onTouchMove(touch) || modal;
}
