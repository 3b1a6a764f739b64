/*
 * Drives one frame of the view tree: update passes the time step to the root and then to the frame
 * counter, while draw brackets the root's drawing between beginFrame and endFrame. The counter is
 * drawn last, inside endFrame, so it lies over the tree and still has blending on. With no root
 * view the screen is cleared and the counter runs all the same.
 */
#include "nxkit/app/RootViewProxy.h"

#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/DumbTextLayoutEngine.h"
#include "nxkit/text/NX2FontResource.h"
#include "nxkit/text/TextElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/TransformStack.h"
#include "nxkit/ui/View.h"

#include <GLES2/gl2.h>

#include <utility>

namespace {

/// The rate is computed again every this many frames.
constexpr int32_t kFpsCycle = 5;

} // namespace

namespace NX {

RootViewProxy::~RootViewProxy()
{
    setRootView(nullptr);
    if (fpsLabel)
        fpsLabel->release();
}

void RootViewProxy::setRootView(View* view)
{
    // Retaining the new view before releasing the old one keeps the view alive when the current
    // root is passed in again.
    if (view)
        view->retain();
    if (rootView)
        rootView->release();
    rootView = view;
}

void RootViewProxy::update(float dt)
{
    if (rootView)
        rootView->update(dt);
    if (showFps)
        updateFps(dt);
}

void RootViewProxy::draw()
{
    beginFrame();
    if (rootView)
        rootView->draw();
    endFrame();
}

void RootViewProxy::beginFrame()
{
    // glClear is not limited by the viewport, so bands outside the area set below turn black too.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // the element tree draws premultiplied colours
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    setViewport();
}

void RootViewProxy::endFrame()
{
    if (showFps)
        drawFps();
    glDisable(GL_BLEND);
}

void RootViewProxy::setViewport()
{
    glViewport(0, static_cast<GLint>(ScreenSizeMgr::viewportY), static_cast<GLsizei>(ScreenSizeMgr::availableWidth),
               static_cast<GLsizei>(ScreenSizeMgr::availableHeight));
    TransformStack::instance.reset();
}

void RootViewProxy::updateFps(float dt)
{
    if (!fpsLabel)
        return;
    // True on the fifth frame, when frameCount is still 4. Five frames of 0.016 s make 0.08 s, and
    // 5 / 0.08 = 62.5 is shown as 62.
    const bool cycleEnds = frameCount >= kFpsCycle - 1;
    ++frameCount;
    accumulatedTime += dt;
    if (!cycleEnds)
        return;
    fps = accumulatedTime > 0.0f ? static_cast<int32_t>(static_cast<float>(frameCount) / accumulatedTime) : 0;
    frameCount = 0;
    accumulatedTime = 0.0f;
    fpsText = std::to_string(fps);
    fpsLabel->setFormattedText(makeFormattedText(ZString::createWithStdString(fpsText), textStyle));
}

void RootViewProxy::drawFps()
{
    if (!fpsLabel || !font)
        return;
    // the counter is blended by its own alpha, over the premultiplied frame
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    fpsLabel->draw();
}

void RootViewProxy::setFpsFont(std::shared_ptr<NX2FontResource> newFont)
{
    if (fpsLabel)
        fpsLabel->release();
    font = std::move(newFont);
    fpsLabel = TextElement::alloc()->initWithLayoutEngine(NX3::DumbTextLayoutEngine::sharedInstance());
    // Takes the member, because newFont was moved from above and is null by now.
    textStyle = NX3::TextAttribute(NX3::Services::instance(), font);
    fpsLabel->setPosition(5.0f, 5.0f);
}

} // namespace NX
