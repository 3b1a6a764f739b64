/*
 * Styles the three labels of the bundle's button: one existing element is adjusted in place, two
 * texts are built new.
 */
#include "game/economy/RoyalBundleLabels.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/Image.h"

#include <algorithm>

BaseElement* setupRoyalBundlePrice(BaseElement* price)
{
    price->setName(ZString::createWithUtf8("cost"));
    // A scale of 1.0 gives 0.75 - 0.075 = 0.675, and 0.5 gives 0.425. Both axes take the value
    // derived from scaleX, so a different scaleY is lost. Call it once per element: a second pass
    // would shrink 0.675 to 0.6.
    const float scale = std::min(price->scaleX, 0.75f) - 0.075f;
    price->scaleX = scale;
    price->scaleY = scale;
    price->anchor = BaseElement::CENTER;
    price->parentAnchor = BaseElement::CENTER;
    return price;
}

RichText* createRoyalBundleTitle(ZString* text)
{
    const float width = Image::getQuadSize(IMG_STORE_F2P_M_title_special_offers).x;
    TextLabelBuilder builder(text);
    builder.setOption().setColor(1.0f, 1.0f, 1.0f, 1.0f).setMaxSize(Vector{width, 0.0f});
    builder.name = "count";
    return builder.build();
}

RichText* createRoyalBundleText(ZString* text, float maxWidth, float maxHeight)
{
    TextLabelBuilder builder(text);
    return builder.setOption().setColor(0.376f, 0.0f, 0.0f, 1.0f).setMaxSize(Vector{maxWidth, maxHeight}).build();
}
