/*
 * Draws an ellipse or a circle outline from the element's rectangle and the transform stack's
 * current colour, between preDraw and postDraw.
 */
#include "nxkit/ui/CircleElement.h"

#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/TransformStack.h"

#include <algorithm>

CircleElement* CircleElement::create()
{
    CircleElement* element = new CircleElement();
    element->init();
    element->autorelease();
    return element;
}

CircleElement* CircleElement::init()
{
    if (!BaseElement::init())
        return nullptr;
    filled = 1;
    segments = 32;
    return this;
}

void CircleElement::draw()
{
    preDraw();
    RGBAColor c = TransformStack::instance.currentColor();
    if (premultiplyColor) {
        c.r *= color.a;
        c.g *= color.a;
        c.b *= color.a;
    }
    if (filled) {
        drawFilledEllipse(segments, drawX + width / 2.0f, drawY + height / 2.0f, width / 2.0f, height / 2.0f, c);
    } else {
        // The shorter side sets the radius: a 40 by 20 element gets radius 10 centred 10 right of
        // and below its corner, leaving the right half empty.
        const float radius = std::min(width, height) / 2.0f;
        drawCircleOutline(segments, drawX + radius, drawY + radius, radius, c);
    }
    postDraw();
}

BaseElement* CircleElement::copy(bool copyChildren, bool copyTimelines, bool timelineArgument)
{
    CircleElement* element = create();
    // Fields declared by this class must be copied here, next to the shared properties.
    element->filled = filled;
    element->segments = segments;
    copyPropertiesTo(this, element, copyChildren, copyTimelines, timelineArgument);
    return element;
}
