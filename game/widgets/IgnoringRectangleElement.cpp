/*
 * A rectangle tied to the screen's size that answers true to touch down, move and up without
 * calling the base class, so its children are not offered them.
 */
#include "game/widgets/IgnoringRectangleElement.h"

#include "nxkit/ui/ScreenSizeMgr.h"

IgnoringRectangleElement* IgnoringRectangleElement::create()
{
    auto* element = new IgnoringRectangleElement();
    element->init();
    element->autorelease();
    return element;
}

// Returns null when the base initialisation fails, before anything is attached to `ScreenSizeMgr`.
IgnoringRectangleElement* IgnoringRectangleElement::init()
{
    if (!RectangleElement::init())
        return nullptr;
    setAnchorAndParentAnchor(CENTER);
    passColorToChildren = false;
    ScreenSizeMgr::attachElement(this,
                                 HCENTER | VCENTER | ScreenSizeMgr::ATTACH_ANCHOR_WIDTH |
                                     ScreenSizeMgr::ATTACH_ANCHOR_HEIGHT,
                                 ScreenSizeMgr::ANCHOR_SCREEN);
    return this;
}

// True reports the touch as handled, which ends its way to the elements beneath.
bool IgnoringRectangleElement::onTouchDown(const NX::Touch&)
{
    return true;
}

bool IgnoringRectangleElement::onTouchUp(const NX::Touch&)
{
    return true;
}

bool IgnoringRectangleElement::onTouchMove(const NX::Touch&)
{
    return true;
}
