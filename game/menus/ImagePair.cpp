/*
 * Places an image and its mirrored copy side by side in a container twice as wide as one half.
 */
#include "game/menus/ImagePair.h"

#include "nxkit/ui/Image.h"

BaseElement* createImagePair(ResourceId image, float width, Image** left, Image** right)
{
    constexpr int8_t kLeftCentre = BaseElement::LEFT | BaseElement::VCENTER;
    BaseElement* container = BaseElement::create();
    Image* first = Image::createWithQuad(image);
    first->setAnchors(kLeftCentre, kLeftCentre);
    const float natural = first->width;
    // Any negative width, not only −1, keeps the natural one.
    const float halfWidth = width < 0.0f ? natural : width;
    const float scale = halfWidth / natural;
    first->scaleX = scale;
    auto* second = static_cast<Image*>(first->copy(true, true, false));
    second->setAnchors(kLeftCentre, kLeftCentre);
    second->scaleX = -scale;
    // each half scales about its centre: this shift puts the left edge on 0 and joins the halves at halfWidth
    const float shift = natural * (scale - 1.0f) / 2.0f;
    // With a natural width of 100 and a width of 50 the scale is 0.5 and the shift −25: the halves
    // cover 0 to 50 and 50 to 100.
    first->x = shift;
    second->x = halfWidth + shift;
    container->addChild(first);
    container->addChild(second);
    // Only the horizontal scale changes, so the height stays natural.
    container->setSize(2.0f * halfWidth, first->height);
    if (left)
        *left = first;
    if (right)
        *right = second;
    return container;
}
