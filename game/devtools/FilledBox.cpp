/*
 * Sets a new rectangle's fill, colour and size; position, anchors and parent are left to the
 * caller.
 */
#include "game/devtools/FilledBox.h"

#include "nxkit/ui/RectangleElement.h"

RectangleElement* createFilledBox(RGBAColor colour, float width, float height)
{
    RectangleElement* box = RectangleElement::create();
    box->filled = 1;
    box->rectColor = colour;
    box->setSize(width, height);
    return box;
}
