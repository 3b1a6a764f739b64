/*
 * Adds a modal overlay and silent nested switches to the plain view. While an overlay is set it
 * alone gets updates and touches, and the screen behind it is a still picture taken once. A nested
 * switch parks the view's own transition, runs a temporary one and puts the parked one back when
 * that finishes. The retained members are released in dealloc.
 */
#include "game/shell/view/Mok2View.h"

#include "game/shell/view/NoDrawLegacyImmediateTransition.h"
#include "game/shell/view/ScreenSwitcher.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/ui/FramebufferTexture2D.h"
#include "nxkit/ui/ViewTransitionInterface.h"

void Mok2View::dealloc()
{
    zReleaseAndSet(switchParameters, static_cast<ZDictionary*>(nullptr));
    zReleaseAndSet(snapshot, static_cast<FramebufferTexture2D*>(nullptr));
    zReleaseAndSet(overlay, static_cast<BaseElement*>(nullptr));
    zReleaseAndSet(savedTransition, static_cast<ViewTransitionInterface*>(nullptr));
    View::dealloc();
}

View* Mok2View::initWithParent(View* parent)
{
    View::initWithParent(parent);
    if (ScreenSwitcher* root = ScreenSwitcher::root()) {
        ZDictionary* parameters = root->getSwitchParameters();
        // The new dictionary is retained before the old one is released, so it survives even if
        // both are the same object.
        if (parameters)
            parameters->retain();
        zReleaseAndSet(switchParameters, parameters);
    }
    // the snapshot target comes with the first overlay: most screens never show one, and a screen-sized target with
    // its depth and stencil holds 5 MB at 640 x 960 for as long as the screen lives
    zReleaseAndSet(snapshot, static_cast<FramebufferTexture2D*>(nullptr));
    needsSnapshot = false;
    return this;
}

void Mok2View::showOverlay(BaseElement* element)
{
    if (element)
        element->retain();
    zReleaseAndSet(overlay, element);
    // Showing another overlay also takes a new picture, into the same target if one exists.
    needsSnapshot = true;
}

void Mok2View::update(float delta)
{
    if (!overlay) {
        View::update(delta);
        return;
    }
    overlay->update(delta);
    // An overlay closes by marking itself for removal. It is dropped here after its own update,
    // and the screen itself updates again from the next call.
    if (overlay->markedForRemoval)
        zReleaseAndSet(overlay, static_cast<BaseElement*>(nullptr));
}

void Mok2View::draw()
{
    if (needsSnapshot) {
        // Cleared first, so one request costs one rendering of the screen into the target.
        needsSnapshot = false;
        if (overlay && !snapshot)
            snapshot = (new FramebufferTexture2D())->initWithScreenSize();
        if (overlay && snapshot) {
            snapshot->beginRender(true);
            View::draw();
            snapshot->endRender();
            snapshot->drawFullScreen();
        } else {
            // Reached when the overlay went away before its first draw or no target could be made;
            // the screen is then drawn directly.
            View::draw();
        }
        return;
    }
    if (overlay) {
        if (snapshot)
            snapshot->drawFullScreen();
        overlay->draw();
        return;
    }
    View::draw();
}

bool Mok2View::onTouchDown(const NX::Touch& touch)
{
    // The overlay's answer is final: a touch it declines does not reach the screen below.
    return overlay ? overlay->onTouchDown(touch) : View::onTouchDown(touch);
}

bool Mok2View::onTouchMove(const NX::Touch& touch)
{
    return overlay ? overlay->onTouchMove(touch) : View::onTouchMove(touch);
}

bool Mok2View::onTouchUp(const NX::Touch& touch)
{
    return overlay ? overlay->onTouchUp(touch) : View::onTouchUp(touch);
}

void Mok2View::switchToChild(int32_t index, ZDictionary* parameters)
{
    if (ScreenSwitcher* root = ScreenSwitcher::root())
        root->switchToChild(index, parameters);
}

void Mok2View::activateChildImmediately(int32_t index)
{
    // This view is the transition's delegate, so the end of the switch comes back to
    // onTransitionFinished, which restores the parked transition.
    activateChildWithTransition(index, NoDrawLegacyImmediateTransition::create(this));
}

void Mok2View::activateChildWithTransition(int32_t index, ViewTransitionInterface* newTransition)
{
    // a second immediate activation before the first finished keeps the view's own transition parked
    if (!savedTransition) {
        // The reference is taken before setTransition replaces the transition, so the parked one
        // stays alive.
        if (transition)
            transition->retain();
        savedTransition = transition;
    }
    setTransition(newTransition);
    activateChild(index);
}

void Mok2View::runPendingChildSwitch(std::vector<int32_t> path)
{
    if (path.empty())
        return;
    // With the path {2, 0, 1}, child 2 is activated here and receives {0, 1}; its onActivated then
    // activates its own child 0, which receives {1}.
    const int32_t first = path.front();
    path.erase(path.begin());
    activateChildImmediately(first);
    // A child that is not a Mok2View cannot carry on, and the rest of the path is dropped.
    if (auto* child = dynamic_cast<Mok2View*>(getChildView(first)))
        child->pendingChildPath = std::move(path);
}

void Mok2View::onActivated()
{
    if (pendingChildPath.empty())
        return;
    std::vector<int32_t> path;
    // Emptied before the run, so a later activation does not repeat the path.
    path.swap(pendingChildPath);
    runPendingChildSwitch(std::move(path));
}

void Mok2View::onTransitionFinished(View*, View*)
{
    if (!savedTransition)
        return;
    // Handed back to the view before this object's own reference is released.
    setTransition(savedTransition);
    zReleaseAndSet(savedTransition, static_cast<ViewTransitionInterface*>(nullptr));
}
