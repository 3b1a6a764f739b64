/*
 * Lines children up along the main axis, with `extent` as the running position that `place` reads
 * and advances. Adding a child takes one such step, and `layout` repeats the steps from 0 for the
 * children still live.
 */
#include "nxkit/ui/LayoutBox.h"

#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/BoxLayout.h"

LayoutBox* LayoutBox::initWithAlign(int32_t newAlign, float newGap, float size)
{
    if (!BaseElement::init())
        return nullptr;
    align = newAlign;
    gap = newGap;
    extent = 0.0f;
    if (horizontal)
        height = size;
    else
        width = size;
    return this;
}

void LayoutBox::place(BaseElement* child)
{
    extent = placeBoxChild(child, horizontal, align, extent, gap);
    // The extent already includes the gap after the last child, which is not part of the box: an
    // extent of 120 with a gap of 10 gives a length of 110.
    if (horizontal)
        width = extent - gap;
    else
        height = extent - gap;
}

void LayoutBox::addChildWithIndex(BaseElement* child, int32_t index)
{
    if (!child)
        return;
    BaseElement::addChildWithIndex(child, index);
    place(child);
}

// With no live child `place` is not called, so the box keeps its former length.
void LayoutBox::layout()
{
    extent = 0.0f;
    for (int32_t i = 0; i <= children->lastIndex; ++i) {
        BaseElement* child = children->items[i];
        if (child && !child->markedForRemoval)
            place(child);
    }
}

void LayoutBox::removeChildWithIndex(int32_t index)
{
    BaseElement::removeChildWithIndex(index);
    if (relayoutOnRemove)
        layout();
}

void LayoutBox::removeAllChildren()
{
    BaseElement::removeAllChildren();
    extent = 0.0f;
}

LayoutBox* LayoutBox::initFromXml(LayoutBox* box, const XMLNode* node)
{
    const float offset = node ? node->getFloatAttribute(ZString::createWithUtf32(U"offset"), 0.0f) : 0.0f;
    // Becomes the cross-axis size, so for a row the "width" attribute sets the height.
    const float size = node ? node->getFloatAttribute(ZString::createWithUtf32(U"width"), 0.0f) : 0.0f;
    ZString* alignText = node ? node->getAttribute(ZString::createWithUtf32(U"align"), nullptr) : nullptr;
    box->autorelease();
    return box->initWithAlign(alignmentFromString(alignText), offset, size);
}
