/*
 * Passes platform input on to the root element of the application. Touches go through `forward`,
 * which converts them to design units and picks the handler for the phase; keys and axes are first
 * mapped by the platform subclass. Both paths check for a rebuild before they touch the root, and
 * the root is fetched anew for each event, so none is kept here.
 */
#include "nxkit/app/InputManager.h"

#include "nxkit/app/Application.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/View.h"

namespace {

// Needs an existing application; the root itself may be null, which callers check.
BaseElement* root()
{
    return NX::Application::instance()->getRootController();
}

bool rebuilding()
{
    return NX::Application::instance()->isRebuilding();
}

} // namespace

namespace NX {

void InputManager::forward(Phase phase, const Touch& touch)
{
    // A new touch is simply dropped, but a later phase belongs to a gesture already under way, so
    // all touches are cancelled.
    if (rebuilding()) {
        // the rest of every gesture is ignored too
        if (phase != Phase::Down)
            cancelAllTouches();
        return;
    }
    BaseElement* r = root();
    const Touch t = toRootCoordinates(r, touch);
    // Also covers a null root, so `r` can be used below.
    if (t == kNoTouch)
        return;
    switch (phase) {
    case Phase::Down: r->onTouchDown(t); break;
    case Phase::Move: r->onTouchMove(t); break;
    case Phase::Up: r->onTouchUp(t); break;
    case Phase::Cancel: r->onTouchCancel(t); break;
    }
}

void InputManager::touchBegan(const Touch& touch) { forward(Phase::Down, touch); }
void InputManager::touchMoved(const Touch& touch) { forward(Phase::Move, touch); }
void InputManager::touchEnded(const Touch& touch) { forward(Phase::Up, touch); }
void InputManager::touchCancelled(const Touch& touch) { forward(Phase::Cancel, touch); }

bool InputManager::sendKey(int32_t key, bool down)
{
    BaseElement* r = root();
    if (!r)
        return false;
    return down ? r->onKeyDown(key) : r->onKeyUp(key);
}

bool InputManager::sendKeyOne()
{
    // Input during a rebuild counts as handled although no element sees it.
    if (rebuilding())
        return true;
    return sendKey(1, true);
}

bool InputManager::sendBackKey()
{
    if (rebuilding())
        return true;
    return sendKey(kBackKey, true);
}

bool InputManager::keyDown(int32_t platformCode)
{
    if (rebuilding())
        return true;
    const int32_t key = mapKeyCode(platformCode);
    // An unmapped key returns false without reaching the root.
    return key != kNoKey && sendKey(key, true);
}

bool InputManager::keyUp(int32_t platformCode)
{
    if (rebuilding())
        return true;
    const int32_t key = mapKeyCode(platformCode);
    return key != kNoKey && sendKey(key, false);
}

bool InputManager::axisMoved(int32_t platformCode, float value)
{
    if (rebuilding())
        return true;
    const int32_t axis = mapAxis(platformCode);
    BaseElement* r = root();
    return axis != kNoAxis && r && r->onAxisEvent(axis, value);
}

Touch InputManager::toRootCoordinates(BaseElement* root, const Touch& touch)
{
    if (!root)
        return kNoTouch;
    if (touch.id != 0 && !root->hasFlag(BaseElement::FLAG_ALL_TOUCHES))
        return kNoTouch;
    // Guards the divisions below.
    if (ScreenSizeMgr::scaleX <= 0.0f || ScreenSizeMgr::scaleY <= 0.0f)
        return kNoTouch;
    const ScreenSizeMgr::AnchorRect margin
        = ScreenSizeMgr::getRectDifference(ScreenSizeMgr::ANCHOR_SCREEN, ScreenSizeMgr::ANCHOR_DESIGN);
    Touch t = touch;
    // The scale comes off first because the margin is subtracted in design units: x 100 at scale 2
    // with a left margin of 10 gives 40.
    t.x = touch.x / ScreenSizeMgr::scaleX - margin.left;
    t.y = touch.y / ScreenSizeMgr::scaleY - margin.top;
    return t;
}

} // namespace NX
