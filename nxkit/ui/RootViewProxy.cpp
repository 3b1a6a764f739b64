/*
 * Keeps one counted reference to the root view and applies the screen layout to GL and the
 * transform stack.
 */
#include "nxkit/ui/RootViewProxy.h"

#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/TransformStack.h"
#include "nxkit/ui/View.h"

#include <GLES2/gl2.h>

namespace NX {

RootViewProxy::~RootViewProxy()
{
    setRootView(nullptr);
}

void RootViewProxy::setRootView(View* view)
{
    // Retained before the old view is released, so setting the same view again cannot drop its
    // last reference.
    if (view)
        view->retain();
    if (rootView)
        rootView->release();
    rootView = view;
}

void RootViewProxy::setViewport()
{
    glViewport(0, static_cast<GLint>(ScreenSizeMgr::viewportY), static_cast<GLsizei>(ScreenSizeMgr::availableWidth),
               static_cast<GLsizei>(ScreenSizeMgr::availableHeight));
    TransformStack::instance.reset();
}

} // namespace NX
