/*
 * Stacks two scaled pictures on a common centre, in an element large enough for both.
 */
#include "game/menus/EnergyIcon.h"

#include "nxkit/ui/Image.h"

#include <algorithm>
#include <utility>

BaseElement* createEnergyIcon(ResourceId glow, float glowScale, ResourceId picture, float pictureScale)
{
    const Vector glowSize = Image::getQuadSize(glow);
    const Vector pictureSize = Image::getQuadSize(picture);
    // Each axis takes the larger scaled size: a glow 100 wide at 1.6 and a picture 120 wide at 0.8
    // give 160 against 96, so 160.
    BaseElement* icon = BaseElement::createWithSize(std::max(glowSize.x * glowScale, pictureSize.x * pictureScale),
                                                    std::max(glowSize.y * glowScale, pictureSize.y * pictureScale));
    icon->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    // The glow goes in first, so the picture is drawn over it.
    for (auto [quad, scale] : {std::pair{glow, glowScale}, std::pair{picture, pictureScale}}) {
        Image* image = Image::createWithQuad(quad);
        image->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
        image->scaleX = image->scaleY = scale;
        icon->addChild(image);
    }
    return icon;
}
