/*
 * Shows a turning compass over a dimmed picture of the screen it covers. renderSnapshot draws a
 * view into a screen-sized target, and draw puts that target on the screen before the dim and the
 * compass. Both get the target from snapshotTarget, so whichever runs first creates it. The
 * controller's part here is to supply this element as its loading view.
 */
#include "game/app/CompassLoadingController.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/FramebufferTexture2D.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/View.h"

#include <GLES2/gl2.h>

namespace {

constexpr int32_t kFillScreen = 0x312;

} // namespace

CompassLoadingElement* CompassLoadingElement::create()
{
    auto* element = new CompassLoadingElement();
    element->init();
    // The caller gets no reference of its own and must retain the element or add it to a parent to
    // keep it.
    element->autorelease();
    return element;
}

CompassLoadingElement* CompassLoadingElement::init()
{
    BaseElement::init();
    RectangleElement* dim = RectangleElement::create();
    dim->filled = 1;
    // Black at 0.7 leaves 30 % of the picture behind it: a full white of 1.0 shows as 0.3.
    dim->rectColor = RGBAColor{0.0f, 0.0f, 0.0f, 0.7f};
    dim->setAnchors(CENTER, CENTER);
    addChild(dim);
    ScreenSizeMgr::attachElement(dim, kFillScreen, 0);
    // If the animation cannot be copied, the screen still works with the dim alone.
    if (BaseElement* compass = FlashAnimation::createCopyOfResource(FL_MAP_LOADING, true)) {
        compass->setAnchors(CENTER, CENTER);
        compass->playTimelineWithLoopType(0, Timeline::TIMELINE_REPLAY);
        addChild(compass);
    }
    setSize(ScreenSizeMgr::designWidth, ScreenSizeMgr::designHeight);
    ScreenSizeMgr::attachElement(this, kFillScreen, 0);
    return this;
}

void CompassLoadingElement::dealloc()
{
    zReleaseAndSet(snapshot, static_cast<FramebufferTexture2D*>(nullptr));
    BaseElement::dealloc();
}

FramebufferTexture2D* CompassLoadingElement::snapshotTarget()
{
    // made when the compass first shows or is first drawn into: the screen lives for the whole run and a
    // screen-sized target with its depth and stencil holds 5 MB at 640 x 960
    if (!snapshot)
        snapshot = (new FramebufferTexture2D())->initWithScreenSize();
    return snapshot;
}

void CompassLoadingElement::draw()
{
    if (FramebufferTexture2D* target = snapshotTarget()) {
        // With blending off the picture replaces what is on the screen, whatever its alpha. It
        // must be on again before the children draw, or the dim would cover the picture in solid
        // black.
        glDisable(GL_BLEND);
        target->drawFullScreen();
        glEnable(GL_BLEND);
    }
    BaseElement::draw();
}

void CompassLoadingElement::renderSnapshot(View* view)
{
    // A null view returns before a target is made, so it costs no memory.
    FramebufferTexture2D* target = view ? snapshotTarget() : nullptr;
    if (!target)
        return;
    target->beginRender(true);
    view->draw();
    target->endRender();
}

CompassLoadingController* CompassLoadingController::create()
{
    auto* controller = new CompassLoadingController();
    controller->autorelease();
    return controller;
}

AbstractLoadingView* CompassLoadingController::createLoadingView()
{
    return CompassLoadingElement::create();
}
