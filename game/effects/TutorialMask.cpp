/*
 * Darkens the screen with four bands around a rectangular hole and lays an edge picture over the
 * hole. The focus methods place the hole, while show and hide switch a flag that update follows by
 * moving the fade up or down. Drawing depends on the fade but input depends on the flag, so after
 * hide touches pass at once, unless all are blocked, while the mask is still fading out.
 */
#include "game/effects/TutorialMask.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <algorithm>

namespace mok2::visuals {

TutorialMask* TutorialMask::create()
{
    auto* mask = new TutorialMask();
    mask->BaseElement::init();
    const Vector screen = ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_SCREEN);
    mask->setSize(screen.x, screen.y);
    mask->setAnchors(CENTER, CENTER);
    ScreenSizeMgr::attachElement(mask, CENTER, ScreenSizeMgr::ANCHOR_SCREEN);
    // hidden until shown: a screen showing its children leaves it alone
    mask->visible = false;
    // the soft edge of the hole is a picture stretched over it
    if (Image* edge = Image::createWithQuad(IMG_TUTORIAL_MASK_mask)) {
        edge->setAnchors(CENTER, LEFT | TOP);
        edge->setFlag(FLAG_TOUCHABLE, false);
        edge->visible = false;
        // The edge must stay child 0, because focusOnRect fetches it by that index.
        mask->addChild(edge);
    }
    mask->autorelease();
    return mask;
}

void TutorialMask::focusOn(BaseElement* element)
{
    // Brings the element's drawn position up to date before it is copied; the hole does not follow
    // later movement.
    element->calculateDrawPosition(true);
    focusOnRect(Rect{element->drawX, element->drawY, element->width, element->height});
}

void TutorialMask::focusOnRect(const Rect& area)
{
    hole = area;
    if (childrenCount() == 0)
        return;
    // centred on the hole, scaled about its centre
    BaseElement* edge = getChild(0);
    edge->visible = true;
    calculateDrawPosition(true);
    // The hole is in screen coordinates and the child's position is relative to the mask, so the
    // mask's own position is taken off. A hole at 100 of width 50 with drawX -20 gives 145.
    edge->x = hole.x + hole.width / 2.0f - drawX;
    edge->y = hole.y + hole.height / 2.0f - drawY;
    edge->scaleX = edge->width > 0.0f ? hole.width / edge->width : 1.0f;
    edge->scaleY = edge->height > 0.0f ? hole.height / edge->height : 1.0f;
}

void TutorialMask::show()
{
    visible = true;
    active = true;
    BaseElement::show();
}

void TutorialMask::hide()
{
    // The mask stays visible here so that the fade-out can be drawn; update hides it once the fade
    // reaches 0.
    active = false;
}

void TutorialMask::update(float delta)
{
    BaseElement::update(delta);
    // A full fade takes 0.3 seconds at any frame rate, so a frame of 0.03 moves it by 0.1.
    // Reversing midway goes on from the current value.
    const float step = delta / kFadeSeconds;
    fade = active ? std::min(1.0f, fade + step) : std::max(0.0f, fade - step);
    if (!active && fade <= 0.0f)
        visible = false;
}

void TutorialMask::draw()
{
    if (fade <= 0.0f)
        return;
    const RGBAColor dim{0.0f, 0.0f, 0.0f, getDim()};
    // four bands around the hole; the picture softens its edge
    const float right = hole.x + hole.width;
    const float bottom = hole.y + hole.height;
    // The upper and lower bands span the full width and the side bands only the hole's height.
    // They must not overlap, since two translucent layers would look darker.
    drawFilledRect(drawX, drawY, width, hole.y - drawY, dim);
    drawFilledRect(drawX, bottom, width, drawY + height - bottom, dim);
    drawFilledRect(drawX, hole.y, hole.x - drawX, hole.height, dim);
    drawFilledRect(right, hole.y, drawX + width - right, hole.height, dim);
    color = RGBAColor{1.0f, 1.0f, 1.0f, fade};
    BaseElement::draw();
}

bool TutorialMask::swallows(const NX::Touch& touch) const
{
    // Tested before the active flag, so the block holds on a hidden mask too.
    if (blockAll)
        return true;
    if (!active)
        return false;
    const bool inHole = touch.x >= hole.x && touch.x <= hole.x + hole.width && touch.y >= hole.y &&
                        touch.y <= hole.y + hole.height;
    return !inHole;
}

bool TutorialMask::onTouchDown(const NX::Touch& touch)
{
    return swallows(touch);
}

bool TutorialMask::onTouchMove(const NX::Touch& touch)
{
    return swallows(touch);
}

bool TutorialMask::onTouchUp(const NX::Touch& touch)
{
    return swallows(touch);
}

bool TutorialMask::onKeyDown(int32_t key)
{
    return active && key == kBackKey;
}

} // namespace mok2::visuals
