/*
 * Creates a clipping element and draws it and its children inside a scissor rectangle that is
 * pushed for that one draw.
 */
#include "game/effects/ScissorElementEx.h"

#include "game/widgets/BaseElementHelper.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/TransformStack.h"

ScissorElementEx* ScissorElementEx::alloc()
{
    return new ScissorElementEx();
}

ScissorElementEx* ScissorElementEx::createWithSize(float width, float height)
{
    ScissorElementEx* element = alloc();
    element->init();
    element->autorelease();
    element->setSize(width, height);
    element->setAnchorAndParentAnchor(LEFT | TOP);
    return element;
}

void ScissorElementEx::draw()
{
    preDraw();
    // The rectangle is worked out by hand: the corner goes through the current matrix and the size
    // is multiplied by the accumulated scale, so a width of 100 at scale 0.5 clips to 50.
    const Vector scale = BaseElementHelper::getAccumulatedScale(this);
    const Vector corner = TransformStack::instance.topMatrix().transformPoint(Vector{drawX, drawY});
    pushScissorRect(corner.x, corner.y, width * scale.x, height * scale.y);
    postDraw();
    // Balances the push; without it the clip would stay on for whatever is drawn next.
    popScissorRect();
}
