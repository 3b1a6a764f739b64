#include "nxkit/ui/BoxLayout.h"

#include "nxkit/ui/BaseElement.h"

#include <cmath>

namespace {

/// The cross-axis flags of a box: start, centre and end of the axis, with the
/// anchors each gives (always at the start of the main axis).
struct CrossAxis {
    int32_t start = 0, middle = 0, end = 0;
    int8_t startAnchors = 0, middleAnchors = 0, endAnchors = 0;
};

constexpr CrossAxis kRowCross{BaseElement::TOP,
                              BaseElement::VCENTER,
                              BaseElement::BOTTOM,
                              BaseElement::TOP | BaseElement::LEFT,
                              BaseElement::VCENTER | BaseElement::LEFT,
                              BaseElement::BOTTOM | BaseElement::LEFT};
constexpr CrossAxis kColumnCross{BaseElement::LEFT,
                                 BaseElement::HCENTER,
                                 BaseElement::RIGHT,
                                 BaseElement::LEFT | BaseElement::TOP,
                                 BaseElement::HCENTER | BaseElement::TOP,
                                 BaseElement::RIGHT | BaseElement::TOP};

} // namespace

float placeBoxChild(BaseElement* child, bool horizontal, int32_t align, float extent, float gap)
{
    const CrossAxis& axis = horizontal ? kRowCross : kColumnCross;
    const float mainSize = horizontal ? child->width : child->height;
    const float crossSize = horizontal ? child->height : child->width;
    const float mainScale = std::fabs(horizontal ? child->scaleX : child->scaleY);
    const float crossScale = std::fabs(horizontal ? child->scaleY : child->scaleX);
    float& crossPosition = horizontal ? child->y : child->x;
    float& mainPosition = horizontal ? child->x : child->y;
    // A scaled child shrinks about its centre: shift it so its visual edge sits on the line.
    const float crossShift = (1.0f - crossScale) * crossSize * 0.5f;
    if (align == axis.end) {
        child->setAnchors(axis.endAnchors, axis.endAnchors);
        crossPosition += crossShift;
    } else if (align == axis.middle) {
        child->setAnchors(axis.middleAnchors, axis.middleAnchors);
    } else if (align == axis.start) {
        child->setAnchors(axis.startAnchors, axis.startAnchors);
        crossPosition -= crossShift;
    }
    mainPosition = extent - (1.0f - mainScale) * mainSize * 0.5f;
    return extent + mainScale * mainSize + gap;
}
