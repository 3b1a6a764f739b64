#include "game/widgets/screen/BProcessing.h"

#include "game/widgets/screen/PromoBanner.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/Image.h"

BProcessing* BProcessing::alloc()
{
    auto* layer = new BProcessing();
    layer->autorelease();
    return layer;
}

bool BProcessing::onTouchDown(const NX::Touch& touch)
{
    Processing::onTouchDown(touch);
    auto* banner = dynamic_cast<PromoBanner*>(parent);
    if (!banner)
        return true;
    const float curtainBottom = Image::getQuadOffset(IMG_PROMO_promo_bottom_side).y +
                                Image::getQuadSize(IMG_PROMO_promo_bottom_side).y;
    // "fully down" is the slider at rest on its limit, not a dimming colour a tall screen never reaches
    if (touch.y > curtainBottom - 40.0f - PromoBanner::topOffset() && banner->isFullyDown())
        banner->onButtonPressed(PromoBanner::BUTTON_DIMMED_AREA);
    return true;
}
