/*
 * Ties elements to image quads: an element takes its size and resource id from a quad, and
 * children are placed by the offset between their quad and the parent's. Parent and child
 * therefore need their resource ids before the child is added by alignment.
 */
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/Image.h"

BaseElement* BaseElement::createWithQuadSize(ResourceId quad)
{
    const Vector size = Image::getQuadSize(quad);
    BaseElement* element = createWithSize(size.x, size.y);
    element->setResourceId(quad);
    return element;
}

BaseElement* BaseElement::initWithQuadSize(ResourceId quad)
{
    if (!BaseElement::init())
        return nullptr;
    setResourceId(quad);
    const Vector size = Image::getQuadSize(quad);
    setSize(size.x, size.y);
    setAnchorAndParentAnchor(CENTER);
    return this;
}

BaseElement* BaseElement::addChildAlignedByQuads(BaseElement* child)
{
    addChild(child);
    if (!child)
        return this;
    // the child's parentAnchor names the point on this element's quad, its anchor the point on its own
    Image::setElementPositionWithRelativeQuadOffsetAligned(child, getResourceId(), child->parentAnchor,
                                                           child->getResourceId(), child->anchor);
    // Brings the draw position in line with the offset just set, without waiting for the next
    // frame.
    child->calculateDrawPosition(false);
    return this;
}

BaseElement* BaseElement::addChildrenAlignedByQuads(const std::vector<BaseElement*>& newChildren)
{
    for (BaseElement* child : newChildren) {
        if (child)
            addChildAlignedByQuads(child);
    }
    return this;
}
