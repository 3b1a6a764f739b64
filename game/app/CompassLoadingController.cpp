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
    element->autorelease();
    return element;
}

CompassLoadingElement* CompassLoadingElement::init()
{
    BaseElement::init();
    RectangleElement* dim = RectangleElement::create();
    dim->filled = 1;
    dim->rectColor = RGBAColor{0.0f, 0.0f, 0.0f, 0.7f};
    dim->setAnchors(CENTER, CENTER);
    addChild(dim);
    ScreenSizeMgr::attachElement(dim, kFillScreen, 0);
    if (BaseElement* compass = FlashAnimation::createCopyOfResource(FL_MAP_LOADING, true)) {
        compass->setAnchors(CENTER, CENTER);
        compass->playTimelineWithLoopType(0, Timeline::TIMELINE_REPLAY);
        addChild(compass);
    }
    snapshot = (new FramebufferTexture2D())->initWithScreenSize();
    setSize(ScreenSizeMgr::designWidth, ScreenSizeMgr::designHeight);
    ScreenSizeMgr::attachElement(this, kFillScreen, 0);
    return this;
}

void CompassLoadingElement::dealloc()
{
    zReleaseAndSet(snapshot, static_cast<FramebufferTexture2D*>(nullptr));
    BaseElement::dealloc();
}

void CompassLoadingElement::draw()
{
    if (snapshot) {
        glDisable(GL_BLEND);
        snapshot->drawFullScreen();
        glEnable(GL_BLEND);
    }
    BaseElement::draw();
}

void CompassLoadingElement::renderSnapshot(View* view)
{
    if (!snapshot || !view)
        return;
    snapshot->beginRender(true);
    view->draw();
    snapshot->endRender();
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
