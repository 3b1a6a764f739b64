/*
 * Draws a plain rectangle through the shared transform stack and GL state; its colour is pushed
 * for the one quad and popped before postDraw, so the stack is left balanced.
 */
#include "nxkit/ui/RectangleElement.h"

#include "nxkit/ui/GLState.h"
#include "nxkit/ui/TransformStack.h"

RectangleElement* RectangleElement::create()
{
    RectangleElement* element = new RectangleElement();
    element->init();
    element->autorelease();
    return element;
}

RectangleElement* RectangleElement::init()
{
    if (!BaseElement::init())
        return nullptr;
    filled = 1;
    rectColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    return this;
}

void RectangleElement::draw()
{
    preDraw();
    TransformStack& stack = TransformStack::instance;
    stack.pushColor(rectColor.r, rectColor.g, rectColor.b, rectColor.a);
    const Quad2D quad{{{drawX, drawY}, {drawX + width, drawY}, {drawX, drawY + height}, {drawX + width, drawY + height}}};
    GLState::current()->drawQuad(quad, filled != 0);
    stack.popColor();
    postDraw();
}

BaseElement* RectangleElement::copy(bool copyChildren, bool copyTimelines, bool timelineArgument)
{
    // create() runs init, which resets the element to filled and white, so both fields are copied
    // only afterwards.
    RectangleElement* element = create();
    element->filled = filled;
    element->rectColor = rectColor;
    copyPropertiesTo(this, element, copyChildren, copyTimelines, timelineArgument);
    return element;
}
