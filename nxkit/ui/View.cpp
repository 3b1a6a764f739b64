/*
 * Runs a screen that shows either its own elements or one active child view. Update, drawing and
 * input make the same choice in order: a running transition first, then the active child, then the
 * plain element behaviour. Activating or deactivating only starts the transition; activeChildView
 * changes when the transition reports back through transitionEnteredView and transitionLeftView.
 * For a switch between two children the leave report has to come before the enter report, because
 * leaving clears activeChildView and shows this view again.
 */
#include "nxkit/ui/View.h"

#include "nxkit/core/Shared.h"
#include "nxkit/core/StringFormatter.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/IUiLog.h"
#include "nxkit/ui/ImmediateTransition.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/TransformStack.h"

namespace {

std::string viewName(const View* view)
{
    // A null or nameless view gives an empty name, so a switch to a null target can still be
    // logged, as in "(menu) > ()".
    return view && view->name ? view->name->getUtf8String() : std::string();
}

} // namespace

View* View::create()
{
    View* view = new View();
    view->init();
    view->autorelease();
    return view;
}

View* View::init()
{
    if (!BaseElement::init())
        return nullptr;
    childViews = new ZArray<View>();
    childViews->init();
    setSize(ScreenSizeMgr::designWidth, ScreenSizeMgr::designHeight);
    // Installed from the start because activateChild and deactivateChild use the transition
    // without a null check.
    setTransition(ImmediateTransition::create(this));
    return this;
}

View* View::initWithParent(View* parent)
{
    init();
    parentView = parent;
    return this;
}

void View::dealloc()
{
    // Only the transition and the child array carry a count of this view; activeChildView and
    // parentView are plain pointers and are not released.
    zReleaseHeld(transition);
    zReleaseHeld(childViews);
    BaseElement::dealloc();
}

void View::setTransition(ViewTransitionInterface* newTransition)
{
    // Retained before the old one is released, so passing the transition already installed cannot
    // free it in between.
    if (newTransition)
        newTransition->retain();
    zReleaseAndSet(transition, newTransition);
}

bool View::isTransitionActive()
{
    return transition && transition->isActive();
}

// Update and drawing. Each path holds this view and its transition: a hook
// may remove the view or install a new transition while the old one runs.

void View::update(float delta)
{
    utility::shared<View> hold(this);
    if (inTransitionUpdate) {
        BaseElement::update(delta);
    } else if (isTransitionActive()) {
        // Raised before the transition runs: when the transition calls back into this view's
        // update, that call finds the flag set and updates the plain elements instead of entering
        // the transition again.
        inTransitionUpdate = true;
        utility::shared<ViewTransitionInterface> running(transition);
        transition->update(delta);
    } else if (activeChildView) {
        // A child that is not updateable stands still, and this view's own elements are not
        // updated in its place.
        if (activeChildView->updateable)
            activeChildView->update(delta);
    } else {
        BaseElement::update(delta);
    }
    inTransitionUpdate = false;
}

void View::draw()
{
    utility::shared<View> hold(this);
    if (inTransitionDraw) {
        BaseElement::draw();
    } else if (isTransitionActive()) {
        inTransitionDraw = true;
        utility::shared<ViewTransitionInterface> running(transition);
        transition->draw();
    } else if (activeChildView) {
        // The child is drawn within this view's transform and tint. The two calls after it close
        // what preDraw opened, and this view's own elements are left out.
        preDraw();
        activeChildView->draw();
        restoreTransform();
        TransformStack::instance.popColor();
    } else {
        BaseElement::draw();
    }
    inTransitionDraw = false;
}

// Input.

bool View::onKeyDown(int32_t key)
{
    if (isTransitionActive())
        return true;
    // The child's answer is final: a key it declines is not offered to this view's own elements.
    // The touch methods below follow the same rule.
    if (activeChildView)
        return activeChildView->onKeyDown(key);
    return BaseElement::onKeyDown(key);
}

bool View::onTouchDown(const NX::Touch& touch)
{
    if (isTransitionActive())
        return false;
    if (activeChildView)
        return activeChildView->onTouchDown(touch);
    return BaseElement::onTouchDown(touch);
}

bool View::onTouchUp(const NX::Touch& touch)
{
    if (isTransitionActive())
        return false;
    if (activeChildView)
        return activeChildView->onTouchUp(touch);
    return BaseElement::onTouchUp(touch);
}

bool View::onTouchMove(const NX::Touch& touch)
{
    if (isTransitionActive())
        return false;
    if (activeChildView)
        return activeChildView->onTouchMove(touch);
    return BaseElement::onTouchMove(touch);
}

bool View::onTouchCancel(const NX::Touch& touch)
{
    if (isTransitionActive())
        return false;
    if (activeChildView)
        return activeChildView->onTouchCancel(touch);
    return BaseElement::onTouchCancel(touch);
}

// Child views.

void View::addChildViewWithIndex(View* view, int32_t index)
{
    // Has to run while the old view is still in the slot, since it compares the slot's content
    // with the active child.
    forgetActiveChildAt(index);
    childViews->setObjectAtIndex(view, index);
}

void View::addChildView(View* view)
{
    // Appends after the last used index and does not refill holes: with slots 0 and 2 taken, the
    // new view goes to 3.
    childViews->setObjectAtIndex(view, childViews->lastIndex + 1);
}

void View::removeChildView(int32_t index)
{
    // An empty or out-of-range slot stays as it is.
    if (!childViews->objectAtIndex(index))
        return;
    forgetActiveChildAt(index);
    // Storing null leaves a hole rather than shifting, so the other children keep the indices they
    // are activated by.
    childViews->setObjectAtIndex(nullptr, index);
}

void View::forgetActiveChildAt(int32_t index)
{
    // the slot's view may go with it: this view is the active one again rather than point at a freed child
    if (!activeChildView || childViews->objectAtIndex(index) != activeChildView)
        return;
    activeChildView = nullptr;
    // transitionEnteredView hid this view when the child became active. No transition runs here
    // and the deactivation hooks are not called.
    show();
}

int32_t View::indexOfChildView(View* view)
{
    // Without this check a null argument would match the first hole in the array.
    if (!view)
        return -1;
    for (int32_t i = 0; i <= childViews->lastIndex; ++i) {
        if (childViews->items[i] == view)
            return i;
    }
    return -1;
}

View* View::getChildView(int32_t index)
{
    return childViews->objectAtIndex(index);
}

View* View::getActiveViewOrSelf()
{
    return activeChildView ? activeChildView : this;
}

View* View::getDeepestActiveView()
{
    View* view = this;
    while (view->activeChildView)
        view = view->activeChildView;
    return view;
}

// Activation.

void View::activate()
{
    // Needs both links: parentView from initWithParent or setParentView, and a slot in the
    // parent's array from addChildView. Neither call makes the other link.
    if (parentView)
        parentView->activateChild(parentView->indexOfChildView(this));
}

void View::activateChild(int32_t index)
{
    utility::shared<View> hold(this);
    onChildWillActivate(index);
    // Read after the hook, so a change the hook makes to the active child is taken into account.
    View* from = getActiveViewOrSelf();
    View* to = childViews->objectAtIndex(index);
    utility::shared<ViewTransitionInterface> running(transition);
    transition->start(from, to);
}

void View::activateChildView(View* view)
{
    activateChild(indexOfChildView(view));
}

void View::deactivateChild(View* view)
{
    utility::shared<View> hold(this);
    utility::shared<ViewTransitionInterface> running(transition);
    // This view itself is the target, which transitionEnteredView recognises by its not being
    // among its own children.
    transition->start(view, this);
}

void View::deactivateActiveChild()
{
    deactivateChild(activeChildView);
}

void View::deactivate()
{
    if (parentView)
        parentView->deactivateChild(this);
}

// Transition reports.

void View::transitionEnteredView(View* view)
{
    const int32_t index = indexOfChildView(view);
    // The target is not a child, as when deactivateChild switches back to this view: no child is
    // active from here on.
    if (index < 0) {
        activeChildView = nullptr;
        return;
    }
    activeChildView = view;
    // activeChildView is already set, so the hook sees the new state, but the visibility has not
    // been switched yet.
    view->onActivated();
    hide();
    view->show();
    onChildActivated(index);
}

void View::transitionLeftView(View* view)
{
    const int32_t index = indexOfChildView(view);
    // On a first activation the view being left is this view itself, index -1, and there is no
    // child to take down.
    if (index < 0)
        return;
    activeChildView = nullptr;
    view->hide();
    show();
    view->onDeactivated();
    onChildDeactivated(index);
}

void View::transitionStarted(View* from, View* to)
{
    onTransitionStarted(from, to);
    IUiLog::post(NX3::formatString("[TR START] (%1) > (%2)", viewName(from), viewName(to)));
}

void View::transitionFinished(View* from, View* to)
{
    onTransitionFinished(from, to);
    IUiLog::post(NX3::formatString("[TR END] > (%1)", viewName(to)));
}
