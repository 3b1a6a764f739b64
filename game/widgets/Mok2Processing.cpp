/*
 * Shows one busy overlay for any number of overlapping waits. The supervisor counts `show` and
 * `hide`: the first request creates the overlay over the deepest active view, and the one that
 * ends the last wait lets it fade out. The overlay sends the back key to the supervisor, which
 * cancels the waits that can be left, and these call `hide` in turn. When the fade's timeline
 * finishes, the overlay marks itself for removal.
 */
#include "game/widgets/Mok2Processing.h"

#include "game/shell/MenuStrings.h"
#include "game/widgets/TapSound.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"

#include <algorithm>

namespace {

/// After the screen's last child, even past an emptied slot below it: the overlay draws over everything.
int32_t topmostSlot(View* screen)
{
    // A view without children has a negative `lastIndex` and gives slot 0. With `lastIndex` 4, a
    // filled slot gives 5, while an emptied one is used again as 4.
    const int32_t last = screen->children->lastIndex;
    return last < 0 ? 0 : (screen->getChild(last) ? last + 1 : last);
}

constexpr int8_t kProcessingTopLeft = BaseElement::LEFT | BaseElement::TOP;
constexpr float kDesignWidth = 640.0f;
constexpr float kDesignHeight = 960.0f;
constexpr float kTurnSeconds = 0.8f;
constexpr int32_t kProcessingBackKey = 0;

} // namespace

BaseElement* createProcessingSpinner()
{
    Image* ring = Image::createWithQuad(IMG_PROCESSING_base);
    // The holder itself stays still: ring and highlight are siblings in it, so turning the ring
    // leaves the highlight in place.
    BaseElement* spinner = BaseElement::createWithSize(ring->width, ring->height);
    ring->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    Timeline* turn = Timeline::createWithMaxKeyFrames(2);
    turn->addKeyFrame(KeyFrame::makeRotation(0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 0.0f));
    // Linear from 0 to 360 degrees, where the end looks like the start, so the replay runs on
    // without a jump.
    turn->addKeyFrame(KeyFrame::makeRotation(360.0f, KeyFrame::FRAME_TRANSITION_LINEAR, kTurnSeconds));
    turn->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
    ring->addTimelineWithIndex(turn, 0);
    ring->playTimeline(0);
    spinner->addChild(ring);
    Image* highlight = Image::createWithQuad(IMG_PROCESSING_highlight);
    highlight->setAnchors(kProcessingTopLeft, kProcessingTopLeft);
    Image::setElementPositionWithRelativeQuadOffset(highlight, IMG_PROCESSING_base, IMG_PROCESSING_highlight);
    spinner->addChild(highlight);
    return spinner;
}

Mok2Processing* Mok2Processing::initWith(ProcessingDelegate* newDelegate)
{
    if (!Processing::initWith(newDelegate))
        return nullptr;
    design = BaseElement::createWithSize(kDesignWidth, kDesignHeight);
    design->setAnchors(CENTER, CENTER);
    BaseElement* spinner = createProcessingSpinner();
    // Quad offsets are measured from the top left, so the spinner is tied to that corner of the
    // 640 by 960 design area, which is itself centred.
    spinner->parentAnchor = kProcessingTopLeft;
    Image::setElementPositionWithQuadOffset(spinner, IMG_PROCESSING_base);
    // Without a caption the overlay still works and shows the ring alone.
    if (Text* caption = Text::createWithFontAndString(FNT_BIG_FONT, menuString(20))) {
        caption->setAnchors(CENTER, kProcessingTopLeft);
        const Vector centre = Image::getRelativeQuadCenter(IMG_PROCESSING_base, IMG_PROCESSING_M_title_center);
        caption->setPosition(centre.x, centre.y);
        spinner->addChild(caption);
    }
    design->addChild(spinner);
    addChild(design);
    return this;
}

bool Mok2Processing::onKeyDown(int32_t key)
{
    Mok2ProcessingSupervisor& supervisor = Mok2ProcessingSupervisor::instance();
    // `hide` clears the supervisor's pointer, so an overlay that is fading out no longer matches
    // and its keys take the ordinary path, even when a newer overlay is already up.
    if (key == kProcessingBackKey && supervisor.overlay == this)
        return supervisor.backPressed();
    return Processing::onKeyDown(key);
}

void Mok2Processing::timelineFinished(Timeline*)
{
    // Only flagged here, since the call comes from the overlay's own timeline.
    markedForRemoval = true;
}

void Mok2Processing::endWait()
{
    // what comes next (a thank-you, a notice) shows through the fading dimming without a stale "please wait"
    if (design)
        design->visible = false;
    fadeOut();
}

Mok2ProcessingSupervisor& Mok2ProcessingSupervisor::instance()
{
    // Created on first use and never deleted, so it stays valid for callers that run late in the
    // program's shutdown.
    static Mok2ProcessingSupervisor* supervisor = new Mok2ProcessingSupervisor();
    return *supervisor;
}

// Each call needs one `hide` with the same pointer. Two overlapping waits take the count through
// 1, 2, 1, 0, with the overlay created at the first step and let go at the last.
void Mok2ProcessingSupervisor::show(ProcessingWait* wait)
{
    if (wait)
        leavableWaits.push_back(wait);
    if (showCount == 0) {
        // The count of 1 from `alloc` is the supervisor's own hold, given back in `hide`; the
        // overlay therefore outlives a screen that is torn down during the wait.
        overlay = Mok2Processing::alloc()->initWith(this);
        overlay->parentAnchor = kProcessingTopLeft;
        View* root = WidgetHooks::findRootView();
        View* screen = root ? root->getDeepestActiveView() : nullptr;
        // With no screen the overlay is still kept and counted, so the matching `hide` works as
        // usual.
        if (screen)
            screen->addChildWithIndex(overlay, topmostSlot(screen));
        else
            NX3::log(NX3::LogLevel::Warning, "Processing", "No screen to show the busy overlay over");
        overlay->fadeIn();
    }
    ++showCount;
}

void Mok2ProcessingSupervisor::hide(ProcessingWait* wait)
{
    // Taken off the list before the count drops, so `backPressed` can no longer reach this wait. A
    // null pointer matches nothing, as `show` never stores one.
    leavableWaits.erase(std::remove(leavableWaits.begin(), leavableWaits.end(), wait), leavableWaits.end());
    --showCount;
    if (showCount > 0)
        return;
    // A surplus call brings the count to -1; without the reset the next `show` would not find 0
    // and would create no overlay.
    showCount = 0;
    if (!overlay)
        return;
    // The fade has to start before the release, which may give up the last hold. Clearing the
    // pointer lets the next `show` build a fresh overlay while this one fades.
    overlay->endWait();
    overlay->release();
    overlay = nullptr;
}

bool Mok2ProcessingSupervisor::backPressed()
{
    if (!isShown())
        return false;
    playTapSound();
    // each cancelled wait hides itself, and may end another
    const std::vector<ProcessingWait*> leaving = leavableWaits;
    // Works on a copy because `cancelWait` leads back into `hide`, which edits the list. If
    // cancelling the first wait also ends the second, the second is no longer listed and is
    // skipped. Waits shown without a pointer are not cancelled and keep the overlay up.
    for (ProcessingWait* wait : leaving) {
        if (std::find(leavableWaits.begin(), leavableWaits.end(), wait) != leavableWaits.end())
            wait->cancelWait();
    }
    return true;
}

void Mok2ProcessingSupervisor::tick(float dt)
{
    // A fading overlay gets no time from here, as `hide` has already cleared the pointer.
    if (overlay)
        overlay->update(dt);
}
